#!/usr/bin/env bash
# Follows the README on a fresh Debian system, as a newcomer would, so that a
# change to the README can be checked: run by hand, as root, not by CI.
#
#   tools/swiezy_system.sh [bookworm|trixie] [FOLDER]
#
# 1. Makes a minimal root of that Debian release (12, bookworm, by default;
#    or 13, trixie) with debootstrap and removes its package lists, as
#    container images ship.
# 2. In a copy of it, clones the sources (the commit checked out) into
#    /root/kwadrat11 and runs every ```sh block of the README's sections
#    "Getting started", "Installing" and "In a web browser" exactly as
#    written, in order, from
#    that folder, as root with a fresh login's environment. The game reads the
#    answers 2 4 4 3 2 and an Enter wherever it is started. apt-get is told to
#    answer yes, as the newcomer would.
# 3. In another copy, with only the packages of the README's first
#    apt-get line except git, shows what configure says in that checkout.
#
# FOLDER (default: a new folder under /var/tmp) keeps the roots and a log of
# each block. Needs debootstrap, git and Debian's archive: the one this
# system's apt takes bookworm from, or MIRROR.
set -euo pipefail

zrodla=$(cd "$(dirname "$0")/.." && pwd)
wydanie=bookworm
if [[ ${1:-} == bookworm || ${1:-} == trixie ]]; then
    wydanie=$1
    shift
fi
katalog=${1:-$(mktemp -d "/var/tmp/kwadrat11-swiezy-system-$wydanie.XXXXXX")}
# shellcheck source=tools/korzen.sh
source "$(dirname "$0")/korzen.sh"
wymagania_korzenia git
if [[ -n $(git -C "$zrodla" status --porcelain --untracked-files=no) ]]; then
    echo "$0: note: the roots get the last commit; changes not committed are left out" >&2
fi

# A copy of the fresh root under NAME, with the sources cloned into it; its
# path in $korzen.
korzen_ze_zrodlami() {
    korzen="$katalog/$1"
    nowy_korzen "$katalog/baza" "$korzen"
    git clone --quiet "$zrodla" "$korzen/root/kwadrat11"
}

krok "A minimal Debian root of $wydanie, without package lists"
baza_korzenia "$katalog/baza"
echo "$katalog/baza"

krok "The README, block by block"
korzen_ze_zrodlami readme
printf '2\n4\n4\n3\n2\n\n' >"$korzen/tmp/odpowiedzi"
awk -v cel="$korzen/tmp" '
    /^## / { sekcja = substr($0, 4) }
    /^```sh$/ && (sekcja == "Getting started" || sekcja == "Installing" || sekcja == "In a web browser") { n++; w = 1; next }
    /^```$/ { w = 0 }
    w { print > (cel "/blok-" n ".sh") }
' "$zrodla/README.md"
bledy=0
for blok in $(cd "$korzen/tmp" && ls blok-*.sh | sort -t- -k2 -n); do
    printf '\n--- %s ---\n' "$blok"
    cat "$korzen/tmp/$blok"
    if w_korzeniu "$korzen" "/tmp/$blok" /root/kwadrat11 <"$korzen/tmp/odpowiedzi" >"$katalog/${blok%.sh}.log" 2>&1; then
        echo "(ok; log: $katalog/${blok%.sh}.log)"
    else
        echo "FAILED; the end of its log, $katalog/${blok%.sh}.log:"
        tail -n 30 "$katalog/${blok%.sh}.log"
        bledy=1
        break
    fi
done

krok "What the README's commands showed"
logi=("$katalog"/blok-*.log)
grep -h -E 'not run \(|^CMake Warning' "${logi[@]}" | sort -u || true
grep -h -E 'tests passed|tests failed' "${logi[@]}" || true
echo "lines with BRAWO! in the logs: $(cat "${logi[@]}" | grep -c 'BRAWO!')"
grep -h -A3 '^KWADRAT11(6)' "${logi[@]}" | head -n 8 || true

krok "A git checkout whose git is not installed: what configure says"
korzen_ze_zrodlami bez-git
cat >"$korzen/tmp/bez-git.sh" <<'EOF'
apt-get update -q >/dev/null
apt-get install -q cmake g++ libgtest-dev >/dev/null
cmake --preset dev
EOF
w_korzeniu "$korzen" /tmp/bez-git.sh /root/kwadrat11 2>&1 </dev/null | tee "$katalog/bez-git.log" |
    sed -n '/CMake Warning/,/^$/p; /Neither a git/p; /not run (/p'

exit "$bledy"
