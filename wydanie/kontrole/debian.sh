#!/usr/bin/env bash
# The amd64 package that wydanie/etapy/pakiety.sh built for one Debian
# release, checked by Debian's tools:
#
#   wydanie/kontrole/debian.sh WORK bookworm|trixie
#
# its hardening (utwardzenie.sh: blhc, the table's flags, hardening-check);
# autopkgtest in unshare mode, which plays every transcript with the
# installed game; and piuparts in a fresh minimal root: install and purge,
# and upgrade from a previous version of the package (the same sources, a
# lower Debian revision), built here in a fresh root of that release. Logs
# in WORK/logi/. As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/budowanie.sh
source "$wydanie/lib/budowanie.sh"
[[ $# == 2 && $2 =~ ^(bookworm|trixie)$ ]] || { echo "usage: $0 WORK bookworm|trixie" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj_korzeni
wymagaj_budowania
wymagaj autopkgtest:autopkgtest piuparts:piuparts dpkg-source:dpkg-dev dpkg-parsechangelog:dpkg-dev dpkg-scanpackages:dpkg-dev
wymagania_sprawdzone

praca=$(realpath "$1")
wydanie_debiana=$2
logi=$praca/logi
nazwa=kwadrat11
wersja=$(wersja "$praca")
wersja_debiana=$(wersja_debiana "$praca")
deb=$(artefakt "$praca" "$wydanie_debiana/${nazwa}_${wersja_debiana}_amd64.deb")
dsc=$(artefakt "$praca" "pakiety/${nazwa}_$wersja_debiana.dsc")

krok "Debian $wydanie_debiana: blhc and hardening-check"
"$wydanie/kontrole/utwardzenie.sh" amd64 "$logi/$wydanie_debiana-sbuild.log" "$deb"

krok "Debian $wydanie_debiana: autopkgtest"
loguj "$logi/$wydanie_debiana-autopkgtest.log" autopkgtest -U --no-built-binaries "$dsc" "$deb" \
    -- unshare --release "$wydanie_debiana" --tarball "$praca/korzenie/$wydanie_debiana-buildd.tar"
grep -aE '^transkrypty +' "$logi/$wydanie_debiana-autopkgtest.log"

# The previous version for the upgrade, in a local repository: built in this
# release's own root, as the release's package is (a build made on the
# machine needs the machine's C++ library, which Debian 12 lacks on a Debian
# 13 machine).
krok "Debian $wydanie_debiana: the previous version, $wersja-0, for the upgrade"
zbuduj_rewizje "$wydanie_debiana" "$praca" 0
poprzednia=$praca/$wydanie_debiana-$wersja-0
ls "$poprzednia"

krok "Debian $wydanie_debiana: piuparts, install and purge, and upgrade from $wersja-0"
minbase=$(minimalny "$praca" "$wydanie_debiana" amd64)
# Debian 13's debconf leaves its own scratch folder in any root where apt has
# installed something; Debian 12's piuparts does not know it.
loguj "$logi/$wydanie_debiana-piuparts.log" piuparts --distribution="$wydanie_debiana" --mirror="$lustro" \
    --basetgz="$minbase" --ignore=/var/cache/debconf/tmp.ci/ \
    --bindmount="$poprzednia" --extra-repo="deb [trusted=yes] file://$poprzednia ./" "$deb"
grep -E "PASS|FAIL|upgrade" "$logi/$wydanie_debiana-piuparts.log" | tail -n 5
