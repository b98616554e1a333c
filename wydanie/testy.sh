# The release's checks, sourced by tools/wydanie.sh --testy: przygotuj_testy
# before the release (a throwaway key, the folder served on 127.0.0.1 under a
# sub-path, the release's faults), testuj after it. Each check stops the
# script when its fault is there.

# A throwaway signing key, and a second one that signs nothing of the
# release, for the wrong-key check; a copy of the folder served at a port of
# the test's own (the checks that change it change the copy); and what the
# release must do without a key.
przygotuj_testy() {
    testy_katalog=$(mktemp -d /var/tmp/kwadrat11-wydanie-testy.XXXXXX)
    export GNUPGHOME="$testy_katalog/gnupg"
    mkdir -m 700 "$GNUPGHOME"
    local uzytkownik
    for uzytkownik in 'kwadrat11 test release' 'someone else'; do
        gpg --batch --quiet --passphrase '' --quick-generate-key "$uzytkownik <test@example.org>" ed25519 sign never
    done
    export KWADRAT11_KLUCZ
    KWADRAT11_KLUCZ=$(gpg --batch --with-colons --list-secret-keys 'kwadrat11 test release' | awk -F: '$1 == "fpr" { print $10; exit }')
    obcy_klucz=$(gpg --batch --with-colons --list-secret-keys 'someone else' | awk -F: '$1 == "fpr" { print $10; exit }')

    krok "Checks: the folder served on 127.0.0.1"
    serwowany="$testy_katalog/serwowany"
    node "$zrodla/wydanie/serwer.mjs" "$serwowany" >"$testy_katalog/serwer.log" 2>&1 &
    serwer=$!
    # shellcheck source=tools/lustro.sh
    source "$zrodla/tools/lustro.sh"
    wymagaj_lustra
    local proba
    for proba in $(seq 50); do
        KWADRAT11_ADRES=$(head -n 1 "$testy_katalog/serwer.log")
        [[ -n $KWADRAT11_ADRES ]] && break
        sleep 0.1
    done
    export KWADRAT11_ADRES
    echo "$KWADRAT11_ADRES"

    krok "Checks: without a key the release stops, and the folder is left as it was"
    rm -rf "$folder"
    mkdir -p "$folder"
    echo 'an earlier release' >"$folder/z-poprzedniego-wydania"
    local status=0
    env -u KWADRAT11_KLUCZ "$zrodla/tools/wydanie.sh" "$folder" >"$testy_katalog/bez-klucza.log" 2>&1 || status=$?
    cat "$testy_katalog/bez-klucza.log"
    ((status == 2)) || blad "without a key the release ended with $status, not 2"
    grep -q 'KWADRAT11_KLUCZ names no signing key' "$testy_katalog/bez-klucza.log" ||
        blad "without a key the release did not say so"
    [[ $(ls -A "$folder") == z-poprzedniego-wydania && ! -e $folder.nowy ]] ||
        blad "the release without a key touched $folder"
}

# blad MESSAGE: stops the checks.
blad() {
    echo "$0: $*" >&2
    exit 1
}

# The lines the page gives for the repository, as a script for a root.
linie_strony() {
    node -e '
        const tekst = require("node:fs").readFileSync(process.argv[1], "utf8");
        const blok = tekst.match(/<pre id="repozytorium"><code>([^<]*)<\/code><\/pre>/)[1];
        process.stdout.write(blok.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&amp;/g, "&") + "\n");
    ' "$folder/index.html"
}

# korzen RELEASE ARCH LOG HOOK...: a minimal root of RELEASE and ARCH, with the
# page's lines, a game and w_korzeniu.sh in its /root, in which the hooks run
# in order (mmdebstrap's customize hooks: a shell command on the host with
# the root in $1, which runs w_korzeniu.sh's steps inside with chroot); apt
# answers yes, as the admin would. The root is thrown away.
korzen() {
    local wydanie=$1 arch=$2 log=$3
    shift 3
    local haki=(--customize-hook='echo "APT::Get::Assume-Yes \"true\";" >"$1/etc/apt/apt.conf.d/90tak"'
        --customize-hook="copy-in $testy_katalog/linie.sh $zrodla/tests/transkrypty/sukces.in $zrodla/tests/transkrypty/sukces.out $zrodla/wydanie/w_korzeniu.sh /root")
    local hak
    for hak in "$@"; do
        haki+=(--customize-hook="$hak")
    done
    if ! mmdebstrap --variant=minbase --arch="$arch" "${haki[@]}" "$wydanie" /dev/null \
        "deb $lustro $wydanie main" >"$log" 2>&1; then
        tail -n 40 "$log"
        blad "the $wydanie $arch root failed (whole log: $log)"
    fi
    grep -E '^(OK|kwadrat11) ' "$log" || true
}

testuj() {
    cp -a "$folder" "$serwowany"
    cp -a "$zrodla/build/wydanie-reprepro" "$testy_katalog/reprepro"
    linie_strony >"$testy_katalog/linie.sh"

    krok "Checks: the earlier folder was replaced whole"
    [[ ! -e $folder/z-poprzedniego-wydania ]] || blad "a file of the earlier folder is still in $folder"
    echo "OK"

    krok "Checks: SHA256SUMS and the signatures, with the published key"
    (cd "$folder" && sha256sum --quiet -c SHA256SUMS) || blad "sha256sum -c SHA256SUMS failed"
    echo "OK sha256sum -c SHA256SUMS: $(wc -l <"$folder/SHA256SUMS") files"
    local sprawdzacz="$testy_katalog/weryfikacja"
    mkdir -m 700 "$sprawdzacz"
    local podpisany
    local podpis
    for podpisany in SHA256SUMS "zrodla/kwadrat11-$wersja.tar.gz"; do
        podpis=$(GNUPGHOME="$sprawdzacz" gpg --batch --no-default-keyring \
            --keyring "$folder/debian/kwadrat11-archive-keyring.gpg" \
            --verify "$folder/$podpisany.asc" "$folder/$podpisany" 2>&1) || blad "gpg --verify $podpisany.asc: $podpis"
        echo "OK $podpisany: $(grep -o 'Good signature from "[^"]*"' <<<"$podpis")"
    done

    krok "Checks: the page (links, sizes and hashes; axe; 320 px; nothing from outside)"
    KWADRAT11_CHROMIUM=${KWADRAT11_CHROMIUM:-$(command -v chromium)} KWADRAT11_WYDANIE="$folder" node --test "$zrodla/wydanie/testy/" || blad "the page's checks failed"

    krok "Checks: the same commit and key give the same bytes, signatures aside"
    skladaj "$testy_katalog/drugie" "$testy_katalog/drugie-reprepro"
    local rozne
    # SHA256SUMS lists the signatures too, which differ each time.
    local bez_podpisow='/\.asc$|InRelease$|Release\.gpg$/d'
    rozne=$(diff -r -q -x '*.asc' -x InRelease -x Release.gpg -x SHA256SUMS "$folder" "$testy_katalog/drugie" || true)
    diff <(sed -E "$bez_podpisow" "$folder/SHA256SUMS") <(sed -E "$bez_podpisow" "$testy_katalog/drugie/SHA256SUMS") ||
        rozne+=" SHA256SUMS"
    [[ -z $rozne ]] || blad "assembled twice, these differ: $rozne"
    echo "OK: $(find "$folder" -type f | wc -l) files, the same bytes"

    krok "Checks: the repository in a fresh Debian 13 root: the page's lines, a game, purge"
    korzen trixie amd64 "$testy_katalog/trixie.log" \
        'chroot "$1" bash -e /root/w_korzeniu.sh dodaj graj' \
        'chroot "$1" bash -e /root/w_korzeniu.sh usun'

    krok "Checks: the next release arrives with apt-get upgrade, in a fresh Debian 12 root"
    # The next release's package: the same sources, one Debian revision up,
    # published into the same folder as a release publishes.
    local nastepna="$testy_katalog/nastepna"
    cp -a "$kontrola/pakiety/kwadrat11-$wersja" "$nastepna"
    local rewizja
    rewizja=$(dpkg-parsechangelog -l "$nastepna/debian/changelog" -S Version)
    sed -i "1s/($rewizja)/($wersja-99)/" "$nastepna/debian/changelog"
    (cd "$nastepna" && dpkg-buildpackage -us -uc -b -Pnocheck >"$testy_katalog/nastepna.log" 2>&1) ||
        blad "the next version's package failed to build ($testy_katalog/nastepna.log)"
    korzen bookworm amd64 "$testy_katalog/bookworm.log" \
        'chroot "$1" bash -e /root/w_korzeniu.sh dodaj graj' \
        "$zrodla/wydanie/repozytorium.sh $testy_katalog/reprepro $serwowany/debian $data $KWADRAT11_KLUCZ $testy_katalog/kwadrat11_$wersja-99_amd64.deb" \
        "chroot \"\$1\" bash -e /root/w_korzeniu.sh aktualizuj $wersja-99" \
        'chroot "$1" bash -e /root/w_korzeniu.sh graj usun'

    krok "Checks: a changed byte in a package and a Release signed by another key are refused"
    local deb
    deb=$(find "$serwowany/debian/pool" -name "kwadrat11_${wersja}-99_amd64.deb")
    cp "$deb" "$testy_katalog/nienaruszony.deb"
    local dists="$serwowany/debian/dists/stable"
    cp "$dists/InRelease" "$dists/Release.gpg" "$testy_katalog/"
    korzen bookworm amd64 "$testy_katalog/podmiany.log" \
        "printf 'X' | dd of=$deb bs=1 seek=2000 conv=notrunc status=none" \
        'chroot "$1" bash -e /root/w_korzeniu.sh dodaj_bez_instalacji odrzuca_pakiet' \
        "cp $testy_katalog/nienaruszony.deb $deb" \
        "gpg --batch --yes --local-user $obcy_klucz --clearsign -o $dists/InRelease $dists/Release && gpg --batch --yes --local-user $obcy_klucz --armor --detach-sign -o $dists/Release.gpg $dists/Release" \
        'chroot "$1" bash -e /root/w_korzeniu.sh odrzuca_podpis' \
        "cp $testy_katalog/InRelease $testy_katalog/Release.gpg $dists/"
    grep -E '^(apt said|E: )' "$testy_katalog/podmiany.log" | head -n 6

    krok "Checks: the arm64 package from the repository, in an arm64 root under qemu"
    binfmt_wlacz
    korzen bookworm arm64 "$testy_katalog/arm64.log" \
        'chroot "$1" bash -e /root/w_korzeniu.sh dodaj graj'

    krok "Checks: the installer under wine"
    "$zrodla/wydanie/msi.sh" "$folder/windows/kwadrat11-$wersja-win64.msi" "$testy_katalog" || blad "the installer's checks failed"

    krok "Every check of the release passed"
    rm -rf "$testy_katalog"
}
