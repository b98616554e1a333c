#!/usr/bin/env bash
# The release's APT repository, served on 127.0.0.1 under a sub-path as a
# static host would serve FOLDER (a copy, which the checks change), in fresh
# minimal Debian roots that run the download page's own lines:
#
#   wydanie/kontrole/repozytorium.sh WORK FOLDER
#
# Debian 13: install, play a game byte for byte, purge, and nothing is left.
# Debian 12: install and play; the next version (one Debian revision up,
# built here in a fresh Debian 12 root, published into the served folder
# with reprepro's state of WORK/reprepro and the release's key,
# KWADRAT11_KLUCZ) arrives with apt-get upgrade and plays; purge.
# Tampering, in a Debian 12 root: a package with one byte changed, and a
# Release signed by another key, are refused. An arm64 root under qemu
# installs and plays. As root.
set -euo pipefail
wydanie=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=wydanie/lib/wspolne.sh
source "$wydanie/lib/wspolne.sh"
# shellcheck source=wydanie/lib/korzenie.sh
source "$wydanie/lib/korzenie.sh"
# shellcheck source=wydanie/lib/binfmt.sh
source "$wydanie/lib/binfmt.sh"
# shellcheck source=wydanie/lib/budowanie.sh
source "$wydanie/lib/budowanie.sh"
(($# == 2)) || { echo "usage: $0 WORK FOLDER" >&2; exit 2; }
wlasne_procesy "$@"
wymagaj_korzeni
wymagaj_budowania
wymagaj gpg:gnupg reprepro:reprepro faketime:faketime node:nodejs dpkg-source:dpkg-dev dpkg-scanpackages:dpkg-dev
wymagania_sprawdzone
[[ -n ${KWADRAT11_KLUCZ:-} ]] || blad "KWADRAT11_KLUCZ names no key: the next version is signed with the release's"

praca=$(realpath "$1")
folder=$(realpath "$2")
nazwa=kwadrat11
wersja=$(wersja "$praca")
klon=$praca/klon/$nazwa
data=$(z_manifestu "$praca" data)
tymczasowy=$(mktemp -d /var/tmp/kwadrat11-repozytorium.XXXXXX)
po_wyjsciu rm -rf --one-file-system "$tymczasowy"

krok "Checks: the folder served on 127.0.0.1"
serwowany=$tymczasowy/serwowany
cp -a "$folder" "$serwowany"
cp -a "$praca/reprepro" "$tymczasowy/reprepro"
serwuj "$serwowany" "$tymczasowy/serwer.log"
adres=$adres_serwera
echo "$adres"
# The page names the address the folder was made for; the roots reach it here.
node -e '
    const tekst = require("node:fs").readFileSync(process.argv[1], "utf8");
    const blok = tekst.match(/<pre id="repozytorium"><code>([^<]*)<\/code><\/pre>/)[1];
    process.stdout.write(blok.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&amp;/g, "&") + "\n");
' "$folder/index.html" >"$tymczasowy/linie.sh"
adres_folderu=$(grep -o "https\?://[^ ]*debian/$nazwa.sources" "$tymczasowy/linie.sh" | head -n 1)
adres_folderu=${adres_folderu%debian/$nazwa.sources}
[[ -n $adres_folderu ]] || blad "the page's lines name no address of $nazwa.sources"
sed -i "s|$adres_folderu|$adres|g" "$tymczasowy/linie.sh"
sed -i "s|$adres_folderu|$adres|g" "$serwowany/debian/$nazwa.sources"

# w_korzeniu RELEASE ARCH LOG HOOK...: a copy of a minimal root kept in WORK,
# with the page's lines, the player, a game and w_korzeniu.sh in its /root,
# in which the hooks run in order (a shell command on the host, the root in
# $1); apt answers yes, as the admin would. The copy is thrown away.
w_korzeniu() {
    local wydanie_debiana=$1 arch=$2 zachowany
    zachowany=$(minimalny "$praca" "$wydanie_debiana" "$arch")
    w_kopii "$zachowany" "$3" \
        'echo "APT::Get::Assume-Yes \"true\";" >"$1/etc/apt/apt.conf.d/90tak"' \
        "copy-in $tymczasowy/linie.sh $klon/tests/graj.sh $klon/tests/transkrypty/sukces.in $klon/tests/transkrypty/sukces.out $wydanie/kontrole/w_korzeniu.sh /root" \
        "${@:4}"
    grep -E '^(OK|kwadrat11|apt said) ' "$3" || true
}

# What only reads the repository as the release made it goes side by side:
# a Debian 13 root, an arm64 root under qemu, and the next version's build
# (in a Debian 12 root, as the release's package for it is). What changes
# the served folder comes after.
krok "Checks: side by side, a fresh Debian 13 root, an arm64 root under qemu, and the next version built"
binfmt_wlacz
obok_siebie "the Debian 13 root" "$tymczasowy/trixie-etap.log" w_korzeniu trixie amd64 "$tymczasowy/trixie.log" \
    'chroot "$1" bash -e /root/w_korzeniu.sh dodaj graj' \
    'chroot "$1" bash -e /root/w_korzeniu.sh usun'
obok_siebie "the arm64 root" "$tymczasowy/arm64-etap.log" w_korzeniu bookworm arm64 "$tymczasowy/arm64.log" \
    'chroot "$1" bash -e /root/w_korzeniu.sh dodaj graj'
obok_siebie "the next version's build" "$tymczasowy/rewizja-etap.log" zbuduj_rewizje bookworm "$praca" 99
obok_siebie_czekaj
krok "Checks: the repository in a fresh Debian 13 root: the page's lines, a game, purge"
cat "$tymczasowy/trixie-etap.log"
krok "Checks: the arm64 package from the repository, in an arm64 root under qemu"
cat "$tymczasowy/arm64-etap.log"

krok "Checks: the next release arrives with apt-get upgrade, in a fresh Debian 12 root"
w_korzeniu bookworm amd64 "$tymczasowy/bookworm.log" \
    'chroot "$1" bash -e /root/w_korzeniu.sh dodaj graj' \
    "$wydanie/etapy/repozytorium.sh $tymczasowy/reprepro $serwowany/debian $data $KWADRAT11_KLUCZ $praca/bookworm-$wersja-99/${nazwa}_$wersja-99_amd64.deb" \
    "chroot \"\$1\" bash -e /root/w_korzeniu.sh aktualizuj $wersja-99" \
    'chroot "$1" bash -e /root/w_korzeniu.sh graj usun'

krok "Checks: a changed byte in a package and a Release signed by another key are refused"
obcy=$tymczasowy/obcy-gnupg
mkdir -m 700 "$obcy"
po_wyjsciu gpgconf --homedir "$obcy" --kill all
gpg --homedir "$obcy" --batch --quiet --passphrase '' --quick-generate-key 'someone else <test@example.org>' ed25519 sign never
deb=$(find "$serwowany/debian/pool" -name "${nazwa}_$wersja-99_amd64.deb")
cp "$deb" "$tymczasowy/nienaruszony.deb"
dists=$serwowany/debian/dists/stable
cp "$dists/InRelease" "$dists/Release.gpg" "$tymczasowy/"
w_korzeniu bookworm amd64 "$tymczasowy/podmiany.log" \
    "printf 'X' | dd of=$deb bs=1 seek=2000 conv=notrunc status=none" \
    'chroot "$1" bash -e /root/w_korzeniu.sh dodaj_bez_instalacji odrzuca_pakiet' \
    "cp $tymczasowy/nienaruszony.deb $deb" \
    "gpg --homedir $obcy --batch --yes --clearsign -o $dists/InRelease $dists/Release && gpg --homedir $obcy --batch --yes --armor --detach-sign -o $dists/Release.gpg $dists/Release" \
    'chroot "$1" bash -e /root/w_korzeniu.sh odrzuca_podpis' \
    "cp $tymczasowy/InRelease $tymczasowy/Release.gpg $dists/"
