#!/usr/bin/env bash
# The release folder as those who receive it see it, with nothing but what it
# publishes:
#
#   wydanie/kontrole/folder.sh WORK FOLDER
#
# what sprawdz.sh checks (the signatures by the release key, KWADRAT11_KLUCZ,
# every sum, the pool against Packages, the Authenticode signatures, against
# KWADRAT11_AUTHENTICODE_CA if set); the download page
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
wymagaj gpg:gnupg gpgv:gpgv sha256sum:coreutils node:nodejs chromium:chromium osslsigncode:osslsigncode \
    unzip:unzip msiextract:msitools curl:curl
wymagaj_node playwright-core "the page's check (strona.test.mjs)"
wymagania_sprawdzone
zrodla=$(dirname "$wydanie")
praca=$(realpath "$1")
folder=$(realpath "$2")
[[ -f $folder/SHA256SUMS ]] || blad "$folder is not a release folder: it has no SHA256SUMS"
tymczasowy=$(mktemp -d)
po_wyjsciu rm -rf "$tymczasowy"

krok "Checks: as whoever receives it checks it (sprawdz.sh), with the release key"
# With the CA of the release's certificate, when it is a throwaway one.
"$wydanie/sprawdz.sh" ${KWADRAT11_AUTHENTICODE_CA:+--ca "$KWADRAT11_AUTHENTICODE_CA"} "$folder" "$KWADRAT11_KLUCZ" |
    tee "$tymczasowy/sprawdz.log" || blad "sprawdz.sh refused the folder"
# The page names the certificate that signed the Windows files.
odcisk=$(grep -o 'id="certyfikat" class="odcisk">[0-9A-F]*' "$folder/index.html" | sed 's/.*>//')
[[ -n $odcisk ]] || blad "the page names no code-signing certificate"
podpisane=$(grep -c 'certificate SHA-256' "$tymczasowy/sprawdz.log" || true)
((podpisane == 3)) || blad "sprawdz.sh showed $podpisane signers, not 3 (the installer, the zip's and the installed program)"
! grep 'certificate SHA-256' "$tymczasowy/sprawdz.log" | grep -v "certificate SHA-256 $odcisk" ||
    blad "a Windows file is signed by another certificate than the one the page names, $odcisk"
echo "OK the page names the certificate that signed the installer and both programs: $odcisk"

krok "Checks: the page (links, sizes and hashes; axe; 320 px; nothing from outside)"
# This checkout's check, with the JavaScript packages the release's web
# build installed (npm ci, in WORK's clone): beside copies of the check and
# the web/ modules it imports, as it finds them.
strona=$tymczasowy/strona
mkdir -p "$strona/wydanie/kontrole" "$strona/web"
cp "$wydanie/kontrole/strona.test.mjs" "$strona/wydanie/kontrole/"
cp "$zrodla/web/chromium.mjs" "$zrodla/web/serwer.mjs" "$zrodla/web/package.json" "$strona/web/"
[[ -d $praca/klon/kwadrat11/web/node_modules ]] ||
    blad "$praca/klon/kwadrat11/web/ has no node_modules: make the artifacts first (wydanie/etapy/artefakty.sh $1)"
ln -s "$praca/klon/kwadrat11/web/node_modules" "$strona/web/node_modules"
KWADRAT11_CHROMIUM=${KWADRAT11_CHROMIUM:-$(command -v chromium)} KWADRAT11_WYDANIE="$folder" \
    node --test "$strona/wydanie/kontrole/strona.test.mjs" || blad "the page's checks failed"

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
