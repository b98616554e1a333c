#!/bin/sh
# Ends the wine server of prefix PREFIX, if one runs, and removes the folder
# it made for its socket. Debian's wine makes that folder in TMPDIR, or in
# /tmp when TMPDIR is not set, and never removes it; wine runs here without
# TMPDIR (CMakeLists.txt beside this says why), so the folder is in /tmp.
# Upstream's wine uses /tmp/.wine-UID.
#
#   windows/wine_sprzatanie.sh [WINESERVER] PREFIX
set -eu
case $# in
    1) wineserver=wineserver ;;
    2) wineserver=$1; shift ;;
    *) echo "usage: $0 [WINESERVER] PREFIX" >&2; exit 2 ;;
esac
[ -d "$1" ] || exit 0
if command -v "$wineserver" >/dev/null; then
    WINEPREFIX=$1 env -u TMPDIR "$wineserver" -k 2>/dev/null || true
    WINEPREFIX=$1 env -u TMPDIR "$wineserver" -w 2>/dev/null || true
fi
# The server's folder is named after the prefix's device and inode, in hex.
serwer=server-$(stat -c %D "$1")-$(printf %x "$(stat -c %i "$1")")
for katalog in /tmp/wine-* "/tmp/.wine-$(id -u)"; do
    if [ -d "$katalog/$serwer" ]; then
        rm -rf "${katalog:?}/${serwer:?}"
        rmdir "$katalog" 2>/dev/null || true
    fi
done
