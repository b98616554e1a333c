# What the scripts that try the project in a Debian root share; sourced, not
# run. As root; needs debootstrap. The roots are of Debian release $wydanie
# (a codename), bookworm unless the script sourcing this sets it.

wydanie=${wydanie:-bookworm}

# shellcheck source=tools/lustro.sh
source "$(dirname "${BASH_SOURCE[0]}")/lustro.sh"

wymagania_korzenia() {
    if ((EUID != 0)); then
        echo "$0: run as root (debootstrap and chroot need it)" >&2
        exit 2
    fi
    local program
    for program in debootstrap "$@"; do
        command -v "$program" >/dev/null || { echo "$0: needs $program (apt-get install $program)" >&2; exit 2; }
    done
    wymagaj_lustra
}

krok() { printf '\n=== %s ===\n' "$*"; }

# A minimal root of $wydanie in FOLDER (made once; debootstrap's further
# arguments after it, such as --arch), without package lists, as container
# images ship.
baza_korzenia() {
    local baza=$1
    shift
    if [[ ! -d $baza ]]; then
        mkdir -p "$(dirname "$baza")"
        debootstrap --variant=minbase "$@" "$wydanie" "$baza.nowa" "$lustro" >"$baza.log"
        mv "$baza.nowa" "$baza"
    fi
    rm -rf "$baza"/var/lib/apt/lists/*
}

zamontowane=()
sprzatnij() {
    local punkt
    for punkt in "${zamontowane[@]}"; do
        umount -R "$punkt" 2>/dev/null || true
    done
}
trap sprzatnij EXIT

# A fresh copy of the root BASE as ROOT, with /proc and the host's /dev with
# its pseudo-terminals, as a booted system or a container has them, the
# host's network as the newcomer's machine has its own (its resolver, and the
# local certificate authorities it trusts, which Debian keeps in
# /usr/local/share/ca-certificates, for npm), and apt answering yes, as the
# newcomer would.
nowy_korzen() {
    local baza=$1 korzen=$2
    # What an earlier run left mounted there goes first; never past it.
    umount -R "$korzen/dev" "$korzen/proc" 2>/dev/null || true
    rm -rf --one-file-system "$korzen"
    cp -a "$baza" "$korzen"
    cp /etc/resolv.conf "$korzen/etc/resolv.conf"
    mkdir -p "$(dirname "$korzen/$CA_GOSPODARZA")"
    cat /usr/local/share/ca-certificates/*.crt >"$korzen/$CA_GOSPODARZA" 2>/dev/null || true
    echo 'APT::Get::Assume-Yes "true";' >"$korzen/etc/apt/apt.conf.d/90kwadrat11-tak"
    mount -t proc proc "$korzen/proc"
    mount --rbind /dev "$korzen/dev"
    mount --make-rslave "$korzen/dev"
    zamontowane+=("$korzen/proc" "$korzen/dev")
}

CA_GOSPODARZA=etc/ssl/certs-gospodarza.pem

# Runs a script file inside a root, in FOLDER, as a fresh root login.
w_korzeniu() {
    local korzen=$1 skrypt=$2 katalog=${3:-/root}
    local ca=()
    if [[ -s $korzen/$CA_GOSPODARZA ]]; then
        ca=("NODE_EXTRA_CA_CERTS=/$CA_GOSPODARZA")
    fi
    chroot "$korzen" /usr/bin/env -i HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive "${ca[@]}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd $katalog && bash -e -x $skrypt"
}
