#!/usr/bin/env bash
# The release built again from these sources (an unpacked source tarball),
# for sprawdz.sh --przebuduj, which compares what it makes with the release:
#
#   wydanie/etapy/przebudowa.sh FOLDER SIGNATURES RESULT
#
# FOLDER is the release folder that was checked; SIGNATURES the Authenticode
# signatures taken from its Windows files (windows/podpis.cmake says how they
# are laid out), which are attached to the rebuilt ones. Into RESULT (emptied
# first): windows/ (the zip and the installer), graj/ (the game in the
# browser), debian/ (each .deb FOLDER's pool has a .buildinfo for, built as
# the release's are, lib/budowanie.sh, in a fresh root of the Debian release
# that .buildinfo names; side by side, and beside the Windows files and the
# game), and logi/. As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/binfmt.sh
source "$wydanie/lib/binfmt.sh"
# shellcheck source=wydanie/lib/budowanie.sh
source "$wydanie/lib/budowanie.sh"
(($# == 3)) || { echo "usage: $0 FOLDER SIGNATURES RESULT" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj_korzeni
wymagaj_budowania
wymagaj cmake:cmake cpack:cmake x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64 wixl:wixl \
    msibuild:msitools faketime:faketime osslsigncode:osslsigncode node:nodejs npm:npm clang:clang \
    wasm-opt:binaryen rsvg-convert:librsvg2-bin
wymagania_sprawdzone

zrodla=$(dirname "$wydanie")
folder=$(realpath "$1")
podpisy=$(realpath "$2")
wynik=$(realpath -m "$3")
rm -rf --one-file-system "$wynik"
mkdir -p "$wynik/windows" "$wynik/debian" "$wynik/logi"
logi=$wynik/logi
cd "$zrodla"

# The Debian source package: the release's, with this tarball as its orig.
zrodlowy=$wynik/zrodlowy
mkdir -p "$zrodlowy"
dsc=$(find "$folder/zrodla" -name 'kwadrat11_*.dsc')
[[ -f $dsc ]] || blad "$folder/zrodla/ has no Debian source package (.dsc)"
cp "$dsc" "$folder"/zrodla/kwadrat11_*.debian.tar.xz "$zrodlowy/"
wersja=$(basename "$zrodla")
wersja=${wersja#kwadrat11-}
cp "$folder/zrodla/kwadrat11-$wersja.tar.gz" "$zrodlowy/kwadrat11_$wersja.orig.tar.gz"
dsc=$zrodlowy/$(basename "$dsc")

binfmt_wlacz
podrzedne_id
debs=()
krok "The Debian packages, each in a fresh root of the Debian release its .buildinfo names, side by side"
while IFS= read -r buildinfo; do
    arch=$(awk '$1 == "Architecture:" { print $2; exit }' "$buildinfo")
    # The Debian release the build ran in, by its base-files: 12 is
    # bookworm, 13 trixie.
    base_files=$(grep -o 'base-files (= [0-9]*' "$buildinfo" | grep -o '[0-9]*$' || true)
    case $base_files in
        12) wydanie_debiana=bookworm ;;
        13) wydanie_debiana=trixie ;;
        *) blad "$(basename "$buildinfo") names no Debian release this script knows (base-files $base_files)" ;;
    esac
    echo "$(basename "$buildinfo" .buildinfo): $arch, in a fresh root of Debian $wydanie_debiana"
    obok_siebie "the build of $(basename "$buildinfo" .buildinfo)" "$logi/$wydanie_debiana-$arch-etap.log" \
        zbuduj_deb "$wydanie_debiana" "$arch" "$dsc" "$wynik/budowa/$wydanie_debiana-$arch" \
        "$logi/$wydanie_debiana-$arch.log"
    debs+=("$wynik/budowa/$wydanie_debiana-$arch/$(basename "$buildinfo" .buildinfo).deb")
done < <(find "$folder/debian/pool" -name '*.buildinfo' | LC_ALL=C sort)

krok "The Windows zip and installer, with the release's signatures attached"
# Signed with nobody's key: the release's signatures, attached, must fit.
export KWADRAT11_AUTHENTICODE_PODPISY=$podpisy
unset KWADRAT11_AUTHENTICODE KWADRAT11_AUTHENTICODE_HASLO
loguj "$logi/windows.log" cmake --preset windows -DBUILD_TESTING=OFF
loguj "$logi/windows-budowa.log" cmake --build --preset windows
loguj "$logi/windows-zip.log" cpack --preset windows
loguj "$logi/windows-msi.log" cmake --build --preset windows --target msi
grep -h -A3 'CMake Warning' "$logi"/windows-*.log || true
cp build/windows/kwadrat11-*-win64.zip build/windows/kwadrat11-*-win64.msi "$wynik/windows/"
ls "$wynik/windows"

krok "The game in the browser"
loguj "$logi/web.log" cmake --preset web -DBUILD_TESTING=OFF
loguj "$logi/web-budowa.log" cmake --build --preset web
cp -a build/web/aplikacja "$wynik/graj"
echo "$(find "$wynik/graj" -type f | wc -l) files"

krok "The Debian packages"
obok_siebie_czekaj
cp "${debs[@]}" "$wynik/debian/"
ls "$wynik/debian"
