# shellcheck shell=bash
# How a Debian package of the release is built, one way for the release and
# for its rebuild (etapy/pakiety.sh, etapy/przebudowa.sh). Sourced, not run,
# after wspolne.sh and korzenie.sh.
#
#   wymagaj_budowania       what the builds need, or the script stops
#   podrzedne_id            root's subordinate ids, given if it has none
#   zbuduj_deb RELEASE ARCH DSC TARGET LOG [SBUILD_OPTION...]
#       builds the source package DSC (its files beside it) for ARCH in a
#       fresh root of RELEASE, with every test, into TARGET (.deb, -dbgsym,
#       .buildinfo, .changes), its log in LOG: by sbuild in unshare mode, in
#       a fresh amd64 buildd root (kept as korzenie/RELEASE-buildd.tar beside
#       TARGET, reused), with lintian (no error, no warning), and any
#       SBUILD_OPTION given; arm64 and armhf by sbuild's cross build
#       (--host), with the release's cross toolchain, the tests under qemu
#       (binfmt_wlacz first).
#   zbuduj_rewizje RELEASE WORK REVISION
#       the release's package (WORK/pakiety/) with another Debian revision,
#       for the checks to upgrade from or to: built by zbuduj_deb for RELEASE
#       on amd64 into WORK/RELEASE-VERSION-REVISION/ with its Packages index
#       (kept, reused), its log in WORK/logi/. Without its tests, and without
#       lintian, which rightly calls a revision 0 an error.

wymagaj_budowania() {
    # Debian 13's sbuild only recommends iproute2, and fails the build
    # without it (it brings up the build's loopback with ip).
    wymagaj dpkg-architecture:dpkg-dev sbuild:sbuild newuidmap:uidmap ip:iproute2 lintian:lintian \
        qemu-aarch64-static:qemu-user-static
}

# The sbuild configuration of every amd64 build for RELEASE. Every tag of
# lintian, pedantic and experimental ones too, is shown; errors and warnings
# fail the build.
_konfiguracja_sbuild() {
    # One source package is built for two releases: its changelog names
    # unstable, as Debian's do, and sbuild labels each build with its
    # release. Debian 12's lintian is not asked what it cannot judge
    # (lintian_debiana_12, wspolne.sh): Debian 13's judges the package.
    local tagi=distribution-and-changes-mismatch
    # shellcheck disable=SC2154 # wspolne.sh's, sourced first
    [[ $1 != bookworm ]] || tagi+=,$lintian_debiana_12
    cat <<KONFIGURACJA
\$chroot_mode = 'unshare';
\$run_lintian = 1;
\$lintian_require_success = 1;
\$lintian_opts = ['--fail-on', 'error,warning', '--display-level', '>=pedantic', '--display-experimental',
    '--suppress-tags', '$tagi'];
\$run_autopkgtest = 0;
\$run_piuparts = 0;
\$build_arch_all = 0;
\$build_source = 0;
1;
KONFIGURACJA
}

# sbuild in unshare mode maps root's subordinate ids into the build's root:
# given once, before builds side by side.
podrzedne_id() {
    if ! grep -q '^root:' /etc/subuid || ! grep -q '^root:' /etc/subgid; then
        echo "Giving root a subordinate id range (/etc/subuid, /etc/subgid) for sbuild's unshare mode"
        usermod --add-subuids 1000000-1065535 --add-subgids 1000000-1065535 root
    fi
}

zbuduj_deb() {
    local wydanie=$1 arch=$2 dsc cel log krzyzowa=() srodowisko=()
    dsc=$(realpath "$3")
    cel=$(realpath -m "$4")
    log=$(realpath -m "$5")
    shift 5
    mkdir -p "$cel"
    if [[ $arch != amd64 ]]; then
        # sbuild leaves a cross build's tests out (the nocheck profile)
        # unless it is given the profiles itself; debhelper runs them only
        # where the build can run ARCH's programs, as qemu lets it.
        krzyzowa=(--host="$arch" --profiles=cross)
        srodowisko=(DEB_BUILD_OPTIONS=crossbuildcanrunhostbinaries)
    fi
    podrzedne_id
    local korzen_budowy
    korzen_budowy=$(dirname "$cel")/korzenie/$wydanie-buildd.tar
    korzen_zachowany "$wydanie" amd64 buildd "$korzen_budowy" --skip=output/dev
    _konfiguracja_sbuild "$wydanie" >"$cel/sbuild.conf"
    (cd "$cel" && SBUILD_CONFIG="$cel/sbuild.conf" loguj "$log" env "${srodowisko[@]}" \
        sbuild --dist="$wydanie" --chroot="$korzen_budowy" --nolog "${krzyzowa[@]}" "$@" "$dsc")
    rm -f "$cel/sbuild.conf"
}

zbuduj_rewizje() {
    local wydanie=$1 praca=$2 rewizja=$3 nazwa=kwadrat11 wersja wersja_debiana cel zrodla
    wersja=$(wersja "$praca")
    cel=$praca/$wydanie-$wersja-$rewizja
    [[ ! -f $cel/Packages ]] || return 0
    wersja_debiana=$(wersja_debiana "$praca")
    rm -rf "$cel"
    zrodla=$(mktemp -d)
    cp -a "$praca/pakiety/$nazwa-$wersja" "$praca/pakiety/${nazwa}_$wersja.orig.tar.gz" "$zrodla/"
    sed -i "1s/($wersja_debiana)/($wersja-$rewizja)/" "$zrodla/$nazwa-$wersja/debian/changelog"
    (cd "$zrodla" && loguj "$praca/logi/$wydanie-$wersja-$rewizja-dpkg-source.log" dpkg-source -b "$nazwa-$wersja")
    zbuduj_deb "$wydanie" amd64 "$zrodla/${nazwa}_$wersja-$rewizja.dsc" "$cel" \
        "$praca/logi/$wydanie-$wersja-$rewizja-sbuild.log" --no-run-lintian --profiles=nocheck
    rm -rf "$zrodla"
    (cd "$cel" && dpkg-scanpackages . >Packages 2>/dev/null)
}
