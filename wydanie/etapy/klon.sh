#!/usr/bin/env bash
# The release's first stage: the commit checked out, cloned into WORK, and
# the manifest every later stage reads (wspolne.sh says what it holds):
#
#   wydanie/etapy/klon.sh WORK
#
# WORK is emptied first, but for the Debian roots (korzenie/) of a run less
# than a day ago, which are read only: a root older than that is made again,
# with the updates its release has had since. In WORK: klon/kwadrat11/, the
# clone, in which every artifact is made; manifest. It stops before anything
# is made if the checkout has changes not committed, or if debian/changelog
# names another upstream version than project(). The key and the
# code-signing certificate are the release's (KWADRAT11_KLUCZ,
# KWADRAT11_AUTHENTICODE).
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 1)) || { echo "usage: $0 WORK" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj git:git dpkg-parsechangelog:dpkg-dev gpg:gnupg openssl:openssl
wymagania_sprawdzone
wymagaj_klucza
wymagaj_authenticode

zrodla=$(dirname "$wydanie")
praca=$(realpath -m "$1")
wymagaj_zatwierdzonych "$zrodla"

if [[ -d $praca/korzenie ]]; then
    find "$praca/korzenie" -maxdepth 1 -type f -mmin +1440 -delete
    find "$praca" -mindepth 1 -maxdepth 1 ! -name korzenie -exec rm -rf --one-file-system {} +
else
    rm -rf --one-file-system "$praca"
fi
mkdir -p "$praca/logi"

krok "The commit, cloned"
klon=$praca/klon/kwadrat11
git clone --quiet "$zrodla" "$klon"
commit=$(git -C "$klon" rev-parse --verify HEAD)
# project()'s version: the line after project(kwadrat11 in CMakeLists.txt.
wersja=$(awk '/^project\(kwadrat11/ { w = 1; next } w && $1 == "VERSION" { print $2; exit }' "$klon/CMakeLists.txt")
[[ $wersja =~ ^[0-9]+(\.[0-9]+)*$ ]] || blad "CMakeLists.txt's project() gives no version this script can read"
wersja_debiana=$(dpkg-parsechangelog -l "$klon/debian/changelog" -S Version)
if [[ ${wersja_debiana%-*} != "$wersja" ]]; then
    blad "debian/changelog is of version $wersja_debiana, but project() says $wersja:" \
        "make the changelog's upstream version project()'s"
fi

cat >"$praca/manifest" <<KONIEC
# The release: written by wydanie/etapy/klon.sh, completed by each stage.
commit $commit
wersja $wersja
wersja_debiana $wersja_debiana
data $(git -C "$klon" log -1 --format=%ct)
klucz $(odcisk_klucza)
authenticode $(odcisk_authenticode)
KONIEC
cat "$praca/manifest"
