#!/usr/bin/env bash
# A cross-built ARM package that wydanie/etapy/pakiety.sh made, checked:
#
#   wydanie/kontrole/krzyzowe.sh WORK arm64|armhf
#
# its build ran every test under qemu, the live games too; lintian (no error,
# no warning); its hardening (utwardzenie.sh); and the package installed with
# apt in a minimal root of its architecture of Debian 12 and of 13, where it
# plays every transcript byte for byte. As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/binfmt.sh
source "$wydanie/lib/binfmt.sh"
[[ $# == 2 && $2 =~ ^(arm64|armhf)$ ]] || { echo "usage: $0 WORK arm64|armhf" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj_korzeni
wymagaj lintian:lintian
wymagania_sprawdzone

praca=$(realpath "$1")
arch=$2
logi=$praca/logi
wersja_debiana=$(wersja_debiana "$praca")
deb=$(artefakt "$praca" "$arch/kwadrat11_${wersja_debiana}_$arch.deb")
log=$logi/$arch-krzyzowa.log

krok "Cross build for $arch: every test ran, the live games too"
grep -E '^[0-9]+% tests passed' "$log" || blad "$log shows no tests"
if grep -E 'test_na_zywo .*(Skipped|Not Run)' "$log"; then
    blad "the live games were not played under qemu ($log)"
fi

krok "Cross build for $arch: lintian, blhc and hardening-check"
# As in the build's own lintian (lib/budowanie.sh): one source package is
# built for two releases, and sbuild labels each build with its release.
tlumione=distribution-and-changes-mismatch
lintian_tlumione_tu=$(lintian_tlumione)
tlumione+=${lintian_tlumione_tu:+,$lintian_tlumione_tu}
lintian --fail-on error,warning --display-level '>=pedantic' --display-experimental --suppress-tags "$tlumione" \
    "$praca/$arch/kwadrat11_${wersja_debiana}_$arch.changes"
"$wydanie/kontrole/utwardzenie.sh" "$arch" "$log" "$deb"

binfmt_wlacz
klon=$praca/klon/kwadrat11
# zagraj_w_korzeniu RELEASE: the package installed with apt in a copy of a
# minimal root of RELEASE kept in WORK, where every transcript is played.
# (In the hooks the root is "$1".)
# shellcheck disable=SC2016
zagraj_w_korzeniu() {
    local zachowany
    zachowany=$(minimalny "$praca" "$1" "$arch")
    w_kopii "$zachowany" "$logi/$arch-$1-korzen.log" \
        'mkdir -p "$1/tmp/zrodla"' \
        "copy-in $deb /tmp" \
        "copy-in $klon/tests $klon/debian /tmp/zrodla" \
        "chroot \"\$1\" apt-get install -y -q /tmp/$(basename "$deb")" \
        'chroot "$1" dpkg-query -W -f="\${Package} \${Version} \${Architecture}\n" kwadrat11' \
        'chroot "$1" sh -c "cd /tmp/zrodla && debian/tests/transkrypty"'
}
krok "The $arch package installed and played in minimal $arch roots of Debian 12 and 13, side by side"
for wydanie_debiana in bookworm trixie; do
    obok_siebie "the $wydanie_debiana $arch root" "$logi/$arch-$wydanie_debiana-korzen-etap.log" \
        zagraj_w_korzeniu "$wydanie_debiana"
done
obok_siebie_czekaj
for wydanie_debiana in bookworm trixie; do
    krok "The $arch package installed and played in a minimal $arch root of Debian $wydanie_debiana"
    cat "$logi/$arch-$wydanie_debiana-korzen-etap.log"
    grep -E "^kwadrat11 " "$logi/$arch-$wydanie_debiana-korzen.log"
    echo "$(grep -c ': ok$' "$logi/$arch-$wydanie_debiana-korzen.log") games played, each byte for byte as expected"
done
