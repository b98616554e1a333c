# shellcheck shell=bash
# Fresh Debian roots, made one way for every script of the release: by
# mmdebstrap, from Debian's archive (the one this system's apt takes its
# release from, which holds every release, or MIRROR). Sourced, not run, after
# wspolne.sh.
#
#   korzen RELEASE ARCH VARIANT TARGET [--OPTION...] [HOOK...]
#       a root of RELEASE (bookworm, trixie) and ARCH, of mmdebstrap's VARIANT
#       (minbase, buildd), without package lists, written to TARGET: a
#       folder, a tarball, or /dev/null when it lives only for its hooks.
#       An --OPTION goes to mmdebstrap; each HOOK is a customize hook, a
#       shell command on the host with the root in "$1". Its log is
#       TARGET.log, or LOG when set; on failure its end is shown and the
#       script stops. With AKTUALIZACJE=1 the root also takes RELEASE's
#       security and point updates, as an installed machine does; without,
#       only the release itself, so that a build's tools stay those of the
#       release.
#   korzen_z_pamieci RELEASE TARGET
#       whether TARGET, a root an earlier run made and kept, is to be used
#       again: less than a day old, and RELEASE's package lists in the
#       archive as they were when it was made.
#   korzen_zachowany RELEASE ARCH VARIANT TARGET [--OPTION...]
#       the root korzen makes, kept at TARGET: made unless korzen_z_pamieci
#       says the one there is to be used again; of two scripts side by side
#       that need it, one makes it and the other waits for it.
#   minimalny WORK RELEASE ARCH
#       a minimal root of RELEASE and ARCH kept in WORK/korzenie/ (a
#       tarball, whose path it prints), by korzen_zachowany.
#   w_kopii ROOT LOG HOOK...
#       the hooks, as korzen's (a shell command on the host with the root in
#       "$1", or mmdebstrap's "copy-in PATH... DIR"), run in a copy of the
#       kept ROOT with the host's /dev, a /proc and the host's name servers;
#       the copy is thrown away. The output in LOG; on failure its end is
#       shown and the script stops. (An ARM root made under qemu takes
#       minutes; a copy of a kept one, seconds.)

lustro=${MIRROR:-$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
    awk '$2 !~ /-(security|updates|backports)$/ { print $1; exit }')}

# The security archive, from this system's apt too, or MIRROR_SECURITY.
lustro_bezpieczenstwa=${MIRROR_SECURITY:-$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
    awk '$2 ~ /-security$/ { print $1; exit }')}

wymagaj_lustra() {
    if [[ -z $lustro ]]; then
        _niespelnione "apt's sources name no Debian archive (apt-get update, or set MIRROR)"
    fi
}

wymagaj_korzeni() {
    wymagaj_roota "mmdebstrap's roots need it"
    # mmdebstrap only recommends arch-test, without which it makes no root
    # of another architecture.
    wymagaj mmdebstrap:mmdebstrap arch-test:arch-test curl:curl
    wymagaj_lustra
}

korzen() {
    local wydanie=$1 arch=$2 wariant=$3 cel=$4
    shift 4
    local log=${LOG:-$cel.log} opcje=() hak archiwa=("deb $lustro $wydanie main")
    if [[ ${AKTUALIZACJE:-} == 1 ]]; then
        [[ -n $lustro_bezpieczenstwa ]] ||
            blad "apt's sources name no security archive (set MIRROR_SECURITY)"
        archiwa+=("deb $lustro $wydanie-updates main"
            "deb $lustro_bezpieczenstwa $wydanie-security main")
    fi
    [[ $cel != /dev/null ]] || log=${LOG:?korzen: a root for hooks only needs LOG}
    # A root is used again only with its note of the archive, written once
    # it is whole: one cut short is not taken for whole.
    rm -f "$cel.archiwum"
    for hak in "$@"; do
        case $hak in
            --*) opcje+=("$hak") ;;
            *) opcje+=(--customize-hook="$hak") ;;
        esac
    done
    if ! mmdebstrap --variant="$wariant" --arch="$arch" "${opcje[@]}" \
        "$wydanie" "$cel" "${archiwa[@]}" >"$log" 2>&1; then
        tail -n 40 "$log"
        blad "the $wydanie $arch root failed (whole log: $log)"
    fi
    [[ $cel == /dev/null ]] || _stan_archiwum "$wydanie" >"$cel.archiwum"
}

# The state of the archive's RELEASE: its Release file's date, which changes
# whenever any of its package lists does.
_stan_archiwum() {
    curl -fsS --max-time 60 "${lustro%/}/dists/$1/Release" | sed -n 's/^Date: //p'
}

# korzen_z_pamieci RELEASE TARGET: a root kept from an earlier run (in
# WORK/korzenie/) may be used again when it is less than a day old and the
# archive's RELEASE has not changed since it was made; said either way.
korzen_z_pamieci() {
    local wydanie=$1 cel=$2 stan
    [[ -f $cel ]] || return 1
    if [[ -n $(find "$cel" -mmin +1440) ]]; then
        echo "The $wydanie root $(basename "$cel") is more than a day old: made again"
        return 1
    fi
    stan=$(_stan_archiwum "$wydanie" || true)
    if [[ -z $stan || ! -f $cel.archiwum || $stan != "$(cat "$cel.archiwum")" ]]; then
        echo "The $wydanie root $(basename "$cel"): the archive's package lists changed since it was made (now $stan): made again"
        return 1
    fi
    echo "The $wydanie root $(basename "$cel"), made $(date -u -r "$cel" '+%F %R') UTC from the archive of $stan, used again"
}

korzen_zachowany() {
    local wydanie=$1 cel=$4 blokada
    mkdir -p "$(dirname "$cel")"
    exec {blokada}>>"$cel.blokada"
    flock "$blokada"
    korzen_z_pamieci "$wydanie" "$cel" || korzen "$@"
    exec {blokada}>&-
}

minimalny() {
    local praca=$1 wydanie=$2 arch=$3 cel
    cel=$praca/korzenie/$wydanie-minbase.tar.gz
    [[ $arch == amd64 ]] || cel=$praca/korzenie/$wydanie-$arch-minbase.tar.gz
    korzen_zachowany "$wydanie" "$arch" minbase "$cel" >&2
    echo "$cel"
}

w_kopii() {
    local zachowany=$1 log=$2 kopia status=0
    shift 2
    kopia=$(mktemp -d "${TMPDIR:-/tmp}/kwadrat11-korzen.XXXXXX")
    # (Each step's status by hand: set -e does not hold left of ||.)
    (
        tar --numeric-owner -xzf "$zachowany" -C "$kopia" || exit
        mount --rbind /dev "$kopia/dev" || exit
        mount --make-rslave "$kopia/dev" || exit
        mount -t proc proc "$kopia/proc" || exit
        cp /etc/resolv.conf "$kopia/etc/resolv.conf" || exit
        # What the hooks run in the root takes the run's TMPDIR with it.
        [[ -z ${TMPDIR:-} ]] || { mkdir -p "$kopia/$TMPDIR" && chmod 1777 "$kopia/$TMPDIR"; } || exit
        for hak; do
            echo "hook: $hak"
            if [[ $hak == "copy-in "* ]]; then
                read -r -a sciezki <<<"${hak#copy-in }"
                cp -a "${sciezki[@]:0:${#sciezki[@]}-1}" "$kopia/${sciezki[-1]}" || exit
            else
                DEBIAN_FRONTEND=noninteractive sh -ec "$hak" exec "$kopia" || exit
            fi
        done
    ) >"$log" 2>&1 || status=$?
    umount -R "$kopia/proc" "$kopia/dev" 2>/dev/null || true
    rm -rf --one-file-system "$kopia"
    if ((status != 0)); then
        tail -n 40 "$log"
        blad "a hook in a copy of $(basename "$zachowany") failed (whole log: $log)"
    fi
}
