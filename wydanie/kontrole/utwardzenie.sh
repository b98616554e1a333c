#!/usr/bin/env bash
# The hardening of one Debian package, from its build log and the package:
# blhc finds every hardening flag of dpkg-buildflags in every compile and
# link; every compile also has each flag that cmake/utwardzenie.txt names
# for ARCH (blhc knows none of them); and hardening-check finds the
# protections in the packaged game, less the checks that table says cannot
# pass on ARCH.
#
#   wydanie/kontrole/utwardzenie.sh ARCH BUILD.log PACKAGE.deb
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 3)) || { echo "usage: $0 ARCH BUILD.log PACKAGE.deb" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj blhc:blhc hardening-check:devscripts dpkg-deb:dpkg
wymagania_sprawdzone
arch=$1 log=$2 deb=$3
tabela=$(dirname "$wydanie")/cmake/utwardzenie.txt

# tabela KIND: the values of ARCH's KIND lines.
tabela() {
    awk -v arch="$arch" -v co="$1" '!/^#/ && ($1 == "*" || $1 == arch) && $2 == co { $1 = $2 = ""; print }' "$tabela" |
        tr -s ' ' '\n' | grep -v '^$' || true
}

# blhc as Debian's build daemons run it: it reads from an sbuild log the
# dpkg-dev that made the build, and asks only for the flags that version
# gives (Debian 13's blhc asks a Debian 12 build for -fcf-protection
# otherwise). It then reports in tags and ends with 0 whatever it finds: a
# warning tag is a fault, shown with the lines blhc names without that mode
# (which may also name a flag the build's dpkg-dev did not give).
tags=$(blhc --buildd "$log") || blad "blhc failed on $log"
if grep -E '^W-' <<<"$tags"; then
    blhc "$log" || true
    blad "blhc found a compile or link without a hardening flag in $log"
fi
echo "blhc: every flag of dpkg-buildflags in every compile and link"
kompilacje=$(grep -cE -- ' -c [^ ]+\.(cpp|cc)$' "$log" || true)
((kompilacje > 0)) || blad "no compile in $log"
while read -r flaga; do
    bez=$(grep -E -- ' -c [^ ]+\.(cpp|cc)$' "$log" | grep -cvF -- " $flaga " || true)
    ((bez == 0)) || blad "$bez of $kompilacje compiles without $flaga in $log"
    echo "$flaga: in all $kompilacje compiles"
done < <(tabela cppflags; tabela cxxflags)

zawartosc=$(mktemp -d)
po_wyjsciu rm -rf "$zawartosc"
dpkg-deb -x "$deb" "$zawartosc"
# Only the options this hardening-check knows (cmake/utwardzenie.txt).
pomoc=$(hardening-check --help 2>&1 || true)
opcje=()
while read -r opcja; do
    [[ $pomoc != *"$opcja"* ]] || opcje+=("$opcja")
done < <(tabela hardening-check)
hardening-check "${opcje[@]}" "$zawartosc/usr/games/kwadrat11" || blad "hardening-check ${opcje[*]} failed for $deb"
