#!/usr/bin/env bash
# Shows that the release's checks can fail: plants each fault they exist
# for, one at a time, in a copy, runs the check that must catch it, and
# prints caught or missed for each. Fails if any fault was missed.
#
#   wydanie/kontrole/usterki.sh [--szybkie] WORK FOLDER
#
# WORK and FOLDER are a release's (wydanie/wydanie.sh), which nothing here
# changes; KWADRAT11_KLUCZ, the key that signed it, and
# KWADRAT11_AUTHENTICODE_CA, the CA of its code-signing certificate (as
# wydanie.sh --testy leaves them in build/wydanie-klucz-testowy.env). --szybkie leaves out the
# faults whose check takes minutes (marked slow below). As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
wlasne_procesy "$@"
szybkie=0
if [[ ${1:-} == --szybkie ]]; then
    szybkie=1
    shift
fi
(($# == 2)) || { echo "usage: $0 [--szybkie] WORK FOLDER" >&2; exit 2; }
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
obcy=$tymczasowy/obcy-gnupg
mkdir -m 700 "$obcy"
po_wyjsciu gpgconf --homedir "$obcy" --kill all
gpg --homedir "$obcy" --batch --quiet --passphrase '' --quick-generate-key 'someone else <test@example.org>' ed25519 sign never

wyniki=()
pominiete=0
# usterka NAME SLOW PLANT PATTERN CHECK...: PLANT (a function) makes the
# fault in a fresh copy under $kopia; CHECK must then fail, saying PATTERN (an
# extended regular expression), so that a check that fails for some other
# reason does not count as having caught it.
usterka() {
    local nazwa=$1 wolna=$2 zasiej=$3 wzorzec=$4
    shift 4
    if ((wolna && szybkie)); then
        pominiete=$((pominiete + 1))
        return
    fi
    kopia=$tymczasowy/$nazwa
    mkdir -p "$kopia"
    "$zasiej"
    local poczatek=$SECONDS wynik
    if "$@" >"$kopia.log" 2>&1; then
        wynik="MISSED"
    elif grep -qE -- "$wzorzec" "$kopia.log"; then
        wynik="caught"
    else
        wynik="MISSED (it failed, but not saying /$wzorzec/)"
    fi
    wyniki+=("$(printf '%-7s %4d s  %s' "$wynik" $((SECONDS - poczatek)) "$nazwa")")
    printf '%s: %s\n' "$nazwa" "$wynik"
    grep -m 3 -E -- "$wzorzec" "$kopia.log" | sed 's/^/    /' || tail -n 5 "$kopia.log" | sed 's/^/    /'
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
# A broken link on the download page.
zasiej_odnosnik() {
    kopia_folderu
    sed -i '0,/href="SHA256SUMS"/s//href="SHA256SUMS-brak"/' "$kopia/wydanie/index.html"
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
    git clone --quiet "$zrodla" "$kopia/zrodla"
    sed -i 's/^## In a web browser$/## In the browser/' "$kopia/zrodla/DEVELOPMENT.md"
    git -C "$kopia/zrodla" -c user.name=usterka -c user.email=usterka@example.org commit --quiet -am 'A section renamed'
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

web_test() {
    local silnik=$1
    (cd "$zrodla/web" && env KWADRAT11_STRONA="$kopia/kwadrat11.html" KWADRAT11_APLIKACJA="$kopia/aplikacja" \
        KWADRAT11_PROGRAM="$budowa/web/kwadrat11.wasm" \
        KWADRAT11_CHROMIUM="$(command -v chromium)" KWADRAT11_FIREFOX="$(command -v firefox-esr)" \
        KWADRAT11_WEBKITWEBDRIVER="$(command -v WebKitWebDriver)" \
        KWADRAT11_MINIBROWSER="$(find /usr/lib -path '*webkit2gtk-4.1/MiniBrowser' | head -n 1)" \
        "${@:2}" node --test "testy/$silnik.test.mjs")
}

usterka "a changed byte in an expected transcript" 0 zasiej_transkrypt "sukces: standard output differs" \
    "$zrodla/tests/graj.sh" "$tymczasowy/a changed byte in an expected transcript/transkrypty/sukces.in" -- "$budowa/dist/kwadrat11"
usterka "a compile without -fcf-protection=full" 0 zasiej_flaga_tabeli "without -fcf-protection=full" \
    "$wydanie/kontrole/utwardzenie.sh" amd64 "$tymczasowy/a compile without -fcf-protection=full/sbuild.log" \
    "$praca/bookworm/kwadrat11_${wersja_debiana}_amd64.deb"
usterka "a compile without -fstack-protector-strong" 0 zasiej_flaga_dpkg "-fstack-protector-strong" \
    "$wydanie/kontrole/utwardzenie.sh" amd64 "$tymczasowy/a compile without -fstack-protector-strong/sbuild.log" \
    "$praca/bookworm/kwadrat11_${wersja_debiana}_amd64.deb"
usterka "a packaged game without its protections" 0 zasiej_program_bez_ochrony "hardening-check .* failed for" \
    "$wydanie/kontrole/utwardzenie.sh" amd64 "$praca/logi/bookworm-sbuild.log" \
    "$tymczasowy/a packaged game without its protections/kwadrat11.deb"
usterka "a broken link on the download page" 0 zasiej_odnosnik "SHA256SUMS-brak: no such file" \
    env KWADRAT11_WYDANIE="$tymczasowy/a broken link on the download page/wydanie" \
    KWADRAT11_CHROMIUM="$(command -v chromium)" node --test "$wydanie/kontrole/strona.test.mjs"
# sprawdz.sh NAME: the command for whoever receives a release, on the copy
# of the fault NAME, with the release's key and CA.
sprawdz() {
    "$wydanie/sprawdz.sh" --ca "$KWADRAT11_AUTHENTICODE_CA" "$tymczasowy/$1/wydanie" "$KWADRAT11_KLUCZ"
}
usterka "a Release signed by another key" 0 zasiej_podpis "InRelease: it is signed by another key" \
    sprawdz "a Release signed by another key"
usterka "SHA256SUMS signed by another key" 0 zasiej_sumy_obcy "SHA256SUMS: it is signed by another key" \
    sprawdz "SHA256SUMS signed by another key"
usterka "a changed pool .deb" 0 zasiej_pula "_amd64.deb: FAILED" sprawdz "a changed pool .deb"
usterka "a swapped pool .deb, its sums made again, not signed" 0 zasiej_pula_z_niepodpisanymi_sumami \
    "SHA256SUMS: its signature does not match it" sprawdz "a swapped pool .deb, its sums made again, not signed"
usterka "a changed pool .deb, its sums made again and signed" 0 zasiej_pula_z_sumami "is not the package Packages describes" \
    sprawdz "a changed pool .deb, its sums made again and signed"
usterka "an installer signed by another CA" 0 zasiej_msi_obcy "msi: its Authenticode signature is not from the CA of" \
    sprawdz "an installer signed by another CA"
usterka "an installer changed after it was signed" 0 zasiej_msi_zmieniony "msi: changed after it was signed" \
    sprawdz "an installer changed after it was signed"
usterka "a section of DEVELOPMENT.md renamed" 0 zasiej_readme "no section \"In a web browser\"" \
    "$tymczasowy/a section of DEVELOPMENT.md renamed/zrodla/tools/swiezy_system.sh" \
    "$tymczasowy/a section of DEVELOPMENT.md renamed/swiezy"
for silnik in przegladarka firefox webkit; do
    przed=()
    [[ $silnik != webkit ]] || przed=(xvfb-run --auto-servernum)
    usterka "a console error in $silnik" 1 zasiej_konsola "usterka" web_test "$silnik" "${przed[@]}"
done
usterka "an installer without its upgrade rule" 1 zasiej_msi "was installed over" \
    "$wydanie/kontrole/msi.sh" "$praca" "$tymczasowy/an installer without its upgrade rule/wydanie"

krok "Faults planted, and whether their check caught them"
printf '%s\n' "${wyniki[@]}"
((pominiete == 0)) || echo "($pominiete slow faults left out: run without --szybkie for them)"
if printf '%s\n' "${wyniki[@]}" | grep -q '^MISSED'; then
    blad "a check did not catch its fault (the logs: $tymczasowy, removed at the end; run again to read them)"
fi
echo "${#wyniki[@]} caught, 0 missed"
