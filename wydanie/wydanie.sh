#!/usr/bin/env bash
# The release: every artifact, made and checked, and the folder for any
# static host, from the commit checked out. As root, in a clean checkout:
#
#   KWADRAT11_KLUCZ=FINGERPRINT KWADRAT11_ADRES=https://host/path/ \
#   KWADRAT11_AUTHENTICODE=CERT.p12 [KWADRAT11_AUTHENTICODE_HASLO=...] \
#       wydanie/wydanie.sh [--naraz N] [--od STEP | --tylko STEP] [FOLDER]
#   wydanie/wydanie.sh --testy [--naraz N] [--od STEP | --tylko STEP] [FOLDER]
#
# FOLDER is build/wydanie/ unless named; the work (the clone every artifact
# is made in, the packages, roots, logs, and the manifest that says what was
# made) is kept in build/wydanie-praca/. The steps, each of which also runs
# alone (README.md beside this script names their arguments), by name:
#   klon          etapy/klon.sh: the commit cloned, the manifest begun
#   artefakty     etapy/artefakty.sh: the source tarball, the Windows zip and
#                 installer, the game in the browser (CMake's workflows)
#   pakiety       etapy/pakiety.sh: the Debian packages: sbuild for Debian
#                 12 and 13, cross builds for arm64 and armhf
#   folder        etapy/folder.sh: the signed folder
# and then the checks, kontrole/*.sh (their names below), which only read
# what the stages made: two at a time (--naraz N: N at a time; 1, one after
# another as they are listed, their output as they run), each one's output
# shown whole when it ends. The first failure stops the release (and the
# checks beside it) with its log, and names the command that reruns that
# check alone (--tylko STEP) or goes on from it (--od STEP), on the run's
# own WORK, made from the commit checked out or one before it.
# Without the key or the address nothing is made or touched.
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
uzycie="usage: $0 [--testy] [--naraz N] [--od STEP | --tylko STEP] [FOLDER]"
testy=0 od="" tylko="" naraz=2
while (($# > 0)); do
    case $1 in
        --testy) testy=1 ;;
        --od) od=${2:?$uzycie} && shift ;;
        --tylko) tylko=${2:?$uzycie} && shift ;;
        --naraz) naraz=${2:?$uzycie} && shift ;;
        -*) echo "$uzycie" >&2 && exit 2 ;;
        *) break ;;
    esac
    shift
done
if (($# > 1)) || [[ -n $od && -n $tylko ]] || [[ ! $naraz =~ ^[1-9][0-9]*$ ]]; then
    echo "$uzycie" >&2
    exit 2
fi

zrodla=$(dirname "$wydanie")
folder_podany=${1:-}
folder=$(realpath -m "${1:-$zrodla/build/wydanie}")
praca=$zrodla/build/wydanie-praca
wymagaj_roota "sbuild's unshare mode, piuparts and the Debian roots need it"

# The steps, in order: NAME, what it does, then the command and its
# arguments.
kroki=(
    "klon|the commit, cloned|$wydanie/etapy/klon.sh|$praca"
    "artefakty|artifacts|$wydanie/etapy/artefakty.sh|$praca"
    "pakiety|Debian packages|$wydanie/etapy/pakiety.sh|$praca"
    "folder|release folder|$wydanie/etapy/folder.sh|$praca|$folder"
    # The checks: the short ones first, then the longest first, so that
    # side by side they end about together.
    "kontrola-folderu|check: the folder|$wydanie/kontrole/folder.sh|$praca|$folder"
    "zrodla|check: source tarball and zip|$wydanie/kontrole/zrodla.sh|$praca"
    "msi|check: the installer|$wydanie/kontrole/msi.sh|$praca|$folder"
    "odbiorca|check: as a receiver checks it|$wydanie/kontrole/odbiorca.sh|$folder"
    "bez-klucza|check: without a key|$wydanie/kontrole/bez_klucza.sh|$praca"
    "reprotest|check: reprotest|$wydanie/kontrole/reprotest.sh|$praca"
    "przebudowa|check: rebuilt from its sources|$wydanie/kontrole/odbiorca.sh|--przebuduj|$folder"
    "arm64|check: arm64|$wydanie/kontrole/krzyzowe.sh|$praca|arm64"
    "repozytorium|check: the repository|$wydanie/kontrole/repozytorium.sh|$praca|$folder"
    "armhf|check: armhf|$wydanie/kontrole/krzyzowe.sh|$praca|armhf"
    "debian-12|check: Debian 12|$wydanie/kontrole/debian.sh|$praca|bookworm"
    "debian-13|check: Debian 13|$wydanie/kontrole/debian.sh|$praca|trixie"
)
# The stages, which make things, each from what the one before made; the
# checks after them only read, and may run side by side.
etapy_wydania=" klon artefakty pakiety folder "
# --od and --tylko: the step named, and whether the run starts there.
pierwszy=${od:-$tylko}
if [[ -n $pierwszy ]]; then
    nazwy=$(printf '%s\n' "${kroki[@]}" | cut -d '|' -f 1)
    grep -qxF -- "$pierwszy" <<<"$nazwy" || blad "no step $pierwszy; the steps: $(tr '\n' ' ' <<<"$nazwy")"
fi

# One commit: every artifact is made from a clone of it, and the checkout
# must hold nothing else. A run that goes on from a step goes on with the
# work an earlier run made, of this commit or of one before it (a fix to a
# check, committed since): the steps it runs are the checkout's.
wymagaj_zatwierdzonych "$zrodla"
if [[ -n $pierwszy && $pierwszy != klon ]]; then
    commit=$(z_manifestu "$praca" commit)
    glowa=$(git -C "$zrodla" rev-parse --verify HEAD)
    if [[ $commit != "$glowa" ]]; then
        git -C "$zrodla" merge-base --is-ancestor "$commit" "$glowa" 2>/dev/null ||
            blad "$praca was made from commit $commit, which is not in the checkout's history: make the release whole (without --od, --tylko)"
        echo "Note: $praca was made from commit ${commit:0:12}; the checkout is $(git -C "$zrodla" rev-list --count "$commit..$glowa") commits on, at ${glowa:0:12}: the steps before $pierwszy are not made again, those run now are the checkout's."
    fi
fi

# The steps this run runs: all, or from --od's on, or --tylko's alone.
wybrane=()
dalej=$((${#pierwszy} == 0))
for krok_wydania in "${kroki[@]}"; do
    [[ ${krok_wydania%%|*} != "$pierwszy" ]] || dalej=1
    ((dalej)) || continue
    wybrane+=("$krok_wydania")
    [[ -z $tylko ]] || break
done

# What every step of the run needs, all of it, before anything is made.
braki=$(for krok_wydania in "${wybrane[@]}"; do
    IFS='|' read -r -a polecenie <<<"$krok_wydania"
    "${polecenie[2]}" --wymagania "${polecenie[@]:3}" 2>&1 >/dev/null || true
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

# etap NAME WHAT COMMAND...: one stage or check, timed; a failure names the
# commands that rerun it alone and go on from it.
czasy=()
etap() {
    local nazwa=$1 opis=$2 poczatek=$SECONDS
    shift 2
    "$@" || nie_przeszedl "$nazwa" "$opis"
    czasy+=("$(printf '%5d s  %s' $((SECONDS - poczatek)) "$opis")")
}
# nie_przeszedl NAME WHAT: the step failed; the release stops.
nie_przeszedl() {
    local testowe=""
    ((!testy)) || testowe=" --testy"
    echo "$(basename "$0"): \"$2\" failed; on this run's work, after a fix:" >&2
    echo "  rerun it alone:  wydanie/wydanie.sh$testowe --tylko $1${folder_podany:+ $folder}" >&2
    echo "  go on from it:   wydanie/wydanie.sh$testowe --od $1${folder_podany:+ $folder}" >&2
    exit 1
}
po_wyjsciu wypisz_czasy
wypisz_czasy() {
    ((${#czasy[@]} > 0)) || return 0
    krok "How long each step took"
    printf '%s\n' "${czasy[@]}"
}

# The steps chosen: the stages, one after another; then the checks, up to
# $naraz at once, each with its output in WORK/logi/kroki/NAME.log, shown
# whole when it ends. The first to fail stops the others.
etapy=()
kontrole=()
for krok_wydania in "${wybrane[@]}"; do
    if [[ $etapy_wydania == *" ${krok_wydania%%|*} "* ]]; then
        etapy+=("$krok_wydania")
    else
        kontrole+=("$krok_wydania")
    fi
done

# obok_siebie STEP...: the checks, up to $naraz at once.
obok_siebie() {
    local -A nazwy=() poczatki=()
    local kolejka=("$@") polecenie pid status czas poczatek=$SECONDS
    mkdir -p "$praca/logi/kroki"
    while ((${#kolejka[@]} > 0 || ${#nazwy[@]} > 0)); do
        while ((${#kolejka[@]} > 0 && ${#nazwy[@]} < naraz)); do
            IFS='|' read -r -a polecenie <<<"${kolejka[0]}"
            kolejka=("${kolejka[@]:1}")
            "${polecenie[@]:2}" </dev/null >"$praca/logi/kroki/${polecenie[0]}.log" 2>&1 &
            nazwy[$!]=${polecenie[0]}\|${polecenie[1]}
            poczatki[$!]=$SECONDS
            echo "Started: ${polecenie[1]} ($praca/logi/kroki/${polecenie[0]}.log)"
        done
        status=0
        wait -n -p pid "${!nazwy[@]}" || status=$?
        IFS='|' read -r -a polecenie <<<"${nazwy[$pid]}"
        unset "nazwy[$pid]"
        czas=$((SECONDS - poczatki[$pid]))
        krok "${polecenie[1]}: $( ((status == 0)) && echo passed || echo FAILED) in $czas s"
        cat "$praca/logi/kroki/${polecenie[0]}.log"
        if ((status != 0)); then
            zatrzymaj_drzewa "${!nazwy[@]}"
            nie_przeszedl "${polecenie[0]}" "${polecenie[1]}"
        fi
        czasy+=("$(printf '%5d s  %s' "$czas" "${polecenie[1]}")")
    done
    czasy+=("$(printf '%5d s  %s' $((SECONDS - poczatek)) "the checks above, up to $naraz at once")")
}

for krok_wydania in "${etapy[@]}"; do
    IFS='|' read -r -a polecenie <<<"$krok_wydania"
    if ((testy)) && [[ ${polecenie[0]} == folder ]]; then
        # The folder replaces an earlier one whole.
        mkdir -p "$folder"
        echo 'an earlier release' >"$folder/z-poprzedniego-wydania"
        etap "${polecenie[@]}"
        [[ ! -e $folder/z-poprzedniego-wydania ]] || blad "a file of the earlier folder is still in $folder"
    else
        etap "${polecenie[@]}"
    fi
done
if ((naraz == 1 || ${#kontrole[@]} == 1)); then
    for krok_wydania in "${kontrole[@]}"; do
        IFS='|' read -r -a polecenie <<<"$krok_wydania"
        etap "${polecenie[@]}"
    done
elif ((${#kontrole[@]} > 0)); then
    obok_siebie "${kontrole[@]}"
fi

if [[ -n $tylko ]]; then
    krok "The step $tylko passed"
else
    krok "The release is made and every check passed: $folder"
fi
