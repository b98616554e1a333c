#!/bin/sh
# Plays games of the program, as a player at the console would, and compares
# each with its transcript: GAME.in on standard input, and the whole standard
# output must equal GAME.out (beside it) byte for byte, with nothing on
# standard error and exit status 0. The one player of every transcript: the
# build's tests, the installed package's, the ARM roots', the installer's.
#
#   tests/graj.sh [--crlf] [--wyniki FOLDER] GAME.in... -- COMMAND [ARG...]
#
# COMMAND runs the program, through an emulator when it starts with one
# (wine, qemu, node, valgrind). --crlf: the transcripts' line ends are taken
# as CR LF, as a Windows build writes them. The output of each game is kept
# in FOLDER (by default a temporary one). Exit status 1 when any game
# differs, 2 on bad arguments.
set -u

crlf=0
wyniki=""
gry=""
while [ $# -gt 0 ]; do
    case $1 in
        --crlf) crlf=1 ;;
        --wyniki) wyniki=${2:?--wyniki needs a folder}; shift ;;
        --) shift; break ;;
        *) gry="$gry
$1" ;;
    esac
    shift
done
if [ -z "$gry" ] || [ $# -eq 0 ]; then
    echo "usage: $0 [--crlf] [--wyniki FOLDER] GAME.in... -- COMMAND [ARG...]" >&2
    exit 2
fi
if [ -z "$wyniki" ]; then
    wyniki=$(mktemp -d) || exit 2
    trap 'rm -rf "$wyniki"' EXIT
fi
mkdir -p "$wyniki" || exit 2

bledy=0
stare_ifs=$IFS
IFS='
'
for wejscie in $gry; do
    IFS=$stare_ifs
    nazwa=$(basename "$wejscie" .in)
    oczekiwane=${wejscie%.in}.out
    if [ ! -f "$wejscie" ] || [ ! -f "$oczekiwane" ]; then
        echo "$nazwa: no $wejscie or $oczekiwane" >&2
        exit 2
    fi
    if [ "$crlf" -eq 1 ]; then
        sed 's/$/\r/' "$oczekiwane" >"$wyniki/$nazwa.oczekiwane"
        oczekiwane=$wyniki/$nazwa.oczekiwane
    fi
    status=0
    "$@" <"$wejscie" >"$wyniki/$nazwa.stdout" 2>"$wyniki/$nazwa.stderr" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$nazwa: exit status $status, expected 0"
        bledy=$((bledy + 1))
    elif [ -s "$wyniki/$nazwa.stderr" ]; then
        echo "$nazwa: standard error is not empty:"
        cat "$wyniki/$nazwa.stderr"
        bledy=$((bledy + 1))
    elif ! roznica=$(cmp "$oczekiwane" "$wyniki/$nazwa.stdout" 2>&1); then
        echo "$nazwa: standard output differs from $oczekiwane: $roznica"
        diff -u "$oczekiwane" "$wyniki/$nazwa.stdout" | head -n 40
        # The first line that differs, every byte shown (a CR, a space).
        linia=$(echo "$roznica" | sed -n 's/.* line \([0-9]*\).*/\1/p')
        for plik in "$oczekiwane" "$wyniki/$nazwa.stdout"; do
            echo "line ${linia:-1} of $plik:"
            sed -n "${linia:-1}p" "$plik" | od -c | head -n 6
        done
        bledy=$((bledy + 1))
    else
        echo "$nazwa: ok"
    fi
done
IFS=$stare_ifs
if [ "$bledy" -ne 0 ]; then
    echo "$bledy of the games differ"
    exit 1
fi
