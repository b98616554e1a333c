#!/usr/bin/env bash
# The release folder, for any static host, from what the earlier stages made
# (the checkout's build/ and WORK), signed with the GnuPG key whose
# fingerprint is in KWADRAT11_KLUCZ (GNUPGHOME is honoured), for the address
# KWADRAT11_ADRES it will be served from:
#
#   wydanie/etapy/folder.sh WORK FOLDER [STATE]
#
#   index.html        the download page (strona.mjs)
#   debian/           the signed APT repository (suite stable, component main,
#                     amd64, arm64, armhf), its public key as a keyring and a
#                     kwadrat11.sources for /etc/apt/sources.list.d/
#   windows/          the installer (MSI) and the zip
#   zrodla/           the source tarball and its signature
#   graj/             the game in the browser, an installable app
#   SHA256SUMS        of every file, and its signature SHA256SUMS.asc
# FOLDER is made beside itself (FOLDER.nowy) and then replaces an earlier one
# whole; a run that ends before leaves FOLDER as it was. reprepro's own state
# (STATE, by default WORK/reprepro) is not published. Without the key or the address nothing is
# made or touched.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 2 || $# == 3)) || { echo "usage: $0 WORK FOLDER [STATE]" >&2; exit 2; }
wlasne_procesy "$@"

wymagaj gpg:gnupg reprepro:reprepro faketime:faketime node:nodejs
wymagania_sprawdzone
wymagaj_klucza
adres=$KWADRAT11_ADRES
[[ $adres == */ ]] || adres+=/

zrodla=$(dirname "$wydanie")
praca=$(realpath -m "$1")
folder=$(realpath -m "$2")
stan=$(realpath -m "${3:-$praca/reprepro}")
nazwa=kwadrat11
wersja=$(wersja "$praca")
wersja_debiana=$(wersja_debiana "$praca")
# Dated by the commit the packages were made from.
data=$(git -C "$praca/klon/$nazwa" log -1 --format=%ct)
pliki=(
    "$praca/zrodla/$nazwa-$wersja.tar.gz"
    "$zrodla/build/windows/$nazwa-$wersja-win64.zip"
    "$zrodla/build/windows/$nazwa-$wersja-win64.msi"
    "$zrodla/build/web/aplikacja/index.html"
    "$praca/bookworm/${nazwa}_${wersja_debiana}_amd64.deb"
    "$praca/arm64/${nazwa}_${wersja_debiana}_arm64.deb"
    "$praca/armhf/${nazwa}_${wersja_debiana}_armhf.deb"
)
for plik in "${pliki[@]}"; do
    [[ -f $plik ]] || blad "$plik is missing: make it first (wydanie/wydanie.sh names the stages)"
done

krok "The release folder"
nowy=$folder.nowy
rm -rf "$nowy" "$stan"
po_wyjsciu rm -rf "$nowy"
mkdir -p "$nowy"/{debian,windows,zrodla}

cp "${pliki[0]}" "$nowy/zrodla/"
cp "${pliki[1]}" "${pliki[2]}" "$nowy/windows/"
cp -a "$zrodla/build/web/aplikacja" "$nowy/graj"

"$wydanie/etapy/repozytorium.sh" "$stan" "$nowy/debian" "$data" "$KWADRAT11_KLUCZ" "${pliki[@]:4}"
gpg --batch --export "$KWADRAT11_KLUCZ" >"$nowy/debian/$nazwa-archive-keyring.gpg"
cat >"$nowy/debian/$nazwa.sources" <<KONIEC
Types: deb
URIs: ${adres}debian
Suites: stable
Components: main
Signed-By: /etc/apt/keyrings/$nazwa-archive-keyring.gpg
KONIEC

gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$nowy/zrodla/$nazwa-$wersja.tar.gz"
node "$wydanie/etapy/strona.mjs" "$nowy" "$wersja" "$adres"
sumy "$nowy"
gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$nowy/SHA256SUMS"

rm -rf "$folder"
mv "$nowy" "$folder"
(cd "$folder" && find . -type f | LC_ALL=C sort | xargs -d '\n' du -b | awk '{ printf "%10d  %s\n", $1, $2 }')
