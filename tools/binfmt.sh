# binfmt_misc with qemu's handlers for ARM, as qemu-user-static's binfmt.d
# entries give them, so that the kernel runs ARM programs through qemu (the
# cross builds' live games, the ARM roots); sourced, not run. binfmt_wlacz
# mounts and registers what is missing; binfmt_wylacz removes what it added.

binfmt_dodane=()
binfmt_zamontowany=0
binfmt_wlacz() {
    if [[ ! -e /proc/sys/fs/binfmt_misc/status ]]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
        binfmt_zamontowany=1
    fi
    local qemu
    for qemu in qemu-aarch64 qemu-arm; do
        if [[ ! -e /proc/sys/fs/binfmt_misc/$qemu ]]; then
            cat "/usr/lib/binfmt.d/$qemu.conf" >/proc/sys/fs/binfmt_misc/register
            binfmt_dodane+=("$qemu")
        fi
    done
}
binfmt_wylacz() {
    local wpis
    for wpis in "${binfmt_dodane[@]}"; do
        echo -1 >"/proc/sys/fs/binfmt_misc/$wpis" 2>/dev/null || true
    done
    binfmt_dodane=()
    if ((binfmt_zamontowany)); then
        umount /proc/sys/fs/binfmt_misc 2>/dev/null || true
        binfmt_zamontowany=0
    fi
}
