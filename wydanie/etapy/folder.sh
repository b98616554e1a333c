#!/usr/bin/env bash
# The release folder, for any static host, from what the earlier stages made
# (in WORK, each file as WORK/manifest lists it), signed with the GnuPG key whose
# fingerprint is in KWADRAT11_KLUCZ (GNUPGHOME is honoured), for the address
# KWADRAT11_ADRES it will be served from:
#
#   wydanie/etapy/folder.sh WORK FOLDER [STATE]
#
#   index.html        the download page (strona.mjs)
#   debian/           the signed APT repository (suite stable, component main,
#                     amd64, arm64, armhf), each .deb with its .buildinfo
#                     beside it, its public key as a keyring and a
#                     kwadrat11.sources for /etc/apt/sources.list.d/
#   windows/          the installer (MSI) and the zip, signed (Authenticode)
#   zrodla/           the source tarball and its signature, and the Debian
#                     source package made from it (.dsc, .debian.tar.xz)
#   graj/             the game in the browser, an installable app
#   sprawdz.sh        the command that checks and rebuilds a release
#   SHA256SUMS        of every file, and its signature SHA256SUMS.asc
# FOLDER is made beside itself (FOLDER.nowy) and then replaces an earlier one
# whole; a run that ends before leaves FOLDER as it was, and one that ends
# during the swap leaves a whole release at FOLDER or beside it
# (FOLDER.stary, the earlier one). reprepro's own state
# (STATE, by default WORK/reprepro) is not published. Without the key or the address nothing is
# made or touched. The page names the fingerprint of the code-signing
# certificate the manifest names, which signed the Windows files.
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

praca=$(realpath -m "$1")
folder=$(realpath -m "$2")
stan=$(realpath -m "${3:-$praca/reprepro}")
nazwa=kwadrat11
wersja=$(wersja "$praca")
wersja_debiana=$(wersja_debiana "$praca")
# Dated by the commit the packages were made from.
data=$(z_manifestu "$praca" data)
[[ $(z_manifestu "$praca" klucz) == "$(odcisk_klucza)" ]] ||
    blad "KWADRAT11_KLUCZ is not the key $praca/manifest names: the folder is signed by the release's key"
aplikacja=$praca/klon/$nazwa/build/web/aplikacja
# Each file as its stage made it.
pliki=()
for plik in "zrodla/$nazwa-$wersja.tar.gz" "klon/$nazwa/build/windows/$nazwa-$wersja-win64.zip" \
    "klon/$nazwa/build/windows/$nazwa-$wersja-win64.msi" \
    "bookworm/${nazwa}_${wersja_debiana}_amd64.deb" "arm64/${nazwa}_${wersja_debiana}_arm64.deb" \
    "armhf/${nazwa}_${wersja_debiana}_armhf.deb"; do
    pliki+=("$(artefakt "$praca" "$plik")")
done
# What rebuilds the packages: Debian's record of each build, and the source
# package.
buildinfo=()
for plik in "${pliki[@]:3}"; do
    buildinfo+=("$(artefakt "$praca" "$(realpath --relative-to="$praca" "${plik%.deb}.buildinfo")")")
done
zrodlowy=("$(artefakt "$praca" "pakiety/${nazwa}_$wersja_debiana.dsc")"
    "$(artefakt "$praca" "pakiety/${nazwa}_$wersja_debiana.debian.tar.xz")")
# The app: the files the manifest lists, each as made, and no other.
lista=$(awk -v a="klon/$nazwa/build/web/aplikacja/" '$1 == "plik" && index($2, a) == 1 { print $2 }' "$praca/manifest" | LC_ALL=C sort)
[[ -n $lista ]] || blad "$praca/manifest lists no app: make it first (wydanie/etapy/artefakty.sh $1)"
while read -r plik; do
    artefakt "$praca" "$plik" >/dev/null
done <<<"$lista"
[[ $(cd "$praca" && find "klon/$nazwa/build/web/aplikacja" -type f | LC_ALL=C sort) == "$lista" ]] ||
    blad "$aplikacja holds other files than its stage made"

krok "The release folder"
nowy=$folder.nowy
rm -rf "$nowy" "$stan"
po_wyjsciu rm -rf "$nowy"
mkdir -p "$nowy"/{debian,windows,zrodla}

cp "${pliki[0]}" "${zrodlowy[@]}" "$nowy/zrodla/"
cp "$wydanie/sprawdz.sh" "$nowy/"
cp "${pliki[1]}" "${pliki[2]}" "$nowy/windows/"
cp -a "$aplikacja" "$nowy/graj"

"$wydanie/etapy/repozytorium.sh" "$stan" "$nowy/debian" "$data" "$KWADRAT11_KLUCZ" "${pliki[@]:3}"
# Each .deb's .buildinfo beside it in the pool.
for plik in "${buildinfo[@]}"; do
    cp "$plik" "$(dirname "$(find "$nowy/debian/pool" -name "$(basename "${plik%.buildinfo}.deb")")")/"
done
gpg --batch --export "$KWADRAT11_KLUCZ" >"$nowy/debian/$nazwa-archive-keyring.gpg"
cat >"$nowy/debian/$nazwa.sources" <<KONIEC
Types: deb
URIs: ${adres}debian
Suites: stable
Components: main
Signed-By: /etc/apt/keyrings/$nazwa-archive-keyring.gpg
KONIEC

gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$nowy/zrodla/$nazwa-$wersja.tar.gz"
node "$wydanie/etapy/strona.mjs" "$nowy" "$wersja" "$adres" "$KWADRAT11_KLUCZ" "$(z_manifestu "$praca" authenticode)"
sumy "$nowy"
gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$nowy/SHA256SUMS"

# The earlier release goes aside, the new one in, and only then is the
# earlier one removed: a stop at any point leaves a whole release, at
# FOLDER, or for the instant of the swap beside it, where the cleanup moves it
# back.
stary=$folder.stary
rm -rf "$stary"
przywroc() {
    if [[ ! -e $folder && -d $stary ]]; then
        mv "$stary" "$folder"
    fi
}
po_wyjsciu przywroc
if [[ -e $folder ]]; then
    echo "The earlier release is kept as $stary until the new one is in $folder"
    mv "$folder" "$stary"
fi
mv "$nowy" "$folder"
rm -rf "$stary"
(cd "$folder" && find . -type f | LC_ALL=C sort | xargs -d '\n' du -b | awk '{ printf "%10d  %s\n", $1, $2 }')
