#!/usr/bin/env bash
# The artifacts CMake makes, in the checkout's build/: the hardened build and
# the source tarball (dist), the Windows zip (windows) and installer (msi),
# and the game in the browser (web), each workflow with its tests. The Windows
# program and installer are signed with the certificate that
# KWADRAT11_AUTHENTICODE names (windows/podpis.cmake).
#
#   wydanie/etapy/artefakty.sh
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 0)) || { echo "usage: $0" >&2; exit 2; }
wlasne_procesy "$@"

wymagaj cmake:cmake x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64 wine:wine wixl:wixl msibuild:msitools \
    faketime:faketime node:nodejs npm:npm clang:clang osslsigncode:osslsigncode openssl:openssl
wymagania_sprawdzone
wymagaj_authenticode
cd "$(dirname "$wydanie")"

krok "The hardened build and the source tarball"
cmake --workflow --preset dist
krok "The Windows zip and installer"
cmake --workflow --preset windows
cmake --build --preset windows --target msi
krok "The game in the browser"
cmake --workflow --preset web
