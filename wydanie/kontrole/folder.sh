#!/usr/bin/env bash
# The release folder as those who receive it see it, with nothing but what it
# publishes:
#
#   wydanie/kontrole/folder.sh WORK FOLDER
#
# sha256sum -c SHA256SUMS; SHA256SUMS.asc, the tarball's signature and the
# repository's InRelease and Release.gpg verified with the published keyring
# only; every file of the pool has the size and SHA-256 that Packages gives
# it, and every package Packages lists is there; the download page
# (strona.test.mjs: links, sizes and hashes, axe, 320 px, nothing from
# outside, no console error); and assembled again from the same artifacts
# with the same key (KWADRAT11_KLUCZ, as for wydanie/etapy/folder.sh), every
# file is the same but the signatures.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 2)) || { echo "usage: $0 WORK FOLDER" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj gpg:gnupg gpgv:gpgv sha256sum:coreutils node:nodejs chromium:chromium
wymagania_sprawdzone
praca=$(realpath "$1")
folder=$(realpath "$2")
[[ -f $folder/SHA256SUMS ]] || blad "$folder is not a release folder: it has no SHA256SUMS"
tymczasowy=$(mktemp -d)
po_wyjsciu rm -rf "$tymczasowy"

krok "Checks: SHA256SUMS and the signatures, with the published key"
(cd "$folder" && sha256sum --quiet -c SHA256SUMS) || blad "sha256sum -c SHA256SUMS failed"
echo "OK sha256sum -c SHA256SUMS: $(wc -l <"$folder/SHA256SUMS") files"
klucze=$folder/debian/kwadrat11-archive-keyring.gpg
# sprawdz_podpis SIGNATURE [FILE]: good, and by the published key alone.
sprawdz_podpis() {
    local wynik
    wynik=$(gpgv --keyring "$klucze" "$@" 2>&1) || blad "gpgv $(basename "$1"): $wynik"
    echo "OK ${1#"$folder/"}: $(grep -o 'Good signature from "[^"]*"' <<<"$wynik")"
}
tarball=$(find "$folder/zrodla" -name 'kwadrat11-*.tar.gz')
sprawdz_podpis "$folder/SHA256SUMS.asc" "$folder/SHA256SUMS"
sprawdz_podpis "$tarball.asc" "$tarball"
sprawdz_podpis "$folder/debian/dists/stable/InRelease"
sprawdz_podpis "$folder/debian/dists/stable/Release.gpg" "$folder/debian/dists/stable/Release"

krok "Checks: the pool is what the signed indices say"
# Release (signed) gives each Packages file's hash; Packages each package's.
(cd "$folder/debian/dists/stable" &&
    awk '/^SHA256:/ { w = 1; next } /^[^ ]/ { w = 0 } w && $3 ~ /Packages$/ { print $1 "  " $3 }' Release |
    sha256sum --quiet -c) || blad "a Packages file is not the one the signed Release names"
pakiety=0
while read -r plik rozmiar skrot; do
    [[ -f $folder/debian/$plik ]] || blad "Packages lists $plik, which is not in the pool"
    [[ $(stat -c %s "$folder/debian/$plik") == "$rozmiar" &&
        $(sha256sum <"$folder/debian/$plik" | cut -d' ' -f1) == "$skrot" ]] ||
        blad "$plik is not the package Packages describes (size or SHA-256)"
    pakiety=$((pakiety + 1))
done < <(find "$folder/debian/dists" -name Packages -exec awk '
    /^Filename:/ { f = $2 } /^Size:/ { s = $2 } /^SHA256:/ { h = $2 } /^$/ { if (f) print f, s, h; f = "" }
    END { if (f) print f, s, h }' {} +)
w_puli=$(find "$folder/debian/pool" -type f | wc -l)
((pakiety > 0 && pakiety == w_puli)) || blad "Packages lists $pakiety packages, the pool holds $w_puli files"
echo "OK $pakiety packages in the pool, each as Packages describes it"

krok "Checks: the page (links, sizes and hashes; axe; 320 px; nothing from outside)"
KWADRAT11_CHROMIUM=${KWADRAT11_CHROMIUM:-$(command -v chromium)} KWADRAT11_WYDANIE="$folder" \
    node --test "$wydanie/kontrole/strona.test.mjs" || blad "the page's checks failed"

krok "Checks: the same artifacts and key give the same bytes, signatures aside"
"$wydanie/etapy/folder.sh" "$praca" "$tymczasowy/drugie" "$tymczasowy/drugie-reprepro" >"$tymczasowy/drugie.log" 2>&1 ||
    { tail -n 20 "$tymczasowy/drugie.log"; blad "assembling the folder again failed"; }
# SHA256SUMS lists the signatures too, which differ each time.
bez_podpisow='/\.asc$|InRelease$|Release\.gpg$/d'
rozne=$(diff -r -q -x '*.asc' -x InRelease -x Release.gpg -x SHA256SUMS "$folder" "$tymczasowy/drugie" || true)
diff <(sed -E "$bez_podpisow" "$folder/SHA256SUMS") <(sed -E "$bez_podpisow" "$tymczasowy/drugie/SHA256SUMS") ||
    rozne+=" SHA256SUMS"
[[ -z $rozne ]] || blad "assembled twice, these differ: $rozne"
echo "OK: $(find "$folder" -type f | wc -l) files, the same bytes"
