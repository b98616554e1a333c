#!/usr/bin/env bash
# The source tarball and the Debian packages the release ships, from a clone
# of the commit checked out:
#
#   wydanie/etapy/pakiety.sh WORK
#
# In WORK (emptied first, its roots of the last day kept): klon/, the clone; zrodla/, the source tarball
# (cpack, git archive); pakiety/, the Debian source package, whose orig
# tarball is that tarball; bookworm/ and trixie/, the amd64 package built by
# sbuild in unshare mode in a fresh root of each release, with every test and
# that release's lintian (no error, no warning); arm64/ and armhf/, the cross
# builds by dpkg-buildpackage -a in a fresh bookworm root, every test run
# under qemu (lib/budowanie.sh builds them all); korzenie/, the roots; logi/,
# every log. It stops, before building, if debian/changelog
# names another upstream version than project(). As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/binfmt.sh
source "$wydanie/lib/binfmt.sh"
# shellcheck source=wydanie/lib/budowanie.sh
source "$wydanie/lib/budowanie.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"

zrodla=$(dirname "$wydanie")
praca=$(realpath -m "$1")
wymagaj_korzeni
wymagaj_budowania
wymagaj git:git cmake:cmake cpack:cmake dpkg-buildpackage:dpkg-dev dpkg-source:dpkg-dev dh:debhelper
wymagania_sprawdzone
nazwa=kwadrat11

# WORK is emptied, but for the Debian roots (korzenie/) of a run less than a
# day ago, which are read only: a root older than that is made again, with
# the updates its release has had since.
if [[ -d $praca/korzenie ]]; then
    find "$praca/korzenie" -maxdepth 1 -type f -mmin +1440 -delete
    find "$praca" -mindepth 1 -maxdepth 1 ! -name korzenie -exec rm -rf --one-file-system {} +
else
    rm -rf --one-file-system "$praca"
fi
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
# cpack reads its presets, and through them the build, from where it runs:
# the clone's, not the checkout's.
(cd "$klon" && loguj "$logi/zrodla-cpack.log" cpack --preset dist-zrodla -B "$praca/zrodla")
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

for wydanie_debiana in bookworm trixie; do
    krok "Debian $wydanie_debiana: a fresh buildd root, and sbuild with the tests and lintian"
    zbuduj_deb "$wydanie_debiana" amd64 "$pakiety/${nazwa}_$wersja_debiana.dsc" "$praca/$wydanie_debiana" \
        "$logi/$wydanie_debiana-sbuild.log"
    sed -n '/^Running lintian\.\.\./,/^I: Lintian run was successful/p' "$logi/$wydanie_debiana-sbuild.log" |
        grep -E '^[EWIPNOX]: ' || true
    grep -E '^[0-9]+% tests passed' "$logi/$wydanie_debiana-sbuild.log"
    dpkg-deb --field "$praca/$wydanie_debiana/${nazwa}_${wersja_debiana}_amd64.deb" Version Architecture Depends
done

# binfmt_misc runs the ARM programs through qemu for the live games.
binfmt_wlacz
for arch in arm64 armhf; do
    krok "Cross build for $arch in a fresh bookworm root, every test under qemu"
    zbuduj_deb bookworm "$arch" "$pakiety/${nazwa}_$wersja_debiana.dsc" "$praca/$arch" "$logi/$arch-krzyzowa.log"
    grep -E '^[0-9]+% tests passed' "$logi/$arch-krzyzowa.log"
    dpkg-deb --field "$praca/$arch/${nazwa}_${wersja_debiana}_$arch.deb" Version Architecture Depends
done
