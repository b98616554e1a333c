# shellcheck shell=bash
# binfmt_misc with qemu's handlers for ARM, as qemu-user-static's binfmt.d
# entries give them, so that the kernel runs ARM programs through qemu (the
# cross builds' live games, the ARM roots). Sourced, not run, after
# wspolne.sh. binfmt_wlacz mounts and registers what is missing; what runs of
# the release registered is removed when the last run using it ends, however
# it ends. The handlers are the kernel's, one set for the whole machine: a
# run that removed them as it ended would pull them from under another
# release or CI run beside it, so each run holds a shared lock on
# /run/kwadrat11-binfmt/blokada while it may use them, and marks there the
# handlers that a run registered (those the system had before are left).
# A root that runs the release on this kernel (tools/swiezy_system.sh) shares
# binfmt_stan, the folder of the lock, with the host.

binfmt_stan=/run/kwadrat11-binfmt

binfmt_usun() {
    echo -1 >"/proc/sys/fs/binfmt_misc/$1"
}
binfmt_wlacz() {
    wymagaj qemu-aarch64-static:qemu-user-static qemu-arm-static:qemu-user-static flock:util-linux
    [[ -z ${_binfmt_blokada:-} ]] || return 0
    # Mounted once in the run's mount namespace, and left mounted: it goes
    # with the namespace. The kernel drops every handler when the last mount
    # of binfmt_misc goes, so a check that unmounted it as it ended would pull
    # the handlers from under a check beside it in the same namespace.
    if [[ ! -e /proc/sys/fs/binfmt_misc/status ]]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    fi
    mkdir -p "$binfmt_stan"
    exec {_binfmt_blokada}>>"$binfmt_stan/blokada"
    po_wyjsciu _binfmt_zwolnij
    # Waits while a run that is ending removes the handlers.
    flock -s "$_binfmt_blokada"
    local qemu
    for qemu in qemu-aarch64 qemu-arm; do
        if [[ ! -e /proc/sys/fs/binfmt_misc/$qemu ]]; then
            # Another run may register it at the same moment.
            cat "/usr/lib/binfmt.d/$qemu.conf" 2>/dev/null >/proc/sys/fs/binfmt_misc/register ||
                [[ -e /proc/sys/fs/binfmt_misc/$qemu ]] || blad "qemu's $qemu handler could not be registered"
            : >"$binfmt_stan/$qemu"
        fi
    done
}
# The last run out (no other holds the lock) removes the handlers that runs
# registered. The script's own processes hold the lock too (they inherit
# it): on Ctrl+C they may still be ending, which takes seconds, not a run's
# minutes.
_binfmt_zwolnij() {
    local blokada plik
    exec {_binfmt_blokada}>&-
    exec {blokada}>>"$binfmt_stan/blokada"
    if flock -x -w 15 "$blokada"; then
        for plik in "$binfmt_stan"/qemu-*; do
            [[ -e $plik ]] || continue
            [[ ! -e /proc/sys/fs/binfmt_misc/${plik##*/} ]] || binfmt_usun "${plik##*/}"
            rm -f "$plik"
        done
    fi
    exec {blokada}>&-
}
