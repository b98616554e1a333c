#!/usr/bin/env bash
# Publishes Debian packages into the release's APT repository and signs it:
# reprepro, with its own state in STATE (not published), writes the
# repository into FOLDER, its Release dated DATE (seconds since 1970) so that
# one release gives the same bytes each time; then the Release is signed with
# KEY, as InRelease and Release.gpg, at the real time (a key is not valid
# before it was made). A package of a higher version replaces the one before.
#
#   wydanie/repozytorium.sh STATE FOLDER DATE KEY PACKAGE.deb...
set -euo pipefail

stan=$1 folder=$2 data=$3 klucz=$4
shift 4
mkdir -p "$stan/conf"
cat >"$stan/conf/distributions" <<KONIEC
Origin: kwadrat11
Label: kwadrat11
Suite: stable
Codename: stable
Architectures: amd64 arm64 armhf
Components: main
Description: Kwadrat 11, a number puzzle
KONIEC
# reprepro's clock stands still at DATE (faketime's absolute form, in UTC):
# one that only started there would move on while reprepro works, and on a
# busy machine date the Release a second later.
chwila=$(TZ=UTC date -d "@$data" '+%Y-%m-%d %H:%M:%S')
for deb in "$@"; do
    TZ=UTC faketime -f "$chwila" reprepro --silent -b "$stan" --outdir "$folder" includedeb stable "$deb"
done
wydanie="$folder/dists/stable"
gpg --batch --yes --local-user "$klucz" --clearsign -o "$wydanie/InRelease" "$wydanie/Release"
gpg --batch --yes --local-user "$klucz" --armor --detach-sign -o "$wydanie/Release.gpg" "$wydanie/Release"
