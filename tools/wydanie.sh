#!/usr/bin/env bash
# The release, one folder for any static host:
#
#   KWADRAT11_KLUCZ=FINGERPRINT KWADRAT11_ADRES=https://host/path/ tools/wydanie.sh [FOLDER]
#   tools/wydanie.sh --testy [FOLDER]
#
# From the commit checked out it makes every artifact (the dist, windows and
# web workflows, the installer, and the Debian packages with their release
# checks, tools/kontrola_wydania.sh), then assembles FOLDER (default
# build/wydanie/):
#   index.html        the download page (wydanie/strona.mjs)
#   debian/           the signed APT repository (suite stable, component main,
#                     amd64, arm64, armhf), its public key as a keyring and a
#                     kwadrat11.sources for /etc/apt/sources.list.d/
#   windows/          the installer (MSI) and the zip
#   zrodla/           the source tarball and its signature
#   graj/             the game in the browser, an installable app
#   SHA256SUMS        of every file, and its signature SHA256SUMS.asc
# Everything is signed with the GnuPG key KWADRAT11_KLUCZ names (GNUPGHOME is
# honoured); KWADRAT11_ADRES is the address FOLDER will be served from, which
# the repository's sources file and the page's lines name. Without them
# nothing is made. FOLDER is assembled beside itself and replaces an earlier
# one whole. Two runs on one commit with one key give the same bytes, the
# signatures aside.
#
# --testy makes a throwaway key, serves the folder on 127.0.0.1 and runs the
# release's checks on it (wydanie/testy.sh). As root, with the packages of
# Making a release in the README.
set -euo pipefail

zrodla=$(cd "$(dirname "$0")/.." && pwd)
testy=0
if [[ ${1:-} == --testy ]]; then
    testy=1
    shift
fi
folder=$(realpath -m "${1:-$zrodla/build/wydanie}")

krok() { printf '\n=== %s ===\n' "$*"; }

# What a run leaves behind however it ends: no half-made folder, and no
# server of the checks still running.
nowy=""
serwer=""
# shellcheck source=tools/binfmt.sh
source "$zrodla/tools/binfmt.sh"
sprzatnij() {
    [[ -z $nowy ]] || rm -rf "$nowy"
    [[ -z $serwer ]] || kill "$serwer" 2>/dev/null || true
    binfmt_wylacz
}
trap sprzatnij EXIT

# The key and the address first: without them nothing is made or touched.
brak_klucza() {
    cat >&2 <<KONIEC
$0: $1
The release is signed and never published unsigned. Name the signing key by
its fingerprint in KWADRAT11_KLUCZ (GNUPGHOME, if set, names the keyring):
  gpg --list-secret-keys --with-colons | awk -F: '\$1 == "fpr" { print \$10 }'
or make one first, for instance:
  gpg --quick-generate-key 'kwadrat11 releases <kwadrat11@example.org>' ed25519 sign never
then run again with KWADRAT11_KLUCZ=FINGERPRINT and KWADRAT11_ADRES, the
address the folder will be served from (https://host/path/).
KONIEC
    exit 2
}
sprawdz_klucz() {
    [[ -n ${KWADRAT11_KLUCZ:-} ]] || brak_klucza "KWADRAT11_KLUCZ names no signing key."
    gpg --batch --list-secret-keys "$KWADRAT11_KLUCZ" >/dev/null 2>&1 ||
        brak_klucza "no secret key $KWADRAT11_KLUCZ in the keyring${GNUPGHOME:+ $GNUPGHOME}."
    [[ -n ${KWADRAT11_ADRES:-} ]] || brak_klucza "KWADRAT11_ADRES names no address."
    [[ $KWADRAT11_ADRES == */ ]] || KWADRAT11_ADRES+=/
}

nazwa=kwadrat11
data=$(git -C "$zrodla" log -1 --format=%ct)

# skladaj FOLDER STATE: the folder from the artifacts already made, with
# reprepro's own state (which is not published) in STATE.
skladaj() {
    local cel=$1 praca=$2
    rm -rf "$cel" "$praca"
    mkdir -p "$cel"/{debian,windows,zrodla}

    cp "$tarball" "$cel/zrodla/"
    cp "$zrodla/build/windows/$nazwa-$wersja-win64.zip" "$zrodla/build/windows/$nazwa-$wersja-win64.msi" "$cel/windows/"
    cp -a "$zrodla/build/web/aplikacja" "$cel/graj"

    "$zrodla/wydanie/repozytorium.sh" "$praca" "$cel/debian" "$data" "$KWADRAT11_KLUCZ" "${pakiety[@]}"
    gpg --batch --export "$KWADRAT11_KLUCZ" >"$cel/debian/$nazwa-archive-keyring.gpg"
    cat >"$cel/debian/$nazwa.sources" <<KONIEC
Types: deb
URIs: ${KWADRAT11_ADRES}debian
Suites: stable
Components: main
Signed-By: /etc/apt/keyrings/$nazwa-archive-keyring.gpg
KONIEC

    gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$cel/zrodla/$nazwa-$wersja.tar.gz"
    node "$zrodla/wydanie/strona.mjs" "$cel" "$wersja" "$KWADRAT11_ADRES"
    (cd "$cel" && find . -type f ! -name 'SHA256SUMS*' -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum >SHA256SUMS)
    gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$cel/SHA256SUMS"
}

if ((testy)); then
    # shellcheck source=wydanie/testy.sh
    source "$zrodla/wydanie/testy.sh"
    przygotuj_testy
fi
sprawdz_klucz

krok "The artifacts: source tarball, Windows zip and installer, the browser game"
cd "$zrodla"
cmake --workflow --preset dist
cmake --workflow --preset windows
cmake --build --preset windows --target msi
cmake --workflow --preset web

krok "The Debian packages and the release checks"
kontrola="$zrodla/build/kontrola"
"$zrodla/tools/kontrola_wydania.sh" "$kontrola"
# The source tarball the packages were built from, and its version.
tarball=$(echo "$kontrola/zrodla/$nazwa"-*.tar.gz)
wersja=$(basename "$tarball" .tar.gz)
wersja=${wersja#"$nazwa"-}
pakiety=(
    "$kontrola/bookworm/${nazwa}_$wersja-"*_amd64.deb
    "$kontrola/arm64/${nazwa}_$wersja-"*_arm64.deb
    "$kontrola/armhf/${nazwa}_$wersja-"*_armhf.deb
)

krok "The release folder"
nowy="$folder.nowy"
skladaj "$nowy" "$zrodla/build/wydanie-reprepro"
rm -rf "$folder"
mv "$nowy" "$folder"
nowy=""
(cd "$folder" && find . -type f | LC_ALL=C sort | xargs -d '\n' du -b | awk '{ printf "%10d  %s\n", $1, $2 }')

if ((testy)); then
    testuj
fi
