#!/usr/bin/env bash
# The release: every artifact, made and checked, and the folder for any
# static host, from the commit checked out. As root, in a clean checkout:
#
#   KWADRAT11_KLUCZ=FINGERPRINT KWADRAT11_ADRES=https://host/path/ \
#   KWADRAT11_AUTHENTICODE=CERT.p12 [KWADRAT11_AUTHENTICODE_HASLO=...] wydanie/wydanie.sh [FOLDER]
#   wydanie/wydanie.sh --testy [FOLDER]
#
# FOLDER is build/wydanie/ unless named; the work (packages, roots, logs) is
# kept in build/wydanie-praca/. The stages, each of which also runs alone
# (README.md beside this script names their arguments):
#   etapy/artefakty.sh    the source tarball, the Windows zip and installer,
#                         the game in the browser (CMake's workflows)
#   etapy/pakiety.sh      the Debian packages: sbuild for Debian 12 and 13,
#                         cross builds for arm64 and armhf
#   etapy/folder.sh       the signed folder
# and then the checks, kontrole/*.sh, in order; the first failure stops the
# release with its log, and that check run alone reproduces it. Without the
# key or the address nothing is made or touched.
#
# The Windows files are signed with the code-signing certificate that
# KWADRAT11_AUTHENTICODE names (and KWADRAT11_AUTHENTICODE_HASLO opens).
#
# --testy signs with a throwaway key and a throwaway code-signing certificate
# (with its CA, KWADRAT11_AUTHENTICODE_CA), made in
# build/wydanie-klucz-testowy/ once and kept for later runs (with
# build/wydanie-klucz-testowy.env to rerun a check alone), for the
# address http://127.0.0.1/kwadrat11/: the checks serve the folder there
# themselves. CI runs it so.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
wlasne_procesy "$@"
testy=0
if [[ ${1:-} == --testy ]]; then
    testy=1
    shift
fi
(($# <= 1)) || { echo "usage: $0 [--testy] [FOLDER]" >&2; exit 2; }

zrodla=$(dirname "$wydanie")
folder=$(realpath -m "${1:-$zrodla/build/wydanie}")
praca=$zrodla/build/wydanie-praca
wymagaj_roota "sbuild's unshare mode, piuparts and the Debian roots need it"

# The steps, in order: NAME, then the command and its arguments.
kroki=(
    "artifacts|$wydanie/etapy/artefakty.sh"
    "Debian packages|$wydanie/etapy/pakiety.sh|$praca"
    "release folder|$wydanie/etapy/folder.sh|$praca|$folder"
    "check: source tarball and zip|$wydanie/kontrole/zrodla.sh|$praca"
    "check: Debian 12|$wydanie/kontrole/debian.sh|$praca|bookworm"
    "check: Debian 13|$wydanie/kontrole/debian.sh|$praca|trixie"
    "check: reprotest|$wydanie/kontrole/reprotest.sh|$praca"
    "check: arm64|$wydanie/kontrole/krzyzowe.sh|$praca|arm64"
    "check: armhf|$wydanie/kontrole/krzyzowe.sh|$praca|armhf"
    "check: the folder|$wydanie/kontrole/folder.sh|$praca|$folder"
    "check: the repository|$wydanie/kontrole/repozytorium.sh|$praca|$folder"
    "check: the installer|$wydanie/kontrole/msi.sh|$folder"
    "check: as a receiver checks it|$wydanie/kontrole/odbiorca.sh|$folder"
    "check: without a key|$wydanie/kontrole/bez_klucza.sh|$praca"
    "check: rebuilt from its sources|$wydanie/kontrole/odbiorca.sh|--przebuduj|$folder"
)

# One commit: the packages are made from a clone of it, the Windows files
# and the page from the checkout, which must then hold nothing else.
if [[ -n $(git -C "$zrodla" status --porcelain --untracked-files=no 2>/dev/null) ]]; then
    blad "the checkout has changes not committed; a release is made from one commit: commit or stash them first"
fi

# What every step needs, all of it, before anything is made.
braki=$(for krok_wydania in "${kroki[@]}"; do
    IFS='|' read -r -a polecenie <<<"$krok_wydania"
    "${polecenie[1]}" --wymagania "${polecenie[@]:2}" 2>&1 >/dev/null || true
done)
if [[ -n $braki ]]; then
    pakiety=$(sed -n 's/.*apt-get install --no-install-recommends //p' <<<"$braki" | tr ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ')
    grep -v 'apt-get install' <<<"$braki" | sort -u >&2 || true
    [[ -z $pakiety ]] || echo "$(basename "$0"): missing programs: apt-get install --no-install-recommends $pakiety" >&2
    exit 2
fi

if ((testy)); then
    # Made once, and kept for later runs and for a check run alone.
    klucze=$zrodla/build/wydanie-klucz-testowy
    if [[ ! -f $klucze.env || ! -f $klucze/authenticode/posredni.pem ]]; then
        rm -rf "$klucze" "$klucze.env"
    fi
    mkdir -p "$(dirname "$klucze")"
    [[ -d $klucze ]] || mkdir -m 700 "$klucze"
    export GNUPGHOME=$klucze
    # Its agent, asked to stop by name, not left to the end of the run.
    po_wyjsciu gpgconf --homedir "$klucze" --kill all
    KWADRAT11_KLUCZ=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
    if [[ -z $KWADRAT11_KLUCZ ]]; then
        gpg --batch --quiet --passphrase '' --quick-generate-key 'kwadrat11 test release <test@example.org>' ed25519 sign never
        KWADRAT11_KLUCZ=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
    fi
    export KWADRAT11_KLUCZ KWADRAT11_ADRES=http://127.0.0.1/kwadrat11/
    [[ -f $klucze/authenticode/kod.p12 ]] || authenticode_testowy "$klucze/authenticode"
    export KWADRAT11_AUTHENTICODE=$klucze/authenticode/kod.p12 KWADRAT11_AUTHENTICODE_HASLO=test
    export KWADRAT11_AUTHENTICODE_CA=$klucze/authenticode/ca.pem
    printf 'export GNUPGHOME=%q KWADRAT11_KLUCZ=%q KWADRAT11_ADRES=%q\n' \
        "$GNUPGHOME" "$KWADRAT11_KLUCZ" "$KWADRAT11_ADRES" >"$klucze.env"
    printf 'export KWADRAT11_AUTHENTICODE=%q KWADRAT11_AUTHENTICODE_HASLO=test KWADRAT11_AUTHENTICODE_CA=%q\n' \
        "$KWADRAT11_AUTHENTICODE" "$KWADRAT11_AUTHENTICODE_CA" >>"$klucze.env"
fi
wymagaj_klucza
wymagaj_authenticode

# etap NAME COMMAND...: one stage or check, timed.
czasy=()
etap() {
    local nazwa=$1 poczatek=$SECONDS
    shift
    "$@"
    czasy+=("$(printf '%5d s  %s' $((SECONDS - poczatek)) "$nazwa")")
}
po_wyjsciu wypisz_czasy
wypisz_czasy() {
    ((${#czasy[@]} > 0)) || return 0
    krok "How long each step took"
    printf '%s\n' "${czasy[@]}"
}

for krok_wydania in "${kroki[@]}"; do
    IFS='|' read -r -a polecenie <<<"$krok_wydania"
    if ((testy)) && [[ ${polecenie[0]} == "release folder" ]]; then
        # The folder replaces an earlier one whole.
        mkdir -p "$folder"
        echo 'an earlier release' >"$folder/z-poprzedniego-wydania"
        etap "${polecenie[@]}"
        [[ ! -e $folder/z-poprzedniego-wydania ]] || blad "a file of the earlier folder is still in $folder"
    else
        etap "${polecenie[@]}"
    fi
done

krok "The release is made and every check passed: $folder"
