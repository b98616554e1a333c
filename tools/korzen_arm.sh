#!/usr/bin/env bash
# Installs the ARM package in a real ARM Debian root and plays it there, as on
# a Raspberry Pi, everything run by qemu's user-mode emulation: run by hand,
# as root, not by CI.
#
#   tools/korzen_arm.sh ARCH [PACKAGE.deb [FOLDER]]
#
# ARCH is arm64 or armhf; PACKAGE defaults to build/ARCH/kwadrat11_*_ARCH.deb,
# as cmake --workflow --preset ARCH writes it. In a minimal bookworm root of
# that architecture (debootstrap, package lists removed, as container images
# ship), apt-get installs the package, which brings in its Depends from the
# archive; /usr/games/kwadrat11 plays a whole game with the answers 2 4 4 3 2;
# and man shows its page, in English and, with pl_PL.UTF-8 generated, in
# Polish. FOLDER (default: a new folder under /var/tmp) keeps the roots.
# Needs debootstrap, qemu-user-static (binfmt_misc is mounted if it is not)
# and Debian's archive: the one this system's apt takes bookworm from, or
# MIRROR.
set -euo pipefail

zrodla=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
if [[ $arch != arm64 && $arch != armhf ]]; then
    echo "usage: $0 arm64|armhf [PACKAGE.deb [FOLDER]]" >&2
    exit 2
fi
pakiet=${2:-$(ls "$zrodla"/build/"$arch"/kwadrat11_*_"$arch".deb 2>/dev/null | head -n 1)}
katalog=${3:-$(mktemp -d /var/tmp/kwadrat11-korzen-"$arch".XXXXXX)}
if [[ ! -f $pakiet ]]; then
    echo "$0: no package: build it with cmake --workflow --preset $arch, or name it" >&2
    exit 2
fi
# shellcheck source=tools/korzen.sh
source "$(dirname "$0")/korzen.sh"
qemu=qemu-aarch64
[[ $arch == armhf ]] && qemu=qemu-arm
wymagania_korzenia "$qemu-static" dpkg-deb

# The root's programs are started by the kernel through qemu, as
# qemu-user-static's binfmt.d entry says.
if [[ ! -e /proc/sys/fs/binfmt_misc/status ]]; then
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
if [[ ! -e /proc/sys/fs/binfmt_misc/$qemu ]]; then
    cat "/usr/lib/binfmt.d/$qemu.conf" >/proc/sys/fs/binfmt_misc/register
fi

krok "A minimal Debian 12 root for $arch, without package lists"
baza_korzenia "$katalog/baza" --arch="$arch"
echo "$katalog/baza"

krok "The package"
dpkg-deb --field "$pakiet" Package Version Architecture Depends

korzen="$katalog/gra"
nowy_korzen "$katalog/baza" "$korzen"
cp "$pakiet" "$korzen/root/"
cat >"$korzen/root/sprawdz.sh" <<SKRYPT
apt-get update -q >/dev/null
apt-get install -q ./$(basename "$pakiet")
dpkg -s kwadrat11 | grep -E '^(Status|Architecture|Depends):'
printf '2\n4\n4\n3\n2\n\n' | /usr/games/kwadrat11
apt-get install -q man-db locales >/dev/null
echo 'pl_PL.UTF-8 UTF-8' >/etc/locale.gen
locale-gen >/dev/null
MANWIDTH=80 MANPAGER=cat man 6 kwadrat11 | head -n 12
LANG=pl_PL.UTF-8 MANWIDTH=80 MANPAGER=cat man 6 kwadrat11 | head -n 12
SKRYPT
krok "In the $arch root: install, play, read the page"
w_korzeniu "$korzen" /root/sprawdz.sh 2>&1 | tee "$katalog/gra.log"
