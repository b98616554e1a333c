#!/usr/bin/env bash
# Without a key, an address or a code-signing certificate the release is not
# made, and what was there is left as it was:
#
#   wydanie/kontrole/bez_klucza.sh WORK
#
# wydanie/etapy/folder.sh, run without KWADRAT11_KLUCZ, then without
# KWADRAT11_ADRES, on a folder holding an earlier release's file, ends with
# status 2 and says which is missing, and the folder keeps just that file;
# and wydanie/etapy/klon.sh, the release's first stage, run without
# KWADRAT11_AUTHENTICODE, ends so too and makes no WORK.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"
wymagania_sprawdzone

praca=$(realpath "$1")
tymczasowy=$(mktemp -d)
po_wyjsciu rm -rf "$tymczasowy"
folder=$tymczasowy/wydanie

# Without the address, the key is the release's (KWADRAT11_KLUCZ), when set.
braki=(KWADRAT11_KLUCZ)
[[ -z ${KWADRAT11_KLUCZ:-} ]] || braki+=(KWADRAT11_ADRES)
for brak in "${braki[@]}"; do
    krok "Checks: without $brak the release folder is not made, and the folder is left as it was"
    rm -rf "$folder"
    mkdir -p "$folder"
    echo 'an earlier release' >"$folder/z-poprzedniego-wydania"
    status=0
    zmienne=(KWADRAT11_ADRES=https://example.org/kwadrat11/)
    [[ $brak == KWADRAT11_KLUCZ ]] || zmienne=(KWADRAT11_KLUCZ="$KWADRAT11_KLUCZ")
    env -u KWADRAT11_KLUCZ -u KWADRAT11_ADRES "${zmienne[@]}" \
        "$wydanie/etapy/folder.sh" "$praca" "$folder" >"$tymczasowy/log" 2>&1 || status=$?
    cat "$tymczasowy/log"
    ((status == 2)) || blad "without $brak the release folder's stage ended with $status, not 2"
    grep -q "$brak names no" "$tymczasowy/log" || blad "without $brak the stage did not say so"
    [[ $(ls -A "$folder") == z-poprzedniego-wydania && ! -e $folder.nowy ]] ||
        blad "the stage without $brak touched $folder"
    echo "OK"
done

if [[ -n ${KWADRAT11_KLUCZ:-} ]]; then
    krok "Checks: without KWADRAT11_AUTHENTICODE the release is not begun"
    status=0
    env -u KWADRAT11_AUTHENTICODE "$wydanie/etapy/klon.sh" "$tymczasowy/praca" >"$tymczasowy/log" 2>&1 || status=$?
    cat "$tymczasowy/log"
    ((status == 2)) || blad "without KWADRAT11_AUTHENTICODE the release's first stage ended with $status, not 2"
    grep -q "KWADRAT11_AUTHENTICODE names no" "$tymczasowy/log" || blad "without KWADRAT11_AUTHENTICODE the stage did not say so"
    [[ ! -e $tymczasowy/praca ]] || blad "the stage without KWADRAT11_AUTHENTICODE made $tymczasowy/praca"
    echo "OK"
fi
