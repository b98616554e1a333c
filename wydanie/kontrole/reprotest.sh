#!/usr/bin/env bash
# The Debian package built twice by reprotest, under varied time, locale,
# time zone, umask, file order, build path, kernel, host name and
# environment, and compared:
#
#   wydanie/kontrole/reprotest.sh WORK
#
# (reprotest's user_group variation needs sudo and a second user, and is
# left out.) Its log in WORK/logi/.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj reprotest:reprotest faketime:faketime disorderfs:disorderfs
wymagania_sprawdzone

praca=$(realpath "$1")
wersja_debiana=$(wersja_debiana "$praca")

krok "reprotest: built twice under varied conditions, compared"
rm -rf "$praca/reprotest"
# The manual page test runs man, whose seccomp filter faketime trips.
(cd "$praca" && loguj "$praca/logi/reprotest.log" env MAN_DISABLE_SECCOMP=1 reprotest --min-cpus=2 \
    --vary=+all,-user_group,domain_host.use_sudo=0 --store-dir="$praca/reprotest" \
    "$(artefakt "$praca" "pakiety/kwadrat11_$wersja_debiana.dsc")" -- null)
tail -n 3 "$praca/logi/reprotest.log"
