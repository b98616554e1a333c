#!/usr/bin/env bash
# Follows DEVELOPMENT.md on a fresh Debian system, as a newcomer would, so
# that a change to it can be checked. As root; run by hand, not by CI:
#
#   tools/swiezy_system.sh [--wydanie | --ci] [bookworm|trixie] [FOLDER]
#
# With --ci, step 2 is CI's own: `bash .ci/run` in the clone, with no
# standard input, as a landing runs it on a fresh machine; step 3 is left
# out.
#
# 1. Makes a minimal root of that Debian release (12, bookworm, by default;
#    or 13, trixie), with its security and point updates and without package
#    lists, as container images ship.
# 2. In a copy of it, clones the sources (the commit checked out) into
#    /root/kwadrat11 and runs every ```sh block of its sections
#    "Getting started", "Installing" and "In a web browser" (with --wydanie,
#    "Raspberry Pi", "Development" and "Making a release" too, which ends in
#    a release with all its checks) exactly as written, section by section
#    in that order, from that folder, as root with a fresh
#    login's environment. apt-get answers yes, as the newcomer would, and
#    installs no recommended package unless it says so. The game
#    reads the winning answers and an Enter wherever it is started. A section
#    that is missing, or has no block, fails.
# 3. In another copy, with only the packages of its first apt-get
#    line except git, shows what configure says in that checkout.
#
# FOLDER (default: a new folder under /var/tmp) keeps the roots and a log of
# each block. Needs mmdebstrap, git and Debian's archive: the one this
# system's apt takes its release from, or MIRROR.
set -euo pipefail
zrodla=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$zrodla/wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$zrodla/wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/binfmt.sh
source "$zrodla/wydanie/lib/binfmt.sh"
wlasne_procesy "$@"
sekcje=("Getting started" "Installing" "In a web browser")
ci=0
if [[ ${1:-} == --ci ]]; then
    ci=1
    shift
elif [[ ${1:-} == --wydanie ]]; then
    # The release needs the packages of these too, Development's for the
    # Windows and web builds.
    sekcje+=("Raspberry Pi" "Development" "Making a release")
    shift
fi
wydanie_debiana=bookworm
if [[ ${1:-} == bookworm || ${1:-} == trixie ]]; then
    wydanie_debiana=$1
    shift
fi
(($# <= 1)) || { echo "usage: $0 [--wydanie | --ci] [bookworm|trixie] [FOLDER]" >&2; exit 2; }
wymagaj_korzeni
wymagaj git:git
wymagania_sprawdzone
katalog=${1:-$(mktemp -d "/var/tmp/kwadrat11-swiezy-system-$wydanie_debiana.XXXXXX")}
katalog=$(realpath -m "$katalog")
if [[ -n $(git -C "$zrodla" status --porcelain --untracked-files=no) ]]; then
    echo "$0: note: the roots get the last commit; changes not committed are left out" >&2
fi

# Its blocks, each as a file bloki/N.sh, in the order of the
# sections above; a section without a block stops the script before any
# root is made.
bloki=$katalog/bloki
rm -rf "$bloki"
mkdir -p "$bloki"
n=0
for sekcja in "${sekcje[@]}"; do
    k=0
    while IFS= read -r -d '' blok; do
        n=$((n + 1)) k=$((k + 1))
        printf '%s' "$blok" >"$bloki/$n.sh"
        echo "$sekcja" >>"$bloki/sekcje"
    done < <(git -C "$zrodla" show HEAD:DEVELOPMENT.md | awk -v chce="$sekcja" '
        /^## / { sekcja = substr($0, 4) }
        /^```sh$/ && sekcja == chce { w = 1; next }
        /^```$/ && w { w = 0; printf "%s", blok; printf "%c", 0; blok = "" }
        w { blok = blok $0 "\n" }
    ')
    ((k > 0)) || blad "DEVELOPMENT.md has no section \"$sekcja\" with a \`\`\`sh block"
done

krok "A minimal Debian root of $wydanie_debiana, without package lists"
# With security and point updates, as an installed machine has them.
[[ -d $katalog/baza ]] || AKTUALIZACJE=1 korzen "$wydanie_debiana" amd64 minbase "$katalog/baza"
[[ -z $(find "$katalog/baza/var/lib/apt/lists" -maxdepth 1 -type f ! -name lock) ]] ||
    blad "the root has package lists"
echo "$katalog/baza"

# nowy_korzen NAME: a fresh copy of the root, with the sources cloned into it
# (its path in $korzen), /proc, /sys and the host's /dev, as a booted system
# or a container has them, the host's resolver and the local certificate
# authorities it trusts (Debian keeps them in /usr/local/share/ca-certificates;
# npm needs them), and apt answering yes.
CA_GOSPODARZA=etc/ssl/certs-gospodarza.pem
nowy_korzen() {
    korzen=$katalog/$1
    umount -R "$korzen" 2>/dev/null || true
    rm -rf --one-file-system "$korzen"
    cp -a "$katalog/baza" "$korzen"
    git clone --quiet "$zrodla" "$korzen/root/kwadrat11"
    cp /etc/resolv.conf "$korzen/etc/resolv.conf"
    mkdir -p "$(dirname "$korzen/$CA_GOSPODARZA")"
    cat /usr/local/share/ca-certificates/*.crt >"$korzen/$CA_GOSPODARZA" 2>/dev/null || true
    echo 'APT::Get::Assume-Yes "true";' >"$korzen/etc/apt/apt.conf.d/90kwadrat11-tak"
    echo 'APT::Install-Recommends "false";' >"$korzen/etc/apt/apt.conf.d/90kwadrat11-bez-polecanych"
    # The root a mount point of its own, as a machine's or a container's is:
    # the release makes its own mount namespace, which needs one.
    mount --bind "$korzen" "$korzen"
    mount -t proc proc "$korzen/proc"
    mount -t sysfs sysfs "$korzen/sys"
    mount --rbind /dev "$korzen/dev"
    mount --make-rslave "$korzen/dev"
    # binfmt_misc's handlers are the kernel's, the host's too: the release in
    # the root takes the lock that keeps them with the host's runs.
    mkdir -p "$binfmt_stan" "$korzen$binfmt_stan"
    mount --bind "$binfmt_stan" "$korzen$binfmt_stan"
}
# w_korzeniu SCRIPT: runs SCRIPT (a path inside the root) in /root/kwadrat11,
# as a fresh root login. The root becomes the root of a mount namespace
# (pivot_root), not a chroot: the kernel makes no user namespace from a
# chroot, and sbuild and the screen-reader test make one, as on a machine.
w_korzeniu() {
    local ca=()
    [[ ! -s $korzen/$CA_GOSPODARZA ]] || ca=("NODE_EXTRA_CA_CERTS=/$CA_GOSPODARZA")
    # shellcheck disable=SC2016 # expanded by the inner shell, from its arguments
    unshare --mount --fork /bin/sh -ec '
        korzen=$1
        shift
        cd "$korzen"
        mkdir -p .stary-korzen
        pivot_root . .stary-korzen
        cd /
        umount -l /.stary-korzen
        rmdir /.stary-korzen
        exec "$@"' sh "$korzen" \
        /usr/bin/env -i HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive "${ca[@]}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /root/kwadrat11 && bash -e -x $1"
}

if ((ci)); then
    krok "CI, bash .ci/run, in a fresh $wydanie_debiana root"
    nowy_korzen ci
    echo 'bash .ci/run' >"$korzen/tmp/ci.sh"
    status=0
    w_korzeniu /tmp/ci.sh </dev/null 2>&1 | tee "$katalog/ci.log" || status=$?
    echo "CI ended with status $status; its log: $katalog/ci.log"
    exit "$status"
fi

krok "DEVELOPMENT.md, block by block: ${sekcje[*]}"
nowy_korzen readme
cp -r "$bloki" "$korzen/tmp/bloki"
odpowiedzi=$zrodla/tests/transkrypty/sukces.in
bledy=0
for ((n = 1; n <= $(wc -l <"$bloki/sekcje"); n++)); do
    printf '\n--- block %d, %s ---\n' "$n" "$(sed -n "${n}p" "$bloki/sekcje")"
    cat "$bloki/$n.sh"
    if w_korzeniu "/tmp/bloki/$n.sh" <"$odpowiedzi" >"$katalog/blok-$n.log" 2>&1; then
        echo "(ok; log: $katalog/blok-$n.log)"
    else
        echo "FAILED; the end of its log, $katalog/blok-$n.log:"
        tail -n 30 "$katalog/blok-$n.log"
        bledy=1
        break
    fi
done

krok "What its commands showed"
logi=("$katalog"/blok-*.log)
grep -h -E 'not run \(|^CMake Warning' "${logi[@]}" | sort -u || true
grep -h -E 'tests passed|tests failed' "${logi[@]}" || true
echo "lines with BRAWO! in the logs: $(cat "${logi[@]}" | grep -c 'BRAWO!')"
grep -h -A3 '^KWADRAT11(6)' "${logi[@]}" | head -n 8 || true
grep -h -A30 '^=== How long each step took' "${logi[@]}" || true

krok "A git checkout whose git is not installed: what configure says"
nowy_korzen bez-git
cat >"$korzen/tmp/bez-git.sh" <<'KONIEC'
apt-get update -q >/dev/null
apt-get install -q cmake make g++ libgtest-dev >/dev/null
cmake --preset dev
KONIEC
w_korzeniu /tmp/bez-git.sh 2>&1 </dev/null | tee "$katalog/bez-git.log" |
    sed -n '/CMake Warning/,/^$/p; /Neither a git/p; /not run (/p'

exit "$bledy"
