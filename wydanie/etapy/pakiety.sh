#!/usr/bin/env bash
# The source tarball and the Debian packages the release ships, from a clone
# of the commit checked out:
#
#   wydanie/etapy/pakiety.sh WORK
#
# In WORK (emptied first): klon/, the clone; zrodla/, the source tarball
# (cpack, git archive); pakiety/, the Debian source package, whose orig
# tarball is that tarball; bookworm/ and trixie/, the amd64 package built by
# sbuild in unshare mode in a fresh root of each release, with every test and
# that release's lintian (no error, no warning); arm64/ and armhf/, the cross
# builds by dpkg-buildpackage -a, every test run under qemu; korzenie/, the
# roots; logi/, every log. It stops, before building, if debian/changelog
# names another upstream version than project(). As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/binfmt.sh
source "$wydanie/lib/binfmt.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"

zrodla=$(dirname "$wydanie")
praca=$(realpath -m "$1")
wymagaj_korzeni
wymagaj git:git cmake:cmake cpack:cmake dpkg-buildpackage:dpkg-dev dpkg-source:dpkg-dev dh:debhelper \
    sbuild:sbuild newuidmap:uidmap lintian:lintian qemu-aarch64-static:qemu-user-static \
    aarch64-linux-gnu-g++:crossbuild-essential-arm64 arm-linux-gnueabihf-g++:crossbuild-essential-armhf
wymagania_sprawdzone
nazwa=kwadrat11

rm -rf --one-file-system "$praca"
mkdir -p "$praca/logi"
logi=$praca/logi

krok "The commit, cloned"
git -C "$zrodla" rev-parse --verify HEAD
if [[ -n $(git -C "$zrodla" status --porcelain --untracked-files=no) ]]; then
    echo "(changes not committed are left out: the release is made from the commit)"
fi
klon=$praca/klon/$nazwa
git clone --quiet "$zrodla" "$klon"

krok "The source tarball"
loguj "$logi/zrodla.log" cmake -S "$klon" --preset dist -DBUILD_TESTING=OFF
loguj "$logi/zrodla-cpack.log" cpack --preset dist-zrodla -B "$praca/zrodla" -S "$klon"
wersja=$(wersja "$praca")
ls "$praca/zrodla/$nazwa-$wersja.tar.gz"

krok "The Debian source package"
wersja_debiana=$(dpkg-parsechangelog -l "$klon/debian/changelog" -S Version)
if [[ ${wersja_debiana%-*} != "$wersja" ]]; then
    blad "debian/changelog is of version $wersja_debiana, but project() says $wersja:" \
        "make the changelog's upstream version project()'s"
fi
pakiety=$praca/pakiety
mkdir -p "$pakiety"
cp "$praca/zrodla/$nazwa-$wersja.tar.gz" "$pakiety/${nazwa}_$wersja.orig.tar.gz"
tar -xzf "$praca/zrodla/$nazwa-$wersja.tar.gz" -C "$pakiety"
cp -a "$klon/debian" "$pakiety/$nazwa-$wersja/"
(cd "$pakiety" && loguj "$logi/dpkg-source.log" dpkg-source -b "$nazwa-$wersja")
ls "$pakiety"

# sbuild in unshare mode maps root's subordinate ids into the build's root.
if ! grep -q '^root:' /etc/subuid || ! grep -q '^root:' /etc/subgid; then
    echo "Giving root a subordinate id range (/etc/subuid, /etc/subgid) for sbuild's unshare mode"
    usermod --add-subuids 1000000-1065535 --add-subgids 1000000-1065535 root
fi
cat >"$praca/sbuild.conf" <<'KONFIGURACJA'
$chroot_mode = 'unshare';
$run_lintian = 1;
$lintian_require_success = 1;
# One source package is built for two releases: its changelog names
# unstable, as Debian's do, and sbuild labels each build with its release.
$lintian_opts = ['--fail-on', 'error,warning', '--display-level', '>=pedantic',
    '--suppress-tags', 'distribution-and-changes-mismatch'];
$run_autopkgtest = 0;
$run_piuparts = 0;
$build_arch_all = 0;
$build_source = 0;
1;
KONFIGURACJA

mkdir -p "$praca/korzenie"
for wydanie_debiana in bookworm trixie; do
    krok "Debian $wydanie_debiana: a fresh buildd root, and sbuild with the tests and lintian"
    korzen "$wydanie_debiana" amd64 buildd "$praca/korzenie/$wydanie_debiana-buildd.tar" --skip=output/dev
    mkdir -p "$praca/$wydanie_debiana"
    (cd "$praca/$wydanie_debiana" && SBUILD_CONFIG="$praca/sbuild.conf" loguj "$logi/$wydanie_debiana-sbuild.log" \
        sbuild --dist="$wydanie_debiana" --chroot="$praca/korzenie/$wydanie_debiana-buildd.tar" --nolog \
        "$pakiety/${nazwa}_$wersja_debiana.dsc")
    sed -n '/^Running lintian\.\.\./,/^I: Lintian run was successful/p' "$logi/$wydanie_debiana-sbuild.log" |
        grep -E '^[EWIPNOX]: ' || true
    grep -E '^[0-9]+% tests passed' "$logi/$wydanie_debiana-sbuild.log"
    dpkg-deb --field "$praca/$wydanie_debiana/${nazwa}_${wersja_debiana}_amd64.deb" Version Architecture Depends
done

# binfmt_misc runs the ARM programs through qemu for the live games.
binfmt_wlacz
for arch in arm64 armhf; do
    krok "Cross build for $arch, every test under qemu"
    mkdir -p "$praca/$arch"
    drzewo=$praca/$arch/$nazwa-$wersja
    cp -a "$pakiety/$nazwa-$wersja" "$drzewo"
    triplet=$(dpkg-architecture -a "$arch" -q DEB_HOST_GNU_TYPE 2>/dev/null)
    (cd "$drzewo" && loguj "$logi/$arch-krzyzowa.log" env CC="$triplet-gcc" CXX="$triplet-g++" \
        DEB_BUILD_OPTIONS=crossbuildcanrunhostbinaries dpkg-buildpackage -a "$arch" -Pcross -us -uc -b)
    rm -rf "$drzewo"
    grep -E '^[0-9]+% tests passed' "$logi/$arch-krzyzowa.log"
    dpkg-deb --field "$praca/$arch/${nazwa}_${wersja_debiana}_$arch.deb" Version Architecture Depends
done
