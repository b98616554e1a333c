#!/usr/bin/env bash
# The release as whoever receives it checks it, with sprawdz.sh, from the
# address it is served from (here 127.0.0.1), with the release's key
# (KWADRAT11_KLUCZ) and, if set, the CA of its code-signing certificate
# (KWADRAT11_AUTHENTICODE_CA):
#
#   wydanie/kontrole/odbiorca.sh [--przebuduj] FOLDER
#
# It passes; and each wrong use gets one line and its status: a wrong
# fingerprint, an address nothing answers at, a file missing from a copy, a
# folder that is not a release. With --przebuduj, the release is also built
# again from its sources, and every artifact must be identical. As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
wlasne_procesy "$@"
przebuduj=()
if [[ ${1:-} == --przebuduj ]]; then
    przebuduj=(--przebuduj)
    shift
fi
(($# == 1)) || { echo "usage: $0 [--przebuduj] FOLDER" >&2; exit 2; }
wymagaj node:nodejs gpgv:gpgv curl:curl osslsigncode:osslsigncode unzip:unzip msiextract:msitools openssl:openssl
wymagania_sprawdzone
[[ -n ${KWADRAT11_KLUCZ:-} ]] || blad "KWADRAT11_KLUCZ names no key: the release is checked with it"
folder=$(realpath "$1")
[[ -f $folder/sprawdz.sh ]] || blad "$folder has no sprawdz.sh: it is not a release folder"
tymczasowy=$(mktemp -d /var/tmp/kwadrat11-odbiorca.XXXXXX)
po_wyjsciu rm -rf --one-file-system "$tymczasowy"
ca=()
[[ -z ${KWADRAT11_AUTHENTICODE_CA:-} ]] || ca=(--ca "$KWADRAT11_AUTHENTICODE_CA")
# The script the folder publishes, as a receiver runs it.
sprawdz=$folder/sprawdz.sh

krok "sprawdz.sh ${przebuduj[*]} on the folder served at its address"
serwuj "$folder" "$tymczasowy/serwer.log"
"$sprawdz" "${ca[@]}" "${przebuduj[@]}" "$adres_serwera" "$KWADRAT11_KLUCZ" | tee "$tymczasowy/wynik.log" ||
    blad "sprawdz.sh refused the release served at $adres_serwera"
if ((${#przebuduj[@]})); then
    ! grep -q '^differs' "$tymczasowy/wynik.log" || blad "the rebuild differs from the release"
    grep -q '^identical' "$tymczasowy/wynik.log" || blad "the rebuild compared nothing"
    echo "OK: $(grep -c '^identical' "$tymczasowy/wynik.log") artifacts rebuilt identical"
fi

krok "Wrong uses: one line each, and a status that is not 0"
# zle_uzycie NAME STATUS PATTERN ARG...: sprawdz.sh ARG... ends with STATUS,
# its last line saying PATTERN.
zle_uzycie() {
    local nazwa=$1 oczekiwany=$2 wzorzec=$3 status=0
    shift 3
    "$sprawdz" "$@" >"$tymczasowy/zle.log" 2>&1 || status=$?
    local ostatnia
    ostatnia=$(grep -v '^OK\|^==' "$tymczasowy/zle.log" | head -n 1)
    [[ $status == "$oczekiwany" ]] || blad "$nazwa: status $status, not $oczekiwany: $(cat "$tymczasowy/zle.log")"
    grep -qE -- "$wzorzec" <<<"$ostatnia" || blad "$nazwa: it said \"$ostatnia\", not /$wzorzec/"
    echo "OK $nazwa: $status, \"$ostatnia\""
}
inny=0123456789ABCDEF0123456789ABCDEF01234567
zle_uzycie "a wrong fingerprint" 1 "SHA256SUMS: it is signed by another key" "$folder" "$inny"
zle_uzycie "not a fingerprint" 2 "is not an OpenPGP key fingerprint" "$folder" 1234
zle_uzycie "an address nothing answers at" 2 "cannot fetch" "http://127.0.0.1:9/kwadrat11/" "$KWADRAT11_KLUCZ"
cp -a "$folder" "$tymczasowy/bez-pliku"
rm "$tymczasowy/bez-pliku/graj/manifest.webmanifest"
zle_uzycie "a file missing" 1 "graj/manifest.webmanifest" "${ca[@]}" "$tymczasowy/bez-pliku" "$KWADRAT11_KLUCZ"
mkdir "$tymczasowy/pusty"
zle_uzycie "a folder that is not a release" 2 "is not a release" "$tymczasowy/pusty" "$KWADRAT11_KLUCZ"
