# shellcheck shell=bash
# binfmt_misc with qemu's handlers for ARM, as qemu-user-static's binfmt.d
# entries give them, so that the kernel runs ARM programs through qemu (the
# cross builds' live games, the ARM roots). Sourced, not run, after
# wspolne.sh. binfmt_wlacz mounts and registers what is missing, and what it
# added is removed however the script ends.

binfmt_usun() {
    echo -1 >"/proc/sys/fs/binfmt_misc/$1"
}
binfmt_wlacz() {
    wymagaj qemu-aarch64-static:qemu-user-static qemu-arm-static:qemu-user-static
    if [[ ! -e /proc/sys/fs/binfmt_misc/status ]]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
        po_wyjsciu umount /proc/sys/fs/binfmt_misc
    fi
    local qemu
    for qemu in qemu-aarch64 qemu-arm; do
        if [[ ! -e /proc/sys/fs/binfmt_misc/$qemu ]]; then
            cat "/usr/lib/binfmt.d/$qemu.conf" >/proc/sys/fs/binfmt_misc/register
            po_wyjsciu binfmt_usun "$qemu"
        fi
    done
}
