#!/usr/bin/env bash
# Shows that the release's checks can fail: plants each fault they exist
# for, one at a time, in a copy (of the folder, of WORK, or of the sources),
# runs the check that must catch it as the release runs it, and ends with a
# table: check, fault, caught or missed. Fails if any fault was missed.
#
#   wydanie/kontrole/usterki.sh [--szybkie] [--naraz N] WORK FOLDER
#
# WORK and FOLDER are a release's (wydanie/wydanie.sh), which nothing here
# changes; KWADRAT11_KLUCZ, the key that signed it, and
# KWADRAT11_AUTHENTICODE_CA, the CA of its code-signing certificate (as
# wydanie.sh --testy leaves them in build/wydanie-klucz-testowy.env). --szybkie leaves out the
# faults whose check takes minutes (marked slow below); --naraz N plants
# and checks N at a time (2 unless named). As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
wlasne_procesy "$@"
szybkie=0 naraz=2
uzycie="usage: $0 [--szybkie] [--naraz N] WORK FOLDER"
while (($# > 0)); do
    case $1 in
        --szybkie) szybkie=1 ;;
        --naraz) naraz=${2:?$uzycie} && shift ;;
        -*) echo "$uzycie" >&2 && exit 2 ;;
        *) break ;;
    esac
    shift
done
if (($# != 2)) || [[ ! $naraz =~ ^[1-9][0-9]*$ ]]; then
    echo "$uzycie" >&2
    exit 2
fi
wymagaj gpg:gnupg git:git node:nodejs osslsigncode:osslsigncode openssl:openssl g++:g++ dpkg-deb:dpkg
wymagania_sprawdzone
[[ -n ${KWADRAT11_KLUCZ:-} ]] || blad "KWADRAT11_KLUCZ names no key: some faults are signed as the release is"
[[ -f ${KWADRAT11_AUTHENTICODE_CA:-} ]] ||
    blad "KWADRAT11_AUTHENTICODE_CA names no CA: the Windows files' signatures are checked against it"

zrodla=$(dirname "$wydanie")
praca=$(realpath "$1")
folder=$(realpath "$2")
wersja_debiana=$(wersja_debiana "$praca")
# The release's builds, in the clone it was made in.
budowa=$praca/klon/kwadrat11/build
tymczasowy=$(mktemp -d /var/tmp/kwadrat11-usterki.XXXXXX)
po_wyjsciu rm -rf --one-file-system "$tymczasowy"
# The copies of WORK, beside it: their files are links to WORK's.
kopie=$(mktemp -d "$praca.usterki.XXXXXX")
po_wyjsciu rm -rf --one-file-system "$kopie"
obcy=$tymczasowy/obcy-gnupg
mkdir -m 700 "$obcy"
po_wyjsciu gpgconf --homedir "$obcy" --kill all
gpg --homedir "$obcy" --batch --quiet --passphrase '' --quick-generate-key 'someone else <test@example.org>' ed25519 sign never

mkdir "$tymczasowy/wyniki"
numer=0
pominiete=0
# The folders of the fault NAME: its copies (miejsce), its copy of WORK
# (praca_z) and of the folder (folder_z), named without spaces, as tools
# take a path in a configuration or a command line (man.conf,
# autopkgtest's) split at spaces.
miejsce() { echo "$tymczasowy/${1//[^A-Za-z0-9._-]/-}"; }
praca_z() { echo "$kopie/${1//[^A-Za-z0-9._-]/-}"; }
folder_z() { echo "$(miejsce "$1")/wydanie"; }
# usterka CHECK NAME SLOW PLANT PATTERN COMMAND...: PLANT (a function) makes
# the fault in a fresh copy under $kopia (and $kopie/NAME for WORK's);
# COMMAND, the check CHECK as the release runs it, must then fail, saying
# PATTERN (an extended regular expression), so that a check that fails for
# some other reason does not count as having caught it.
#
# Up to $naraz faults are planted and checked at once, each in copies of its
# own (the checks themselves run side by side in a release too); each one's
# lines are shown when it ends, and the table keeps the faults' order.
usterka() {
    if (($3 && szybkie)); then
        pominiete=$((pominiete + 1))
        return
    fi
    while (($(jobs -rp | wc -l) >= naraz)); do
        wait -n || true
    done
    numer=$((numer + 1))
    _usterka "$tymczasowy/wyniki/$(printf '%03d' "$numer")" "$@" &
}
_usterka() {
    local wynik_do=$1 kontrola=$2 nazwa=$3 zasiej=$5 wzorzec=$6
    shift 6
    kopia=$(miejsce "$nazwa")
    mkdir -p "$kopia"
    local poczatek wynik powod="" raport
    # A plant that fails (set -e) ends the fault here, with this result.
    printf '%-7s %4s    %-34s %s (it could not be planted: %s)\n' MISSED - "$kontrola" "$nazwa" "$kopia.zasiew.log" >"$wynik_do"
    "$zasiej" >"$kopia.zasiew.log" 2>&1
    poczatek=$SECONDS
    if "$@" >"$kopia.log" 2>&1; then
        wynik="MISSED"
    elif grep -qE -- "$wzorzec" "$kopia.log"; then
        wynik="caught"
    else
        wynik="MISSED"
        powod=" (it failed, but not saying /$wzorzec/)"
    fi
    raport=$(printf '%s: %s%s\n' "$nazwa" "$wynik" "$powod"
        grep -m 3 -E -- "$wzorzec" "$kopia.log" 2>/dev/null | sed 's/^/    /' ||
            tail -n 5 "$kopia.log" 2>/dev/null | sed 's/^/    /')
    echo "$raport"
    printf '%-7s %4d s  %-34s %s\n' "$wynik" $((SECONDS - poczatek)) "$kontrola" "$nazwa" >"$wynik_do"
}
kopia_folderu() {
    cp -a "$folder" "$kopia/wydanie"
}
# The copy's SHA256SUMS made again and signed with the release's key, so that
# only a check past the sums can find what was changed.
sumy_na_nowo() {
    sumy "$kopia/wydanie"
    gpg --batch --yes --armor --local-user "$KWADRAT11_KLUCZ" --detach-sign "$kopia/wydanie/SHA256SUMS"
}

# A changed byte in an expected transcript: the player of every transcript.
zasiej_transkrypt() {
    cp -a "$zrodla/tests/transkrypty" "$kopia/"
    printf 'X' | dd of="$kopia/transkrypty/sukces.out" bs=1 seek=300 conv=notrunc status=none
}
# A compile without a flag of the table (control-flow protection), and one
# without a flag of dpkg-buildflags (the stack protector).
zasiej_flaga_tabeli() {
    awk '!z && / -c [^ ]+\.cpp$/ { sub(/ -fcf-protection=full /, " "); z = 1 } 1' \
        "$praca/logi/bookworm-sbuild.log" >"$kopia/sbuild.log"
}
zasiej_flaga_dpkg() {
    awk '!z && / -c [^ ]+\.cpp$/ { sub(/ -fstack-protector-strong /, " "); z = 1 } 1' \
        "$praca/logi/bookworm-sbuild.log" >"$kopia/sbuild.log"
}
# The packaged game swapped for one built without the stack protector and
# as a fixed-position program, the build's log as it was: only what is in the
# package tells.
zasiej_program_bez_ochrony() {
    dpkg-deb -R "$praca/bookworm/kwadrat11_${wersja_debiana}_amd64.deb" "$kopia/pakiet"
    g++ -std=c++17 -O2 -fno-stack-protector -fno-pie -no-pie -U_FORTIFY_SOURCE -I"$zrodla/src" \
        "$zrodla"/src/*.cpp -o "$kopia/pakiet/usr/games/kwadrat11"
    dpkg-deb --root-owner-group -b "$kopia/pakiet" "$kopia/kwadrat11.deb" >/dev/null
}
# The repository's Release signed by another key (the sums made again).
zasiej_podpis() {
    kopia_folderu
    local dists=$kopia/wydanie/debian/dists/stable
    gpg --homedir "$obcy" --batch --yes --clearsign -o "$dists/InRelease" "$dists/Release"
    gpg --homedir "$obcy" --batch --yes --armor --detach-sign -o "$dists/Release.gpg" "$dists/Release"
    sumy_na_nowo
}
# SHA256SUMS signed by another key.
zasiej_sumy_obcy() {
    kopia_folderu
    gpg --homedir "$obcy" --batch --yes --armor --detach-sign -o "$kopia/wydanie/SHA256SUMS.asc" "$kopia/wydanie/SHA256SUMS"
}
# A changed pool .deb; and one whose sums are made again and signed by the
# release's own key, which only the pool's check against Packages finds.
zasiej_pula() {
    kopia_folderu
    printf 'X' | dd of="$(find "$kopia/wydanie/debian/pool" -name '*_amd64.deb')" bs=1 seek=2000 conv=notrunc status=none
}
zasiej_pula_z_sumami() {
    zasiej_pula
    sumy_na_nowo
}
# A .deb swapped for another (the armhf one), its sums made again but not
# signed, as someone without the key would.
zasiej_pula_z_niepodpisanymi_sumami() {
    kopia_folderu
    local pula=$kopia/wydanie/debian/pool
    cp "$(find "$pula" -name '*_armhf.deb')" "$(find "$pula" -name '*_amd64.deb')"
    sumy "$kopia/wydanie"
}
# The installer signed again by a certificate of another CA, its sums made
# again and signed with the release's key.
zasiej_msi_obcy() {
    kopia_folderu
    [[ -f $tymczasowy/obcy-ca/kod.p12 ]] || authenticode_testowy "$tymczasowy/obcy-ca"
    local msi
    msi=$(find "$kopia/wydanie/windows" -name '*.msi')
    osslsigncode remove-signature -in "$msi" -out "$kopia/bez-podpisu.msi" >/dev/null
    osslsigncode sign -pkcs12 "$tymczasowy/obcy-ca/kod.p12" -pass test -h sha256 \
        -in "$kopia/bez-podpisu.msi" -out "$kopia/obcy.msi" >/dev/null
    mv "$kopia/obcy.msi" "$msi"
    sumy_na_nowo
}
# One byte of the installer changed after it was signed, its sums made again
# and signed with the release's key: only its Authenticode signature tells.
zasiej_msi_zmieniony() {
    kopia_folderu
    local msi
    msi=$(find "$kopia/wydanie/windows" -name '*.msi')
    # In the middle, among the cabinet's bytes: the file's structure whole.
    printf 'X' | dd of="$msi" bs=1 seek=$(($(stat -c %s "$msi") / 2)) conv=notrunc status=none
    sumy_na_nowo
}
# A section of DEVELOPMENT.md renamed: the fresh-system check must not pass
# having run nothing.
zasiej_readme() {
    klon_zrodel sed -i 's/^## In a web browser$/## In the browser/' DEVELOPMENT.md
}
# A console error in each browser: the page and the app log one when a key is
# pressed, from a script their policy allows.
zasiej_konsola() {
    cp "$budowa/web/kwadrat11.html" "$kopia/kwadrat11.html"
    cp -a "$budowa/web/aplikacja" "$kopia/aplikacja"
    local skrypt="document.addEventListener('keydown', () => console.error('usterka'));" skrot plik
    skrot=$(node -e 'process.stdout.write(require("node:crypto").createHash("sha256").update(process.argv[1]).digest("base64"))' "$skrypt")
    for plik in "$kopia/kwadrat11.html" "$kopia/aplikacja/index.html"; do
        sed -i "s|script-src |script-src 'sha256-$skrot' |; s|</body>|<script>$skrypt</script></body>|" "$plik"
    done
}
# An installer without its upgrade rule, made as the release makes its own.
zasiej_msi() {
    kopia_folderu
    mkdir -p "$kopia/zrodla"
    cp -a "$zrodla/windows" "$zrodla/cmake" "$kopia/zrodla/"
    sed -i '/<MajorUpgrade/d' "$kopia/zrodla/windows/kwadrat11.wxs"
    local msi
    msi=$(find "$kopia/wydanie/windows" -name '*.msi')
    cmake -DBUDOWA="$budowa/windows" -DMSI="$msi" -DWERSJA="$(wersja "$praca")" \
        -DDATA="$(z_manifestu "$praca" data)" -DWIXL="$(command -v wixl)" \
        -DMSIBUILD="$(command -v msibuild)" -DFAKETIME="$(command -v faketime)" \
        -P "$kopia/zrodla/windows/msi.cmake" >"$kopia/msi.log" 2>&1
}

# The release's WORK, copied for the fault NAME to $kopie/NAME: its files
# linked, but the logs and the manifest, which the checks and the faults
# write.
kopia_pracy() {
    local cel
    cel=$(praca_z "$nazwa")
    cp -al "$praca" "$cel"
    rm -rf "$cel/logi" "$cel/manifest"
    cp -a "$praca/logi" "$praca/manifest" "$cel/"
    praca_usterki=$cel
}
# oddziel FILE...: each FILE a copy of its own, not a link to WORK's.
oddziel() {
    local plik
    for plik; do
        cp -p "$plik" "$plik.kopia"
        mv "$plik.kopia" "$plik"
    done
}
# The sources cloned, with a change committed, for a check run from them.
klon_zrodel() {
    git clone --quiet "$zrodla" "$kopia/zrodla"
    (cd "$kopia/zrodla" && "$@")
    git -C "$kopia/zrodla" -c user.name=usterka -c user.email=usterka@example.org commit --quiet -am "$nazwa"
}

# The zip's licence changed, entered in the manifest as its stage's: only the
# comparison with the installer's files tells.
zasiej_zip() {
    kopia_pracy
    local zip
    zip=klon/kwadrat11/build/windows/kwadrat11-$(wersja "$praca")-win64.zip
    mkdir "$kopia/zip"
    (cd "$kopia/zip" && cmake -E tar xf "$praca_usterki/$zip")
    echo 'usterka' >>"$(find "$kopia/zip" -name LICENSE.txt)"
    rm "$praca_usterki/$zip"
    (cd "$kopia/zip" && cmake -E tar cf "$praca_usterki/$zip" --format=zip -- *)
    artefakty_do_manifestu "$praca_usterki" "$zip"
}
# The source tarball without a transcript its tests play, entered in the
# manifest as its stage's.
zasiej_tarball() {
    kopia_pracy
    local tarball
    tarball=zrodla/kwadrat11-$(wersja "$praca").tar.gz
    mkdir "$kopia/tarball"
    tar -xzf "$praca/$tarball" -C "$kopia/tarball"
    rm "$kopia/tarball"/*/tests/transkrypty/sukces.out
    rm "$praca_usterki/$tarball"
    tar -czf "$praca_usterki/$tarball" -C "$kopia/tarball" .
    artefakty_do_manifestu "$praca_usterki" "$tarball"
}
# The Windows zip's read-me given a line that differs each time it is made,
# committed in a clone of the sources, which WORK's copy names as its commit.
zasiej_powtarzalnosc() {
    kopia_pracy
    klon_zrodel dopisz_los
    do_manifestu "$praca_usterki" "commit $(git -C "$kopia/zrodla" rev-parse HEAD)"
}
dopisz_los() {
    sed -i '1i string(RANDOM LENGTH 16 los)' windows/CMakeLists.txt
    echo '@los@' >>windows/CZYTAJ.txt.in
}
# A package that changed after its stage made it.
zasiej_zmieniony_deb() {
    kopia_pracy
    local deb=$praca_usterki/$wydanie_hosta/kwadrat11_${wersja_debiana}_amd64.deb
    oddziel "$deb"
    printf 'X' | dd of="$deb" bs=1 seek=2000 conv=notrunc status=none
}
# The packaged game swapped for one, built with the package's flags, whose
# first prompt is another, entered in the manifest as its stage's: only the
# games autopkgtest plays with the installed package tell.
zasiej_inna_gra() {
    kopia_pracy
    local deb=$wydanie_hosta/kwadrat11_${wersja_debiana}_amd64.deb flagi
    dpkg-deb -R "$praca/$deb" "$kopia/pakiet"
    cp -a "$zrodla/src" "$kopia/src"
    sed -i 's/Podaj cyfre/Podaj liczbe/' "$kopia"/src/*.cpp
    grep -q 'Podaj liczbe' "$kopia"/src/*.cpp || blad "the fault found no prompt to change in src/"
    flagi=$(cd "$praca/pakiety/kwadrat11-$(wersja "$praca")" && DEB_BUILD_MAINT_OPTIONS=hardening=+all \
        dpkg-buildflags --get CPPFLAGS && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS &&
        DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
    # shellcheck disable=SC2086 # the flags, one word each
    g++ -std=c++17 $flagi -I"$kopia/src" "$kopia"/src/*.cpp -o "$kopia/pakiet/usr/games/kwadrat11"
    rm "$praca_usterki/$deb"
    dpkg-deb --root-owner-group -b "$kopia/pakiet" "$praca_usterki/$deb" >/dev/null
    artefakty_do_manifestu "$praca_usterki" "$deb"
}
# A source package whose build writes the time it ran into the package.
zasiej_niepowtarzalny() {
    kopia_pracy
    local pakiety=$praca_usterki/pakiety zrodlo
    zrodlo=$pakiety/kwadrat11-$(wersja "$praca")
    rm -rf "$zrodlo"
    cp -a "$praca/pakiety/kwadrat11-$(wersja "$praca")" "$zrodlo"
    printf '\nexecute_after_dh_auto_install:\n\tdate +%%s.%%N >debian/kwadrat11/usr/share/doc/kwadrat11/zbudowano\n' \
        >>"$zrodlo/debian/rules"
    rm "$pakiety/kwadrat11_$wersja_debiana.dsc" "$pakiety/kwadrat11_$wersja_debiana.debian.tar.xz"
    (cd "$pakiety" && dpkg-source -b "kwadrat11-$(wersja "$praca")" >"$kopia/dpkg-source.log" 2>&1)
    artefakty_do_manifestu "$praca_usterki" "pakiety/kwadrat11_$wersja_debiana.dsc"
}
# The arm64 build's log with the live games not run.
zasiej_bez_gier_na_zywo() {
    kopia_pracy
    sed -i -E '0,/test_na_zywo .*Passed/s/(test_na_zywo .*)Passed/\1***Skipped/' "$praca_usterki/logi/arm64-krzyzowa.log"
}
# The folder's page linking to a file it does not have, its sums made again
# and signed with the release's key.
zasiej_odnosnik() {
    kopia_folderu
    sed -i '0,/href="SHA256SUMS"/s//href="SHA256SUMS-brak"/' "$kopia/wydanie/index.html"
    sumy_na_nowo
}
# The repository's Release with a label other than the release makes, signed
# again with the release's key, its sums made again and signed: only the
# folder assembled again tells.
zasiej_release() {
    kopia_folderu
    local dists=$kopia/wydanie/debian/dists/stable
    sed -i 's/^Label: .*/&-usterka/' "$dists/Release"
    gpg --batch --yes --local-user "$KWADRAT11_KLUCZ" --clearsign -o "$dists/InRelease" "$dists/Release"
    gpg --batch --yes --local-user "$KWADRAT11_KLUCZ" --armor --detach-sign -o "$dists/Release.gpg" "$dists/Release"
    sumy_na_nowo
}
# The page's lines for apt naming a keyring the folder does not have.
zasiej_linie_apt() {
    kopia_folderu
    sed -i 's|debian/kwadrat11-archive-keyring.gpg|debian/brak-keyring.gpg|' "$kopia/wydanie/index.html"
    grep -q 'debian/brak-keyring.gpg' "$kopia/wydanie/index.html" || blad "the fault found no keyring on the page"
}
# The folder's sprawdz.sh taking a signature by any key for one by the key
# given, its sums made again and signed.
zasiej_sprawdz() {
    kopia_folderu
    sed -i '/^    stan=$(gpgv --status-fd 1 /a\    ! grep -q "VALIDSIG" <<<"$stan" || return 0' "$kopia/wydanie/sprawdz.sh"
    ! cmp -s "$wydanie/sprawdz.sh" "$kopia/wydanie/sprawdz.sh" || blad "the fault found no key check in sprawdz.sh"
    sumy_na_nowo
}
# A file of the app changed, its sums made again and signed: only the rebuild
# from the sources tells.
zasiej_aplikacja() {
    kopia_folderu
    echo '<!-- usterka -->' >>"$kopia/wydanie/graj/index.html"
    sumy_na_nowo
}
# The release folder's stage without its check of the key: a run without
# one must not get past it.
zasiej_bez_klucza() {
    kopia_pracy
    klon_zrodel sed -i '/^wymagaj_klucza$/d' wydanie/etapy/folder.sh
}

web_test() {
    local silnik=$1
    # The release's web tests, in the clone it made them in, with the
    # packages its build installed there.
    (cd "$praca/klon/kwadrat11/web" && env KWADRAT11_STRONA="$kopia/kwadrat11.html" KWADRAT11_APLIKACJA="$kopia/aplikacja" \
        KWADRAT11_PROGRAM="$budowa/web/kwadrat11.wasm" \
        KWADRAT11_CHROMIUM="$(command -v chromium)" KWADRAT11_FIREFOX="$(command -v firefox-esr)" \
        KWADRAT11_WEBKITWEBDRIVER="$(command -v WebKitWebDriver)" \
        KWADRAT11_MINIBROWSER="$(find /usr/lib -path '*webkit2gtk-4.1/MiniBrowser' | head -n 1)" \
        "${@:2}" node --test "testy/$silnik.test.mjs")
}

# The longest first (a whole rebuild, about five minutes), so that the faults
# beside it end about when it does.
usterka "odbiorca.sh --przebuduj" "a file of the app not rebuilt from its sources" 1 zasiej_aplikacja "differs +graj/" \
    "$wydanie/kontrole/odbiorca.sh" --przebuduj "$(folder_z "a file of the app not rebuilt from its sources")"
usterka "tests/graj.sh" "a changed byte in an expected transcript" 0 zasiej_transkrypt "sukces: standard output differs" \
    "$zrodla/tests/graj.sh" "$(miejsce "a changed byte in an expected transcript")/transkrypty/sukces.in" -- "$budowa/dist/kwadrat11"

# The checks of WORK, each run as wydanie.sh runs it, on a copy of WORK.
usterka zrodla.sh "the zip's files not the installer's" 0 zasiej_zip "the installer's files are not the zip's" \
    "$wydanie/kontrole/zrodla.sh" "$(praca_z "the zip's files not the installer's")"
usterka "zrodla.sh (distcheck)" "a source tarball without a transcript" 0 zasiej_tarball "tests of the unpacked tarball failed" \
    "$wydanie/kontrole/zrodla.sh" "$(praca_z "a source tarball without a transcript")"
usterka "zrodla.sh (powtarzalnosc)" "a zip that differs each time it is made" 1 zasiej_powtarzalnosc "built twice, these differ:" \
    "$(miejsce "a zip that differs each time it is made")/zrodla/wydanie/kontrole/zrodla.sh" \
    "$(praca_z "a zip that differs each time it is made")"
# The Debian release this machine is: a game built here runs in its root.
wydanie_hosta=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[[ $wydanie_hosta == trixie ]] || wydanie_hosta=bookworm
usterka debian.sh "a package changed after its stage made it" 0 zasiej_zmieniony_deb "is not the file its stage made" \
    "$wydanie/kontrole/debian.sh" "$(praca_z "a package changed after its stage made it")" "$wydanie_hosta"
usterka "debian.sh (autopkgtest)" "a packaged game with another prompt" 1 zasiej_inna_gra "transkrypty +FAIL" \
    "$wydanie/kontrole/debian.sh" "$(praca_z "a packaged game with another prompt")" "$wydanie_hosta"
usterka reprotest.sh "a build that writes the time it ran" 1 zasiej_niepowtarzalny "Binary files .*_amd64\.deb and .* differ" \
    "$wydanie/kontrole/reprotest.sh" "$(praca_z "a build that writes the time it ran")"
usterka krzyzowe.sh "the live games not played under qemu" 0 zasiej_bez_gier_na_zywo "the live games were not played under qemu" \
    "$wydanie/kontrole/krzyzowe.sh" "$(praca_z "the live games not played under qemu")" arm64
usterka bez_klucza.sh "the folder's stage without its key check" 0 zasiej_bez_klucza "without KWADRAT11_KLUCZ the release folder's stage ended with" \
    "$(miejsce "the folder's stage without its key check")/zrodla/wydanie/kontrole/bez_klucza.sh" \
    "$(praca_z "the folder's stage without its key check")"
usterka utwardzenie.sh "a compile without -fcf-protection=full" 0 zasiej_flaga_tabeli "without -fcf-protection=full" \
    "$wydanie/kontrole/utwardzenie.sh" amd64 "$(miejsce "a compile without -fcf-protection=full")/sbuild.log" \
    "$praca/bookworm/kwadrat11_${wersja_debiana}_amd64.deb"
usterka utwardzenie.sh "a compile without -fstack-protector-strong" 0 zasiej_flaga_dpkg "-fstack-protector-strong" \
    "$wydanie/kontrole/utwardzenie.sh" amd64 "$(miejsce "a compile without -fstack-protector-strong")/sbuild.log" \
    "$praca/bookworm/kwadrat11_${wersja_debiana}_amd64.deb"
usterka "utwardzenie.sh (hardening-check)" "a packaged game without its protections" 0 zasiej_program_bez_ochrony "hardening-check .* failed for" \
    "$wydanie/kontrole/utwardzenie.sh" amd64 "$praca/logi/bookworm-sbuild.log" \
    "$(miejsce "a packaged game without its protections")/kwadrat11.deb"

# The checks of the folder, each run as wydanie.sh runs it, on a copy of the
# folder.
usterka "folder.sh (strona.test.mjs)" "a broken link on the download page" 0 zasiej_odnosnik "SHA256SUMS-brak: no such file" \
    "$wydanie/kontrole/folder.sh" "$praca" "$(folder_z "a broken link on the download page")"
usterka folder.sh "a Release other than the release makes, signed" 0 zasiej_release "these differ: .*Release" \
    "$wydanie/kontrole/folder.sh" "$praca" "$(folder_z "a Release other than the release makes, signed")"
usterka "repozytorium.sh (w_korzeniu.sh)" "the page's apt lines naming a missing keyring" 1 zasiej_linie_apt "brak-keyring.gpg" \
    "$wydanie/kontrole/repozytorium.sh" "$praca" "$(folder_z "the page's apt lines naming a missing keyring")"
usterka odbiorca.sh "sprawdz.sh taking any key's signature" 0 zasiej_sprawdz "a wrong fingerprint: status 0" \
    "$wydanie/kontrole/odbiorca.sh" "$(folder_z "sprawdz.sh taking any key's signature")"
usterka msi.sh "an installer without its upgrade rule" 1 zasiej_msi "was installed over" \
    "$wydanie/kontrole/msi.sh" "$praca" "$(folder_z "an installer without its upgrade rule")"
# sprawdz.sh NAME: the command for whoever receives a release, on the copy
# of the fault NAME, with the release's key and CA.
sprawdz() {
    "$wydanie/sprawdz.sh" --ca "$KWADRAT11_AUTHENTICODE_CA" "$(folder_z "$1")" "$KWADRAT11_KLUCZ"
}
usterka sprawdz.sh "a Release signed by another key" 0 zasiej_podpis "InRelease: it is signed by another key" \
    sprawdz "a Release signed by another key"
usterka sprawdz.sh "SHA256SUMS signed by another key" 0 zasiej_sumy_obcy "SHA256SUMS: it is signed by another key" \
    sprawdz "SHA256SUMS signed by another key"
usterka sprawdz.sh "a changed pool .deb" 0 zasiej_pula "_amd64.deb: FAILED" sprawdz "a changed pool .deb"
usterka sprawdz.sh "a swapped pool .deb, its sums made again, not signed" 0 zasiej_pula_z_niepodpisanymi_sumami \
    "SHA256SUMS: its signature does not match it" sprawdz "a swapped pool .deb, its sums made again, not signed"
usterka sprawdz.sh "a changed pool .deb, its sums made again and signed" 0 zasiej_pula_z_sumami "is not the package Packages describes" \
    sprawdz "a changed pool .deb, its sums made again and signed"
usterka sprawdz.sh "an installer signed by another CA" 0 zasiej_msi_obcy "msi: its Authenticode signature is not from the CA of" \
    sprawdz "an installer signed by another CA"
usterka "folder.sh (sprawdz.sh)" "an installer changed after it was signed" 0 zasiej_msi_zmieniony "msi: changed after it was signed" \
    "$wydanie/kontrole/folder.sh" "$praca" "$(folder_z "an installer changed after it was signed")"

usterka tools/swiezy_system.sh "a section of DEVELOPMENT.md renamed" 0 zasiej_readme "no section \"In a web browser\"" \
    "$(miejsce "a section of DEVELOPMENT.md renamed")/zrodla/tools/swiezy_system.sh" \
    "$(miejsce "a section of DEVELOPMENT.md renamed")/swiezy"
for silnik in przegladarka firefox webkit; do
    przed=()
    [[ $silnik != webkit ]] || przed=(xvfb-run --auto-servernum)
    usterka "web/testy/$silnik.test.mjs" "a console error in $silnik" 1 zasiej_konsola "usterka" web_test "$silnik" "${przed[@]}"
done

wait
krok "Faults planted, and whether their check caught them"
printf '%-7s %6s  %-34s %s\n' result time check fault
wyniki=()
for ((i = 1; i <= numer; i++)); do
    plik=$tymczasowy/wyniki/$(printf '%03d' "$i")
    if [[ -f $plik ]]; then
        wyniki+=("$(cat "$plik")")
    else
        wyniki+=("MISSED  (fault $i ended without a result)")
    fi
done
printf '%s\n' "${wyniki[@]}"
((pominiete == 0)) || echo "($pominiete slow faults left out: run without --szybkie for them)"
if printf '%s\n' "${wyniki[@]}" | grep -q '^MISSED'; then
    blad "a check did not catch its fault (the logs: $tymczasowy, removed at the end; run again to read them)"
fi
echo "${#wyniki[@]} caught, 0 missed"
