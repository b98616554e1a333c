# shellcheck shell=bash
# What every script of the release shares; sourced, not run, by scripts that
# start with `set -euo pipefail`.
#
#   wlasne_procesy "$@"     first of all: the script runs in a PID and mount
#                           namespace of its own (see below)
#   wymagaj PROGRAM:PACKAGE...   stops before anything is done, naming the
#                           packages of the programs that are missing
#   wymagania_sprawdzone    after the script's last wymagaj: run with
#                           --wymagania first, the script ends there
#   po_wyjsciu COMMAND ARG...  a cleanup step, run however the script ends
#   wymagaj_klucza          the release's key and address, or it stops
#   wymagaj_authenticode    the release's code-signing certificate, or it stops
#   wymagaj_node PACKAGE WHAT   a Node.js as new as PACKAGE (web/) declares
#   authenticode_testowy DIR   a throwaway CA and code-signing certificate
#   lintian_tlumione        the tags this system's lintian is not asked for
#   loguj LOG COMMAND...    runs COMMAND into LOG; on failure shows its end
#   serwuj FOLDER LOG       serves FOLDER on 127.0.0.1 until the script ends
#   z_manifestu, wersja, do_manifestu, artefakty_do_manifestu, artefakt
#                           the release's manifest, WORK/manifest (below)
#   wymagaj_zatwierdzonych CHECKOUT   a checkout with nothing uncommitted
#   odcisk_klucza, odcisk_authenticode   the release key's fingerprint, the
#                           code-signing certificate's
#   krok TEXT, blad TEXT    a heading; a failure, which stops the script

krok() { printf '\n=== %s ===\n' "$*"; }

# SCRIPT --wymagania ARG...: the script only checks what it needs (its
# programs, root, Debian's archive), says all that is missing, and ends, with
# status 2 if anything is: wydanie.sh asks every stage and check so before it
# makes anything.
_tylko_wymagania=0
_brak_wymagan=0
if [[ ${1:-} == --wymagania ]]; then
    _tylko_wymagania=1
    shift
fi
# _niespelnione MESSAGE: a requirement that is not met.
_niespelnione() {
    echo "$(basename "$0"): $*" >&2
    ((_tylko_wymagania)) || exit 2
    _brak_wymagan=1
}
wymagania_sprawdzone() {
    ((_tylko_wymagania)) || return 0
    exit $((_brak_wymagan ? 2 : 0))
}

blad() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# wymagaj PROGRAM:PACKAGE...: every program, or the line that installs them.
wymagaj() {
    local para brakujace=()
    for para; do
        command -v "${para%%:*}" >/dev/null || brakujace+=("${para#*:}")
    done
    if ((${#brakujace[@]} > 0)); then
        _niespelnione "missing programs: apt-get install --no-install-recommends" \
            "$(printf '%s\n' "${brakujace[@]}" | sort -u | tr '\n' ' ')"
    fi
}

wymagaj_roota() {
    if ((EUID != 0)); then
        _niespelnione "run as root (${1:-the Debian roots need it})"
    fi
}

# wymagaj_node PACKAGE WHAT: the Node.js that PACKAGE of web/package-lock.json
# declares it needs (engines), for WHAT; an older one is named as missing.
wymagaj_node() {
    local blokada potrzebna jest
    blokada=$(dirname "$(dirname "${BASH_SOURCE[0]}")")/../web/package-lock.json
    potrzebna=$(awk -v p="\"node_modules/$1\": {" 'index($0, p) { w = 1 } w && /"node":/ { gsub(/[^0-9.]/, "", $2); print $2; exit }' "$blokada")
    jest=$(node --version 2>/dev/null | tr -d v)
    [[ -n $jest && -n $potrzebna ]] || return 0
    if [[ ${jest%%.*} -lt ${potrzebna%%.*} ]]; then
        _niespelnione "$2 runs $1, which needs Node.js $potrzebna or later; this one is $jest" \
            "(Debian 13's nodejs has it; on Debian 12, a newer Node.js from elsewhere)"
    fi
}

# wymagaj_klucza: the release's signing key (KWADRAT11_KLUCZ, a fingerprint,
# in the keyring GNUPGHOME names, if set) and address (KWADRAT11_ADRES), or
# the script stops with status 2 and says how to name or make them.
wymagaj_klucza() {
    local brak=""
    if [[ -z ${KWADRAT11_KLUCZ:-} ]]; then
        brak="KWADRAT11_KLUCZ names no signing key."
    elif ! gpg --batch --list-secret-keys "$KWADRAT11_KLUCZ" >/dev/null 2>&1; then
        brak="no secret key $KWADRAT11_KLUCZ in the keyring${GNUPGHOME:+ $GNUPGHOME}."
    elif [[ -z ${KWADRAT11_ADRES:-} ]]; then
        brak="KWADRAT11_ADRES names no address."
    fi
    [[ -n $brak ]] || return 0
    cat >&2 <<KONIEC
$(basename "$0"): $brak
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

# wymagaj_authenticode: the certificate and key that sign the Windows files
# (KWADRAT11_AUTHENTICODE, a PKCS#12 file; KWADRAT11_AUTHENTICODE_HASLO, its
# password, if it has one), or the script stops with status 2 and says how to
# get one.
wymagaj_authenticode() {
    local brak=""
    if [[ -z ${KWADRAT11_AUTHENTICODE:-} ]]; then
        brak="KWADRAT11_AUTHENTICODE names no code-signing certificate."
    elif [[ ! -f $KWADRAT11_AUTHENTICODE ]]; then
        brak="KWADRAT11_AUTHENTICODE names $KWADRAT11_AUTHENTICODE, which is not a file."
    elif ! KWADRAT11_AUTHENTICODE_HASLO=${KWADRAT11_AUTHENTICODE_HASLO:-} openssl pkcs12 -noout \
        -in "$KWADRAT11_AUTHENTICODE" -passin env:KWADRAT11_AUTHENTICODE_HASLO 2>/dev/null; then
        brak="$KWADRAT11_AUTHENTICODE is not a PKCS#12 file that KWADRAT11_AUTHENTICODE_HASLO opens."
    fi
    [[ -n $brak ]] || return 0
    cat >&2 <<KONIEC
$(basename "$0"): $brak
The Windows program and installer are signed (Authenticode), as Windows and
school networks expect. Name a code-signing certificate with its chain and
key, as a PKCS#12 file, in KWADRAT11_AUTHENTICODE, and its password, if it
has one, in KWADRAT11_AUTHENTICODE_HASLO. A certificate Windows trusts comes
from a certification authority that sells code signing (Windows' trusted
root program lists them); export it with its key as .p12 or .pfx. Only to
try the release, make a throwaway one, which no Windows trusts:
  wydanie/wydanie.sh --testy   (makes one itself), or by hand as
  wydanie/README.md shows, under Authenticode.
KONIEC
    exit 2
}

# authenticode_testowy DIR: a throwaway certification authority (DIR/ca.pem,
# its root), an intermediate CA it issued, and a code-signing certificate the
# intermediate issued, with its key, as DIR/kod.p12 (password "test")
# holding the signer's and the intermediate's certificates but not the root,
# as CAs issue them; for the release's tests only.
authenticode_testowy() {
    local katalog=$1
    mkdir -p "$katalog"
    (
        cd "$katalog" || exit
        umask 077
        openssl req -x509 -newkey rsa:3072 -noenc -keyout ca.key -out ca.pem -days 3650 \
            -subj "/CN=kwadrat11 test CA" -addext "basicConstraints=critical,CA:TRUE" \
            -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
        openssl req -newkey rsa:3072 -noenc -keyout posredni.key -out posredni.csr \
            -subj "/CN=kwadrat11 test code signing CA" 2>/dev/null
        printf '%s\n' basicConstraints=critical,CA:TRUE,pathlen:0 keyUsage=critical,keyCertSign,cRLSign >posredni.ext
        openssl x509 -req -in posredni.csr -CA ca.pem -CAkey ca.key -set_serial 1 -days 3650 \
            -extfile posredni.ext -out posredni.pem 2>/dev/null
        openssl req -newkey rsa:3072 -noenc -keyout kod.key -out kod.csr \
            -subj "/CN=kwadrat11 test/O=kwadrat11 test" 2>/dev/null
        printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
            extendedKeyUsage=codeSigning >kod.ext
        openssl x509 -req -in kod.csr -CA posredni.pem -CAkey posredni.key -set_serial 2 -days 3650 \
            -extfile kod.ext -out kod.pem 2>/dev/null
        openssl pkcs12 -export -inkey kod.key -in kod.pem -certfile posredni.pem -out kod.p12 -passout pass:test
        rm -f ca.key posredni.key posredni.csr posredni.ext kod.key kod.csr kod.ext
    )
}

# What Debian 12's lintian (2.116) cannot judge, and is not asked to: the
# package's Standards-Version is Debian 13's policy (4.7.2), which it calls
# newer than it knows; and an override of a tag Debian 13's lintian has
# (appstream-metadata-validation-failed) is a tag it does not know.
lintian_debiana_12=newer-standards-version,alien-tag
# lintian_tlumione: the tags to suppress for this system's lintian.
lintian_tlumione() {
    local wersja
    wersja=$(lintian --version | sed -n 's/^Lintian v\([0-9]*\.[0-9]*\).*/\1/p')
    if [[ -n $wersja ]] && dpkg --compare-versions "$wersja" lt 2.117; then
        echo "$lintian_debiana_12"
    fi
}

adres_serwera=""
# A process stopped, if it still runs (in a namespace of its own, the end of
# the script has stopped it already).
_zatrzymaj() { kill "$1" 2>/dev/null || true; }
# serwuj FOLDER LOG: serves FOLDER on 127.0.0.1 (lib/serwer.mjs, under a
# sub-path, as a static host would) until the script ends; its address is
# then in adres_serwera. The server says its address as soon as it listens;
# it is waited for while it runs, up to a minute (node starting on a loaded
# machine).
serwuj() {
    # The log there before the server writes it: it is read at once.
    : >"$2"
    node "$(dirname "${BASH_SOURCE[0]}")/serwer.mjs" "$1" >>"$2" 2>&1 &
    local pid=$! proba
    po_wyjsciu _zatrzymaj "$pid"
    adres_serwera=""
    for proba in $(seq 600); do
        adres_serwera=$(head -n 1 "$2")
        [[ -z $adres_serwera ]] || break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ $adres_serwera == http://127.0.0.1:* ]] ||
        blad "the server gave no address after $((proba / 10)) s: $(cat "$2")"
}

# loguj LOG COMMAND...: runs COMMAND with its output in LOG; on failure shows
# the end of LOG and stops.
loguj() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 80 "$log"
        blad "failed: $* (whole log: $log)"
    fi
}

# Cleanup steps, run last first, once, however the script ends: success, a
# failure, Ctrl+C or SIGTERM.
_sprzatanie=()
po_wyjsciu() {
    _sprzatanie+=("$(printf '%q ' "$@")")
}
_sprzataj() {
    local status=$? i
    # Once: a second signal (Ctrl+C pressed again, or the one passed on by
    # the script outside) does not cut the cleanup short.
    trap - EXIT
    trap '' INT TERM HUP
    # In a namespace of its own, the script is its process 1: every other
    # process in it was started by this run. They go first, before the
    # folders they may still be writing into.
    if (($$ == 1)); then
        kill -TERM -1 2>/dev/null || true
        for i in $(seq 100); do
            kill -0 -1 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -1 2>/dev/null || true
    fi
    for ((i = ${#_sprzatanie[@]} - 1; i >= 0; i--)); do
        eval "${_sprzatanie[i]}" || true
    done
    exit "$status"
}
trap _sprzataj EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# wlasne_procesy "$@": runs the script again as process 1 of a PID and mount
# namespace of its own, unless a script of the release above it already did.
# Every process the run starts, the daemons too (gpg-agent, wineserver, the
# checks' web server, Xvfb, Orca, qemu), is then in it, so the cleanup above
# stops them all; and the kernel ends the namespace's last process when its
# process 1 ends. Mounts made in it (binfmt_misc, a root's /proc and /dev)
# go with it. Ctrl+C reaches the script inside, and SIGTERM to this one is
# passed on to every process of the run.
_potomkowie() {
    local dziecko
    for dziecko in $(pgrep -P "$1"); do
        echo "$dziecko"
        _potomkowie "$dziecko"
    done
}
wlasne_procesy() {
    if [[ -n ${KWADRAT11_WLASNE_PROCESY:-} ]] || ((_tylko_wymagania)); then
        # The script that made the namespace keeps every temporary file of the
        # run in a folder of its own, which goes last: what a tool killed
        # half-way left there (a root, its mounts) goes with it.
        if (($$ == 1)) && [[ -z ${KWADRAT11_TMPDIR:-} ]] && ((!_tylko_wymagania)); then
            KWADRAT11_TMPDIR=$(mktemp -d /var/tmp/kwadrat11.XXXXXX)
            # Others may pass through it, not list it: Debian 13's sbuild
            # unpacks a build's root under TMPDIR (Debian 12's in /tmp), as
            # a subordinate user of root.
            chmod 0711 "$KWADRAT11_TMPDIR"
            export KWADRAT11_TMPDIR TMPDIR=$KWADRAT11_TMPDIR
            po_wyjsciu _usun_tymczasowe "$KWADRAT11_TMPDIR"
        fi
        return 0
    fi
    wymagaj unshare:util-linux env:coreutils pgrep:procps
    export KWADRAT11_WLASNE_PROCESY=1
    # unshare itself ignores the signals that end a run (an asynchronous
    # command starts with SIGINT ignored; TERM and HUP are ignored here): sent
    # to the whole process group, as by Ctrl+C or a CI's stop, they would
    # otherwise end unshare, and with it (--kill-child) the script inside
    # before its cleanup. The script inside gets them back; this one passes
    # them on.
    (
        trap '' TERM HUP
        exec unshare --pid --fork --mount-proc --kill-child -- env --default-signal=INT,QUIT,TERM,HUP "$0" "$@"
    ) &
    local dziecko=$! status=0 potomkowie
    trap - EXIT
    # Every process of the run gets SIGTERM at once: the script inside runs
    # its cleanup only once the command it is waiting for has ended. A tool
    # that has not ended a minute later is killed.
    _przerwany=0
    trap '_przerwany=$((SECONDS + 1)); kill -TERM $(_potomkowie "$dziecko") 2>/dev/null || true' INT TERM HUP
    while kill -0 "$dziecko" 2>/dev/null; do
        if ((_przerwany && SECONDS + 1 - _przerwany > 60)); then
            mapfile -t potomkowie < <(_potomkowie "$(pgrep -P "$dziecko")")
            ((${#potomkowie[@]} == 0)) || kill -KILL "${potomkowie[@]}" 2>/dev/null || true
        fi
        sleep 0.5 || true # ended by the same signal
    done
    wait "$dziecko" || status=$?
    exit "$status"
}

# zatrzymaj_drzewa PID...: processes started beside each other (&), stopped
# with all they started: each gets SIGTERM, so that each cleans up after
# itself; what has not ended a minute later is killed.
zatrzymaj_drzewa() {
    local procesy=() pid i
    for pid in "$@"; do
        procesy+=("$pid")
        mapfile -t -O "${#procesy[@]}" procesy < <(_potomkowie "$pid")
    done
    ((${#procesy[@]} > 0)) || return 0
    kill -TERM "${procesy[@]}" 2>/dev/null || true
    for i in $(seq 600); do
        kill -0 "${procesy[@]}" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "${procesy[@]}" 2>/dev/null || true
    wait "$@" 2>/dev/null || true
}

# obok_siebie WHAT LOG COMMAND...: COMMAND started in the background, its
# output in LOG, beside others started so; obok_siebie_czekaj then waits for
# them all, each as it ends. The first to fail has its log shown and stops
# the script, and the others with it; those still running when the script
# ends, however it ends, are stopped.
declare -A _obok_siebie=()
obok_siebie() {
    local opis=$1 log=$2
    shift 2
    "$@" >"$log" 2>&1 &
    _obok_siebie[$!]="$opis|$log"
    # Cleanups run last first: this one before the folders they write into go.
    po_wyjsciu _obok_siebie_zatrzymaj
}
_obok_siebie_zatrzymaj() {
    ((${#_obok_siebie[@]} == 0)) || zatrzymaj_drzewa "${!_obok_siebie[@]}"
    _obok_siebie=()
}
obok_siebie_czekaj() {
    local pid status opis
    while ((${#_obok_siebie[@]} > 0)); do
        status=0
        wait -n -p pid "${!_obok_siebie[@]}" || status=$?
        opis=${_obok_siebie[$pid]}
        unset "_obok_siebie[$pid]"
        if ((status != 0)); then
            cat "${opis#*|}"
            _obok_siebie_zatrzymaj
            blad "${opis%%|*} failed (its log: ${opis#*|})"
        fi
    done
}

_usun_tymczasowe() {
    findmnt -rn -o TARGET | grep -F "$1/" | sort -r | xargs -r -d '\n' -n 1 umount -l 2>/dev/null || true
    rm -rf --one-file-system "$1"
}

# sumy FOLDER: FOLDER/SHA256SUMS, of every file in it but the sums and their
# signature, in a fixed order.
sumy() {
    (cd "$1" && find . -type f ! -name 'SHA256SUMS*' -printf '%P\n' | LC_ALL=C sort |
        xargs -d '\n' sha256sum >SHA256SUMS)
}

# The manifest, WORK/manifest: what the release is, written once by its
# first stage (etapy/klon.sh) and completed by each stage as it ends, which
# every later stage and check reads instead of working the facts out again.
# One fact a line, "NAME VALUE": the commit, the upstream and Debian
# versions, the date (the commit's, in seconds since 1970), the OpenPGP key's
# fingerprint and the code-signing certificate's (SHA-256); and for each
# artifact "plik PATH SHA256", PATH inside WORK.
#
#   z_manifestu WORK NAME       a fact, or the script stops
#   wersja WORK, wersja_debiana WORK   the two versions
#   do_manifestu WORK FACT...   facts, "NAME VALUE", each replacing its
#                               earlier line
#   artefakty_do_manifestu WORK PATH...   artifacts, with their sums
#   artefakt WORK PATH          WORK/PATH, once its sum is the manifest's;
#                               otherwise the script stops
z_manifestu() {
    local wartosc
    [[ -f $1/manifest ]] ||
        blad "no manifest in $1: the release's first stage makes it (wydanie/etapy/klon.sh $1)"
    wartosc=$(awk -v n="$2" '$1 == n { $1 = ""; sub(/^ /, ""); print; exit }' "$1/manifest")
    [[ -n $wartosc ]] || blad "$1/manifest names no $2: the stage that makes it has not run (wydanie/wydanie.sh names them)"
    echo "$wartosc"
}
wersja() { z_manifestu "$1" wersja; }
wersja_debiana() { z_manifestu "$1" wersja_debiana; }

do_manifestu() {
    local manifest=$1/manifest fakt
    shift
    [[ -f $manifest ]] || blad "no manifest in ${manifest%/manifest}: make it first (wydanie/etapy/klon.sh)"
    for fakt; do
        awk -v f="$fakt" 'BEGIN { split(f, c, " "); n = c[1]; if (n == "plik") n = n " " c[2] }
            { k = $1; if (k == "plik") k = k " " $2 } k != n' "$manifest" >"$manifest.nowy"
        printf '%s\n' "$fakt" >>"$manifest.nowy"
        mv "$manifest.nowy" "$manifest"
    done
}

artefakty_do_manifestu() {
    local praca=$1 sciezka
    shift
    for sciezka; do
        [[ -f $praca/$sciezka ]] || blad "$praca/$sciezka was not made"
        do_manifestu "$praca" "plik $sciezka $(sha256sum <"$praca/$sciezka" | cut -d ' ' -f 1)"
    done
}

artefakt() {
    local suma
    suma=$(awk -v p="$2" '$1 == "plik" && $2 == p { print $3; exit }' "$1/manifest" 2>/dev/null)
    [[ -n $suma ]] || blad "$1/manifest lists no $2: the stage that makes it has not run (wydanie/wydanie.sh names them)"
    [[ -f $1/$2 ]] || blad "$1/$2 is gone: its stage made it, and something removed it since"
    [[ $(sha256sum <"$1/$2" | cut -d ' ' -f 1) == "$suma" ]] ||
        blad "$1/$2 is not the file its stage made: it changed since (its SHA-256 is not the manifest's)"
    echo "$1/$2"
}

# wymagaj_zatwierdzonych CHECKOUT: a release is made from one commit; a
# checkout whose tracked files have changes not committed is refused.
wymagaj_zatwierdzonych() {
    if [[ -n $(git -C "$1" status --porcelain --untracked-files=no 2>/dev/null) ]]; then
        blad "the checkout has changes not committed; a release is made from one commit: commit or stash them first"
    fi
}

# odcisk_klucza: the full fingerprint of the key KWADRAT11_KLUCZ names.
odcisk_klucza() {
    gpg --batch --with-colons --fingerprint "$KWADRAT11_KLUCZ" | awk -F: '$1 == "fpr" { print $10; exit }'
}

# odcisk_authenticode: the SHA-256 fingerprint of the code-signing certificate
# KWADRAT11_AUTHENTICODE holds, as Windows writes it.
odcisk_authenticode() {
    KWADRAT11_AUTHENTICODE_HASLO=${KWADRAT11_AUTHENTICODE_HASLO:-} openssl pkcs12 -nokeys -clcerts \
        -in "$KWADRAT11_AUTHENTICODE" -passin env:KWADRAT11_AUTHENTICODE_HASLO |
        openssl x509 -noout -fingerprint -sha256 | sed 's/.*=//; s/://g'
}
