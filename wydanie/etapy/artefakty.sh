#!/usr/bin/env bash
# The artifacts CMake makes, in the clone of the release's commit
# (WORK/klon/kwadrat11/build/, made by etapy/klon.sh): the hardened build and
# the source tarball (dist), the Windows zip (windows) and installer (msi),
# and the game in the browser (web), each workflow with its tests; each
# artifact then entered in WORK/manifest with its sum. The Windows program and
# installer are signed with the certificate that KWADRAT11_AUTHENTICODE names
# (windows/podpis.cmake).
#
#   wydanie/etapy/artefakty.sh WORK
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"

wymagaj cmake:cmake x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64 wine:wine wixl:wixl msibuild:msitools \
    faketime:faketime node:nodejs npm:npm clang:clang osslsigncode:osslsigncode openssl:openssl
wymagania_sprawdzone
wymagaj_authenticode
praca=$(realpath "$1")
wersja=$(wersja "$praca")
cd "$praca/klon/kwadrat11"

krok "The hardened build and the source tarball"
cmake --workflow --preset dist
krok "The Windows zip and installer"
cmake --workflow --preset windows
cmake --build --preset windows --target msi
krok "The game in the browser"
cmake --workflow --preset web

# The source tarball where the packages are made from it; the app, every
# file of it.
mkdir -p "$praca/zrodla"
cp "build/dist/kwadrat11-$wersja.tar.gz" "$praca/zrodla/"
mapfile -t aplikacja < <(cd "$praca" && find klon/kwadrat11/build/web/aplikacja -type f | LC_ALL=C sort)
artefakty_do_manifestu "$praca" "zrodla/kwadrat11-$wersja.tar.gz" \
    "klon/kwadrat11/build/windows/kwadrat11-$wersja-win64.zip" \
    "klon/kwadrat11/build/windows/kwadrat11-$wersja-win64.msi" "${aplikacja[@]}"
