#!/usr/bin/env bash
# The source tarball, the Windows zip and installer, and the version the
# packages take:
#
#   wydanie/kontrole/zrodla.sh WORK
#
# the tarball and the zip each made twice, from two clones of the release's
# commit at different paths and times, and compared byte for byte; the
# release's installer holds its zip's files, byte for byte; the release's
# source tarball unpacked, built and tested with DEVELOPMENT.md's plain
# commands, as make distcheck would; and a Debian build whose changelog
# names another upstream version than project() stops at configure. Logs in
# WORK/logi/.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj git:git cmake:cmake cpack:cmake ctest:cmake dpkg-buildpackage:dpkg-dev msiextract:msitools \
    x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64
wymagania_sprawdzone

zrodla=$(dirname "$wydanie")
praca=$(realpath "$1")
logi=$praca/logi
nazwa=kwadrat11
wersja=$(wersja "$praca")
wersja_debiana=$(wersja_debiana "$praca")

krok "The source tarball and the Windows zip: made twice from two clones, compared"
loguj "$logi/powtarzalnosc.log" cmake -DZRODLA="$zrodla" -DCOMMIT="$(z_manifestu "$praca" commit)" -DKATALOG="$praca/powtarzalnosc" \
    -DCPACK="$(command -v cpack)" "-DPRESETY=dist;windows" "-DPAKIETY=dist-zrodla;windows" \
    "-DWZORCE=*.tar.gz;*-win64.zip" -P "$wydanie/kontrole/powtarzalnosc.cmake"
tail -n 1 "$logi/powtarzalnosc.log"

krok "The installer holds the zip's files, byte for byte"
rm -rf "$praca/msi-zip"
mkdir -p "$praca/msi-zip/msi" "$praca/msi-zip/zip"
msi=$(artefakt "$praca" "klon/$nazwa/build/windows/$nazwa-$wersja-win64.msi")
zip=$(artefakt "$praca" "klon/$nazwa/build/windows/$nazwa-$wersja-win64.zip")
msiextract -C "$praca/msi-zip/msi" "$msi" >/dev/null
(cd "$praca/msi-zip/zip" && cmake -E tar xf "$zip")
diff -r "$praca/msi-zip/msi/Kwadrat 11" "$praca/msi-zip/zip/$nazwa-$wersja-win64" ||
    blad "the installer's files are not the zip's"
echo "OK: $(find "$praca/msi-zip/zip" -type f | wc -l) files, the same in both"

krok "The source tarball, unpacked, built and tested"
loguj "$logi/distcheck.log" cmake -DCTEST="$(command -v ctest)" \
    -DTARBALL="$(artefakt "$praca" "zrodla/$nazwa-$wersja.tar.gz")" -DKATALOG="$praca/distcheck" -DNAZWA="$nazwa-$wersja" \
    -P "$wydanie/kontrole/distcheck.cmake"
tail -n 1 "$logi/distcheck.log"

krok "A changelog of another version stops the build"
bledna=$praca/bledna-wersja
rm -rf "$bledna"
cp -a "$praca/pakiety/$nazwa-$wersja" "$bledna"
sed -i "1s/($wersja_debiana)/(9.$wersja_debiana)/" "$bledna/debian/changelog"
if (cd "$bledna" && dpkg-buildpackage -us -uc -b -Pnocheck >"$logi/bledna-wersja.log" 2>&1); then
    blad "a package of version 9.$wersja_debiana was built from project() $wersja"
fi
grep -F "The package is of version 9.$wersja" "$logi/bledna-wersja.log" ||
    blad "the build of version 9.$wersja_debiana failed, but not for its version ($logi/bledna-wersja.log)"
rm -rf "$bledna"
