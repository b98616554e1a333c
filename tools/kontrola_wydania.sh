#!/usr/bin/env bash
# The release's own checks, with Debian's tools, from the commit checked out:
#
#   tools/kontrola_wydania.sh [FOLDER]
#
#  1. the source tarball (cpack, git archive), made twice from two clones and
#     compared byte for byte, then unpacked, built and tested as make
#     distcheck would; the Windows zip, made twice the same way;
#  2. the Debian source package, whose orig tarball is that tarball; the
#     release stops if debian/changelog names another upstream version than
#     project(), and a build whose changelog is changed so must stop too;
#  3. for Debian 12 (bookworm) and 13 (trixie), each in a fresh root made
#     here: sbuild in unshare mode with the tests, lintian of that release
#     (no error, no warning), blhc on the build log, hardening-check on the
#     game, autopkgtest (unshare), and piuparts: install and purge, and
#     upgrade from a previous version of the package that this script makes;
#  4. reprotest: the package built twice under varied time, locale, umask,
#     file order, path and the rest, and compared;
#  5. cross builds for arm64 and armhf with dpkg-buildpackage -a, every test
#     run under qemu (the live games too), lintian, blhc and hardening-check;
#     then each ARM package installed and played in a minimal root of its
#     architecture, of both releases.
#
# Whatever fails stops the script with its log. The packages and logs are kept
# in FOLDER (default build/kontrola/, emptied first). As root, on a Debian
# machine with the packages that the README's Making a release names, and
# Debian's archive: the one this system's apt takes bookworm from, or MIRROR.
set -euo pipefail

zrodla=$(cd "$(dirname "$0")/.." && pwd)
katalog=$(realpath -m "${1:-$zrodla/build/kontrola}")
wydania=(bookworm trixie)
architektury_arm=(arm64 armhf)
nazwa=kwadrat11

if ((EUID != 0)); then
    echo "$0: run as root (sbuild's unshare mode, piuparts and the ARM roots need it)" >&2
    exit 2
fi
brakujace=()
for program in git cmake cpack dpkg-buildpackage dpkg-source sbuild mmdebstrap autopkgtest piuparts \
    reprotest blhc lintian hardening-check qemu-aarch64-static qemu-arm-static faketime disorderfs \
    aarch64-linux-gnu-g++ arm-linux-gnueabihf-g++ newuidmap dh x86_64-w64-mingw32-g++-posix; do
    command -v "$program" >/dev/null || brakujace+=("$program")
done
if ((${#brakujace[@]} > 0)); then
    echo "$0: missing: ${brakujace[*]} (install the packages under Making a release in the README)" >&2
    exit 2
fi
# shellcheck source=tools/lustro.sh
source "$zrodla/tools/lustro.sh"
wymagaj_lustra

krok() { printf '\n=== %s ===\n' "$*"; }

# utwardzenie ARCH LOG DEB: blhc finds every hardening flag in every compile
# and link of the build log; each compile also has the architecture's
# control-flow protection (CET on amd64, BTI and PAC on arm64; armhf has
# none), which blhc does not know; and hardening-check finds the protections
# in the packaged game. Two of its checks are left out where they cannot
# pass: control-flow protection, which a program has only when every object
# linked into it has it, and the C library's own start files (Scrt1.o) are
# built without it in Debian 12 and 13; and on armhf fortify, because the
# compiler clears the board with a call to memset that no source makes and
# fortify cannot check.
utwardzenie() {
    local arch=$1 log=$2 deb=$3 flaga="" opcje=(--nocfprotection)
    blhc "$log"
    case $arch in
        amd64) flaga=-fcf-protection=full ;;
        arm64) flaga=-mbranch-protection=standard ;;
        armhf) opcje+=(--nofortify) ;;
    esac
    if [[ -n $flaga ]]; then
        local kompilacje bez
        kompilacje=$(grep -cE -- ' -c [^ ]+\.(cpp|cc)$' "$log")
        bez=$(grep -E -- ' -c [^ ]+\.(cpp|cc)$' "$log" | grep -cvF -- " $flaga " || true)
        echo "$flaga: in $((kompilacje - bez)) of $kompilacje compiles"
        ((kompilacje > 0 && bez == 0)) || { echo "$0: compiles without $flaga in $log" >&2; exit 1; }
    fi
    local zawartosc
    zawartosc=$(mktemp -d)
    dpkg-deb -x "$deb" "$zawartosc"
    hardening-check "${opcje[@]}" "$zawartosc/usr/games/$nazwa"
    rm -rf "$zawartosc"
}
# loguj LOG COMMAND...: runs COMMAND with its output in LOG; on failure shows
# the end of LOG and stops.
loguj() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 80 "$log"
        echo "$0: failed: $* (whole log: $log)" >&2
        exit 1
    fi
}

# binfmt_misc runs the ARM programs through qemu for the cross builds' live
# games and the ARM roots; what this script adds it removes at the end.
# shellcheck source=tools/binfmt.sh
source "$zrodla/tools/binfmt.sh"
trap binfmt_wylacz EXIT

rm -rf --one-file-system "$katalog"
mkdir -p "$katalog"
logi="$katalog/logi"
mkdir -p "$logi"

krok "The commit, cloned"
git -C "$zrodla" rev-parse --verify HEAD
if [[ -n $(git -C "$zrodla" status --porcelain --untracked-files=no) ]]; then
    echo "(changes not committed are left out: the release is made from the commit)"
fi
klon="$katalog/klon/$nazwa"
git clone --quiet "$zrodla" "$klon"

krok "Source tarball: made, made again from another clone, compared, and its distcheck"
cmake -S "$klon" --preset dist -DBUILD_TESTING=OFF >"$logi/zrodla.log"
loguj "$logi/zrodla-cpack.log" cpack --preset dist-zrodla -B "$katalog/zrodla" -S "$klon"
loguj "$logi/powtarzalnosc.log" cmake -DZRODLA="$zrodla" -DKATALOG="$katalog/powtarzalnosc" \
    -DCPACK="$(command -v cpack)" "-DPRESETY=dist;windows" "-DPAKIETY=dist-zrodla;windows" \
    "-DWZORCE=*.tar.gz;*-win64.zip" -P "$zrodla/tools/powtarzalnosc.cmake"
tail -n 1 "$logi/powtarzalnosc.log"
tarball=$(find "$katalog/zrodla" -maxdepth 1 -name "$nazwa-*.tar.gz")
wersja=$(basename "$tarball" .tar.gz)
wersja=${wersja#"$nazwa"-}
loguj "$logi/distcheck.log" cmake -DCPACK="$(command -v cpack)" -DCTEST="$(command -v ctest)" \
    -DBUDOWA="$klon/build/dist" -DKATALOG="$katalog/distcheck" -DNAZWA="$nazwa-$wersja" \
    -P "$zrodla/zrodla/distcheck.cmake"
tail -n 1 "$logi/distcheck.log"

krok "The Debian source package"
wersja_debiana=$(dpkg-parsechangelog -l "$klon/debian/changelog" -S Version)
if [[ ${wersja_debiana%-*} != "$wersja" ]]; then
    echo "$0: debian/changelog is of version $wersja_debiana, but project() says $wersja:" \
        "make the changelog's upstream version project()'s" >&2
    exit 1
fi
pakiety="$katalog/pakiety"
mkdir -p "$pakiety"
cp "$tarball" "$pakiety/${nazwa}_$wersja.orig.tar.gz"
tar -xzf "$tarball" -C "$pakiety"
cp -a "$klon/debian" "$pakiety/$nazwa-$wersja/"
(cd "$pakiety" && loguj "$logi/dpkg-source.log" dpkg-source -b "$nazwa-$wersja")
dsc="$pakiety/${nazwa}_$wersja_debiana.dsc"
ls "$pakiety"

krok "A changelog of another version stops the build"
bledna="$katalog/bledna-wersja"
cp -a "$pakiety/$nazwa-$wersja" "$bledna"
sed -i "1s/($wersja_debiana)/(9.$wersja_debiana)/" "$bledna/debian/changelog"
if (cd "$bledna" && dpkg-buildpackage -us -uc -b -Pnocheck >"$logi/bledna-wersja.log" 2>&1); then
    echo "$0: a package of version 9.$wersja_debiana was built from project() $wersja" >&2
    exit 1
fi
grep -F "The package is of version 9.$wersja" "$logi/bledna-wersja.log"
rm -rf "$bledna"

# A previous version of the package, for piuparts' upgrade test: the same
# sources with a lower Debian revision, built here, in a local repository.
krok "The previous version, for the upgrade tests"
poprzednia="$katalog/poprzednia"
cp -a "$pakiety/$nazwa-$wersja" "$poprzednia-zrodla"
sed -i "1s/($wersja_debiana)/($wersja-0)/" "$poprzednia-zrodla/debian/changelog"
mkdir -p "$poprzednia"
(cd "$poprzednia-zrodla" && loguj "$logi/poprzednia.log" dpkg-buildpackage -us -uc -b -Pnocheck)
mv "$katalog/${nazwa}_$wersja-0_"*.deb "$poprzednia/"
rm -rf "$poprzednia-zrodla" "$katalog/${nazwa}"*"_$wersja-0_"*
(cd "$poprzednia" && dpkg-scanpackages . >Packages 2>/dev/null)
ls "$poprzednia"

# sbuild in unshare mode maps root's subordinate ids into the build's root.
if ! grep -q '^root:' /etc/subuid || ! grep -q '^root:' /etc/subgid; then
    echo "Giving root a subordinate id range (/etc/subuid, /etc/subgid) for sbuild's unshare mode"
    usermod --add-subuids 1000000-1065535 --add-subgids 1000000-1065535 root
fi
cat >"$katalog/sbuild.conf" <<'KONFIGURACJA'
$chroot_mode = 'unshare';
$run_lintian = 1;
$lintian_require_success = 1;
# One source package is built for two releases: its changelog names
# unstable, as Debian's do, and sbuild labels each build with its release.
$lintian_opts = ['--fail-on', 'error,warning', '--display-level', '>=pedantic',
    '--suppress-tags', 'distribution-and-changes-mismatch'];
$run_autopkgtest = 0;
$run_piuparts = 0;
$build_arch_all = 0;
$build_source = 0;
1;
KONFIGURACJA

for wydanie in "${wydania[@]}"; do
    krok "Debian $wydanie: fresh roots (buildd for sbuild and autopkgtest, minbase for piuparts)"
    korzenie="$katalog/korzenie"
    mkdir -p "$korzenie"
    loguj "$logi/$wydanie-buildd.log" mmdebstrap --variant=buildd --skip=output/dev \
        "$wydanie" "$korzenie/$wydanie-buildd.tar" "deb $lustro $wydanie main"
    loguj "$logi/$wydanie-minbase.log" mmdebstrap --variant=minbase \
        "$wydanie" "$korzenie/$wydanie-minbase.tar.gz" "deb $lustro $wydanie main"
    du -h "$korzenie/$wydanie-"*

    krok "Debian $wydanie: sbuild, with the tests, and lintian"
    wynik="$katalog/$wydanie"
    mkdir -p "$wynik"
    (cd "$wynik" && SBUILD_CONFIG="$katalog/sbuild.conf" loguj "$logi/$wydanie-sbuild.log" \
        sbuild --dist="$wydanie" --chroot="$korzenie/$wydanie-buildd.tar" --nolog "$dsc")
    sed -n '/^Running lintian\.\.\./,/^I: Lintian run was successful/p' "$logi/$wydanie-sbuild.log" |
        grep -E '^[EWIPNOX]: ' || true
    grep -E '^[0-9]+% tests passed' "$logi/$wydanie-sbuild.log"
    deb=$(find "$wynik" -name "${nazwa}_${wersja_debiana}_amd64.deb")
    dpkg-deb --field "$deb" Version Architecture Depends Installed-Size

    krok "Debian $wydanie: blhc and hardening-check"
    utwardzenie amd64 "$logi/$wydanie-sbuild.log" "$deb"

    krok "Debian $wydanie: autopkgtest"
    loguj "$logi/$wydanie-autopkgtest.log" autopkgtest -U --no-built-binaries "$dsc" "$deb" \
        -- unshare --release "$wydanie" --tarball "$korzenie/$wydanie-buildd.tar"
    grep -aE '^transkrypty +' "$logi/$wydanie-autopkgtest.log"

    # Debian 13's debconf leaves its own scratch folder in any root where
    # apt has installed something; Debian 12's piuparts does not know it.
    krok "Debian $wydanie: piuparts, install and purge, and upgrade from $wersja-0"
    loguj "$logi/$wydanie-piuparts.log" piuparts --distribution="$wydanie" --mirror="$lustro" \
        --basetgz="$korzenie/$wydanie-minbase.tar.gz" --ignore=/var/cache/debconf/tmp.ci/ \
        --bindmount="$poprzednia" --extra-repo="deb [trusted=yes] file://$poprzednia ./" \
        "$deb"
    grep -E "PASS|FAIL|upgrade" "$logi/$wydanie-piuparts.log" | tail -n 5
done

krok "reprotest: built twice under varied conditions, compared"
(cd "$katalog" && loguj "$logi/reprotest.log" env MAN_DISABLE_SECCOMP=1 reprotest --min-cpus=2 \
    --vary=+all,-user_group,domain_host.use_sudo=0 --store-dir="$katalog/reprotest" "$dsc" -- null)
tail -n 3 "$logi/reprotest.log"

binfmt_wlacz

for arch in "${architektury_arm[@]}"; do
    krok "Cross build for $arch, tests under qemu"
    wynik="$katalog/$arch"
    mkdir -p "$wynik"
    drzewo="$wynik/$nazwa-$wersja"
    cp -a "$pakiety/$nazwa-$wersja" "$drzewo"
    triplet=$(dpkg-architecture -a "$arch" -q DEB_HOST_GNU_TYPE 2>/dev/null)
    (cd "$drzewo" && loguj "$logi/$arch-krzyzowa.log" env CC="$triplet-gcc" CXX="$triplet-g++" \
        DEB_BUILD_OPTIONS=crossbuildcanrunhostbinaries dpkg-buildpackage -a "$arch" -Pcross -us -uc -b)
    grep -E '^[0-9]+% tests passed' "$logi/$arch-krzyzowa.log"
    if grep -E 'test_na_zywo .*(Skipped|Not Run)' "$logi/$arch-krzyzowa.log"; then
        echo "$0: the live games were not played under qemu" >&2
        exit 1
    fi
    rm -rf "$drzewo"
    deb="$wynik/${nazwa}_${wersja_debiana}_$arch.deb"
    dpkg-deb --field "$deb" Version Architecture Depends Installed-Size

    krok "Cross build for $arch: lintian, blhc and hardening-check"
    lintian --fail-on error,warning --display-level '>=pedantic' "$wynik/${nazwa}_${wersja_debiana}_$arch.changes"
    utwardzenie "$arch" "$logi/$arch-krzyzowa.log" "$deb"

    for wydanie in "${wydania[@]}"; do
        krok "The $arch package installed and played in a minimal $arch root of Debian $wydanie"
        loguj "$logi/$arch-$wydanie-korzen.log" mmdebstrap --variant=minbase --arch="$arch" \
            --customize-hook='mkdir -p "$1/tmp/zrodla"' --customize-hook="copy-in $deb /tmp" \
            --customize-hook="copy-in $pakiety/$nazwa-$wersja/tests $pakiety/$nazwa-$wersja/debian /tmp/zrodla" \
            --customize-hook='chroot "$1" apt-get install -y -q /tmp/'"$(basename "$deb")" \
            --customize-hook='chroot "$1" dpkg-query -W -f="\${Package} \${Version} \${Architecture}\n" kwadrat11' \
            --customize-hook='chroot "$1" sh -c "cd /tmp/zrodla && debian/tests/transkrypty"' \
            "$wydanie" /dev/null "deb $lustro $wydanie main"
        grep -E "^kwadrat11 " "$logi/$arch-$wydanie-korzen.log"
        echo "$(grep -c ': ok$' "$logi/$arch-$wydanie-korzen.log") games played, each byte for byte as expected"
    done
done

krok "Every release check passed"
find "$katalog" -maxdepth 2 -name '*.deb' -o -maxdepth 2 -name '*.dsc' -o -maxdepth 2 -name '*.orig.tar.gz' |
    sed "s|^$katalog/||" | sort
