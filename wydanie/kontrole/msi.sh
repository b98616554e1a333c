#!/usr/bin/env bash
# The installer under wine, in a prefix of its own: installed silently, the
# installed game plays a transcript byte for byte (CR LF), the Start menu has
# its shortcut; the game's icon is in the program, the shortcut and Apps &
# features; the installer, the zip's program and the installed one carry
# Authenticode signatures that verify against KWADRAT11_AUTHENTICODE_CA (if
# set; wydanie.sh --testy sets it) and fail with one byte changed; the next
# version installed over it leaves one, newer
# installation; the older one is then refused, with its Polish message;
# uninstalling leaves no file and no shortcut.
#
#   wydanie/kontrole/msi.sh WORK FOLDER
#
# FOLDER is the release folder, whose windows/ holds the installer; the next
# version is made as the release's was, from its build in WORK's clone.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
(($# == 2)) || { echo "usage: $0 WORK FOLDER" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj wine:wine wineboot:wine wixl:wixl msibuild:msitools msiinfo:msitools faketime:faketime cmake:cmake \
    osslsigncode:osslsigncode unzip:unzip wrestool:icoutils icotool:icoutils
wymagania_sprawdzone

zrodla=$(dirname "$wydanie")
klon=$(realpath "$1")/klon/kwadrat11
msi=$(find "$(realpath "$2")/windows" -name 'kwadrat11-*-win64.msi')
[[ -f $msi ]] || blad "no installer in $2/windows/"
[[ -d $klon/build/windows ]] || blad "no Windows build in $klon: make it first (wydanie/etapy/artefakty.sh $1)"
katalog=$(mktemp -d)
po_wyjsciu rm -rf "$katalog"
export WINEPREFIX="$katalog/prefiks" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# Wine runs without TMPDIR, which a release's run sets, as the Windows
# tests run it (windows/CMakeLists.txt says why).
wine() { env -u TMPDIR wine "$@"; }
wineboot() { env -u TMPDIR wineboot "$@"; }
winepath() { env -u TMPDIR winepath "$@"; }
# Before the prefix goes: wine's server ended, and the folder it made for
# its socket removed.
po_wyjsciu "$zrodla/windows/wine_sprzatanie.sh" "$WINEPREFIX"
# The installed programs as Windows lists them, from the registry: wine's
# `uninstaller --list` writes them to standard output in wine 8 (Debian 12)
# and to standard error in wine 10 (Debian 13).
odinstalowania() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r'
}
instalacje() {
    odinstalowania | grep -c 'DisplayName.*Kwadrat 11' || true
}
wersja_zainstalowana() {
    odinstalowania | awk '/DisplayName.*Kwadrat 11/ { nasz = 1 } nasz && /DisplayVersion/ { print $NF; exit }'
}
skroty() {
    find "$WINEPREFIX/drive_c" -name 'Kwadrat 11.lnk' 2>/dev/null
}
gra="$WINEPREFIX/drive_c/Program Files/Kwadrat 11"

wineboot -i >"$katalog/wineboot.log" 2>&1

wine msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn || blad "msiexec /i $(basename "$msi") /qn failed"
[[ -f $gra/kwadrat11.exe && -f $gra/CZYTAJ.txt && -f $gra/LICENSE.txt ]] || blad "not installed in $gra"
"$zrodla/tests/graj.sh" --crlf --wyniki "$katalog/gra" "$zrodla/tests/transkrypty/sukces.in" -- \
    env -u TMPDIR wine "$gra/kwadrat11.exe" ||
    blad "the installed game did not play the transcript byte for byte"
[[ -n $(skroty) ]] || blad "no Start menu shortcut"

# The game's icon: the installed program carries it, and the installer's
# tables give the same one to the shortcut and to Apps & features, for
# which Windows Installer keeps it with the product.
mkdir -p "$katalog/ikona-msi" "$katalog/ikona-exe"
msiinfo extract "$msi" Icon.kwadrat11.ico >"$katalog/ikona-msi/kwadrat11.ico" 2>/dev/null ||
    blad "the installer's Icon table has no kwadrat11.ico"
wrestool --extract --type=group_icon "$gra/kwadrat11.exe" >"$katalog/ikona-exe/kwadrat11.ico" 2>/dev/null
[[ -s $katalog/ikona-exe/kwadrat11.ico ]] || blad "the installed kwadrat11.exe carries no icon"
# Image by image: the program's resources pad the last one.
for ikona in ikona-msi ikona-exe; do
    icotool --extract --output="$katalog/$ikona" "$katalog/$ikona/kwadrat11.ico"
done
diff -r -x kwadrat11.ico "$katalog/ikona-exe" "$katalog/ikona-msi" >/dev/null ||
    blad "the installed program's icon is not the installer's: $(ls "$katalog/ikona-exe") against $(ls "$katalog/ikona-msi")"
[[ $(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ARPPRODUCTICON" { print $2 }') == kwadrat11.ico ]] ||
    blad "ARPPRODUCTICON does not name kwadrat11.ico"
[[ $(msiinfo export "$msi" Shortcut | tr -d '\r' |
    awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "Icon_") k = i } $1 == "Skrot" { print $k }') == kwadrat11.ico ]] ||
    blad "the shortcut has no icon: $(msiinfo export "$msi" Shortcut | tail -n 1)"
# Apps & features shows the icon Windows Installer keeps for the product.
ikona_wpisu=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { ikona = "" } $1 == "ProductIcon" { sub(/.*REG_SZ */, ""); ikona = $0 }
        $1 == "ProductName" && /Kwadrat 11/ { print ikona; exit }')
[[ -n $ikona_wpisu ]] || blad "Apps & features has no icon for the game (no ProductIcon)"
mkdir -p "$katalog/ikona-wpisu"
cp "$(winepath -u "$ikona_wpisu" 2>/dev/null)" "$katalog/ikona-wpisu/kwadrat11.ico" ||
    blad "Apps & features' icon $ikona_wpisu is not there"
icotool --extract --output="$katalog/ikona-wpisu" "$katalog/ikona-wpisu/kwadrat11.ico"
diff -r -x kwadrat11.ico "$katalog/ikona-exe" "$katalog/ikona-wpisu" >/dev/null ||
    blad "Apps & features' icon is not the program's"
echo "OK the icon: in the program ($(icotool --list "$katalog/ikona-exe/kwadrat11.ico" | wc -l) sizes), the installer's shortcut and Apps & features ($ikona_wpisu)"

# The Authenticode signatures, against the CA of the release's certificate:
# the installer's, the zip's program's and the installed program's each
# verify, and with one byte changed each does not.
if [[ -n ${KWADRAT11_AUTHENTICODE_CA:-} ]]; then
    mkdir -p "$katalog/zip"
    unzip -q "$(find "$(dirname "$msi")" -name 'kwadrat11-*-win64.zip')" -d "$katalog/zip"
    for podpisany in "$msi" "$(find "$katalog/zip" -name kwadrat11.exe)" "$gra/kwadrat11.exe"; do
        nazwa=${podpisany#"$katalog/"}
        osslsigncode verify -CAfile "$KWADRAT11_AUTHENTICODE_CA" -in "$podpisany" >"$katalog/weryfikacja.log" 2>&1 ||
            blad "$nazwa: its Authenticode signature does not verify: $(tail -n 3 "$katalog/weryfikacja.log")"
        cp "$podpisany" "$katalog/zmieniony"
        printf 'X' | dd of="$katalog/zmieniony" bs=1 seek=4000 conv=notrunc status=none
        if osslsigncode verify -CAfile "$KWADRAT11_AUTHENTICODE_CA" -in "$katalog/zmieniony" >/dev/null 2>&1; then
            blad "$nazwa with a byte changed still verifies"
        fi
        echo "OK $nazwa: signed, verified against $(basename "$KWADRAT11_AUTHENTICODE_CA"); with a byte changed, refused"
    done
else
    echo "(Authenticode signatures not verified: KWADRAT11_AUTHENTICODE_CA names no CA)"
fi
echo "OK installed silently in Program Files, played byte for byte; shortcut: $(skroty | sed "s|$WINEPREFIX/drive_c/||")"

# The next version: the same files, a version up.
wersja=$(wersja_zainstalowana)
nastepna=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$wersja")
cmake -DBUDOWA="$klon/build/windows" -DMSI="$katalog/nastepna.msi" -DWERSJA="$nastepna" \
    -DDATA="$(date +%s)" -DWIXL="$(command -v wixl)" -DMSIBUILD="$(command -v msibuild)" \
    -DFAKETIME="$(command -v faketime)" -P "$klon/windows/msi.cmake" >"$katalog/nastepna.log" 2>&1 ||
    blad "the next version's installer failed ($katalog/nastepna.log)"
wine msiexec /i "$(winepath -w "$katalog/nastepna.msi" 2>/dev/null)" /qn || blad "installing $nastepna over $wersja failed"
[[ $(instalacje) == 1 && $(wersja_zainstalowana) == "$nastepna" ]] ||
    blad "after installing $nastepna: $(instalacje) installations, version $(wersja_zainstalowana)"
echo "OK $nastepna replaced $wersja: one installation, version $(wersja_zainstalowana)"

if wine msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn; then
    blad "$wersja was installed over $nastepna"
fi
[[ $(instalacje) == 1 && $(wersja_zainstalowana) == "$nastepna" ]] || blad "the refused downgrade changed the installation"
# What Windows shows then: the installer's launch condition and its message.
komunikat=$(msiinfo export "$msi" LaunchCondition | tr -d '\r' | awk -F'\t' '$1 == "NOT WIX_DOWNGRADE_DETECTED" { print $2 }')
[[ $komunikat == *nowsza* ]] || blad "the installer has no Polish message for a downgrade"
echo "OK $wersja refused over $nastepna, with: $komunikat"

wine msiexec /x "$(winepath -w "$katalog/nastepna.msi" 2>/dev/null)" /qn || blad "msiexec /x failed"
[[ ! -e $gra && -z $(skroty) && $(instalacje) == 0 ]] || blad "uninstalling left: $(ls "$gra" 2>/dev/null) $(skroty)"
echo "OK uninstalled: no file, no shortcut, no entry"
