#!/usr/bin/env bash
# The Debian packages the release ships, from the source tarball that
# etapy/artefakty.sh made of the release's commit:
#
#   wydanie/etapy/pakiety.sh WORK
#
# In WORK: pakiety/, the Debian source package, whose orig tarball is that
# tarball and whose debian/ is the clone's; bookworm/ and trixie/, the amd64
# package built by sbuild in unshare mode in a fresh root of each release,
# with every test and that release's lintian (no error, no warning); arm64/
# and armhf/, sbuild's cross builds (--host) in a fresh bookworm root, every
# test run under qemu, with lintian (lib/budowanie.sh builds them all);
# korzenie/, the roots, kept for a day; logi/, every log. Each package, its
# .buildinfo and the source package are entered in WORK/manifest. As root.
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

praca=$(realpath "$1")
wymagaj_korzeni
wymagaj_budowania
wymagaj dpkg-buildpackage:dpkg-dev dpkg-source:dpkg-dev dh:debhelper
wymagania_sprawdzone
nazwa=kwadrat11

logi=$praca/logi
mkdir -p "$logi"
wersja=$(wersja "$praca")
wersja_debiana=$(wersja_debiana "$praca")
klon=$praca/klon/$nazwa
tarball=$(artefakt "$praca" "zrodla/$nazwa-$wersja.tar.gz")

krok "The Debian source package"
pakiety=$praca/pakiety
rm -rf "$pakiety"
mkdir -p "$pakiety"
cp "$tarball" "$pakiety/${nazwa}_$wersja.orig.tar.gz"
tar -xzf "$tarball" -C "$pakiety"
cp -a "$klon/debian" "$pakiety/$nazwa-$wersja/"
(cd "$pakiety" && loguj "$logi/dpkg-source.log" dpkg-source -b "$nazwa-$wersja")
ls "$pakiety"
artefakty_do_manifestu "$praca" "pakiety/${nazwa}_$wersja_debiana.dsc" "pakiety/${nazwa}_$wersja_debiana.debian.tar.xz" \
    "pakiety/${nazwa}_$wersja.orig.tar.gz"

# Two builds at a time (each is mostly one busy process: a root unpacked, its
# packages installed, lintian), each with its output in its log; the first to
# fail stops the other. What they made is entered in the manifest afterwards,
# one at a time.
# zbuduj_obok_siebie RELEASE:ARCH...: the builds of each (bookworm:amd64,
# bookworm:armhf), side by side.
zbuduj_obok_siebie() {
    local budowa
    for budowa; do
        obok_siebie "the build for $budowa" "$logi/$(katalog "$budowa")-etap.log" \
            zbuduj_deb "${budowa%:*}" "${budowa#*:}" "$pakiety/${nazwa}_$wersja_debiana.dsc" "$praca/$(katalog "$budowa")" \
            "$(log_budowy "$budowa")"
    done
    obok_siebie_czekaj
}
# The folder of a build in WORK, and its log: the release's for amd64, the
# architecture's for a cross build.
katalog() {
    if [[ ${1#*:} == amd64 ]]; then echo "${1%:*}"; else echo "${1#*:}"; fi
}
log_budowy() {
    if [[ ${1#*:} == amd64 ]]; then echo "$logi/${1%:*}-sbuild.log"; else echo "$logi/${1#*:}-krzyzowa.log"; fi
}

krok "Debian 12 and 13: fresh buildd roots, and sbuild with the tests and lintian, side by side"
podrzedne_id
zbuduj_obok_siebie bookworm:amd64 trixie:amd64
for wydanie_debiana in bookworm trixie; do
    krok "Debian $wydanie_debiana: built by sbuild with the tests and lintian"
    sed -n '/^Running lintian\.\.\./,/^I: Lintian run was successful/p' "$logi/$wydanie_debiana-sbuild.log" |
        grep -E '^[EWIPNOX]: ' || true
    grep -E '^[0-9]+% tests passed' "$logi/$wydanie_debiana-sbuild.log"
    dpkg-deb --field "$praca/$wydanie_debiana/${nazwa}_${wersja_debiana}_amd64.deb" Version Architecture Depends
    artefakty_do_manifestu "$praca" "$wydanie_debiana/${nazwa}_${wersja_debiana}_amd64.deb" \
        "$wydanie_debiana/${nazwa}_${wersja_debiana}_amd64.buildinfo"
done

# binfmt_misc runs the ARM programs through qemu for the live games.
binfmt_wlacz
krok "Cross builds for arm64 and armhf in a fresh bookworm root, every test under qemu, side by side"
zbuduj_obok_siebie bookworm:arm64 bookworm:armhf
for arch in arm64 armhf; do
    krok "Cross build for $arch: every test under qemu"
    grep -E '^[0-9]+% tests passed' "$logi/$arch-krzyzowa.log"
    dpkg-deb --field "$praca/$arch/${nazwa}_${wersja_debiana}_$arch.deb" Version Architecture Depends
    artefakty_do_manifestu "$praca" "$arch/${nazwa}_${wersja_debiana}_$arch.deb" \
        "$arch/${nazwa}_${wersja_debiana}_$arch.buildinfo"
done
