#!/usr/bin/env bash
# Checks a release of kwadrat11 as whoever receives it: a school's admin, a
# packager, a reviewer. Nothing in the release is trusted but what the key you
# name has signed:
#
#   sprawdz.sh [--ca CA.pem] [--przebuduj] FOLDER_OR_ADDRESS FINGERPRINT
#
# FOLDER_OR_ADDRESS  a release folder (or a copy of one), or the address it
#                    is served from (http:// or https://), fetched first
# FINGERPRINT        the fingerprint of the release's OpenPGP key, as you
#                    got it from a source you trust (spaces allowed)
# --ca CA.pem        the certification authority (PEM) that must have issued
#                    the Windows files' code-signing certificate; without it,
#                    who signed them is shown
# --przebuduj        also rebuild the release from its verified source
#                    tarball and compare every artifact (as root; see below)
#
# It checks, in order:
# - SHA256SUMS.asc is a signature of SHA256SUMS by that key; if not, it stops
#   there, as nothing else can be trusted;
# - every file has the sum SHA256SUMS gives it;
# - the source tarball's signature, and the repository's InRelease and
#   Release.gpg, are by that key; every Packages file is the one InRelease
#   names; the pool holds exactly the packages Packages describes, each with
#   its size and SHA-256, and each with its .buildinfo beside it, naming it;
# - the installer, the zip's kwadrat11.exe and the kwadrat11.exe the
#   installer installs each carry an Authenticode signature (SHA-256) that
#   fits the file (a file changed after it was signed is told apart from a
#   signer that cannot be followed to a CA), issued by the CA of --ca.
# With --przebuduj it then builds the release again from the source tarball
# (its own wydanie/etapy/przebudowa.sh: the Debian packages in fresh roots of
# the release each .buildinfo names, the Windows zip and installer, the game
# in the browser), with the published Authenticode signatures attached to the
# rebuilt files, and prints each artifact as identical or differs (with
# diffoscope's summary for a .deb, if diffoscope is installed).
#
# Exit status: 0 when every check passed; 1 when one failed (each failure is
# named); 2 for a wrong use, a missing program, or nothing to check.
set -euo pipefail

program=$(basename "$0")
uzycie() {
    echo "usage: $program [--ca CA.pem] [--przebuduj] FOLDER_OR_ADDRESS FINGERPRINT" >&2
    exit 2
}
nie_mozna() {
    echo "$program: $*" >&2
    exit 2
}

ca="" przebuduj=0
while (($# > 0)); do
    case $1 in
        --ca)
            (($# >= 2)) || uzycie
            ca=$2
            shift 2
            ;;
        --przebuduj)
            przebuduj=1
            shift
            ;;
        -*) uzycie ;;
        *) break ;;
    esac
done
(($# == 2)) || uzycie
zrodlo=$1
odcisk=$(tr -d ' ' <<<"$2" | tr '[:lower:]' '[:upper:]')
[[ $odcisk =~ ^([0-9A-F]{40}|[0-9A-F]{64})$ ]] ||
    nie_mozna "\"$2\" is not an OpenPGP key fingerprint (40 or 64 hexadecimal digits)"
if [[ -n $ca ]]; then
    [[ -f $ca ]] || nie_mozna "--ca: $ca is not a file"
    openssl x509 -in "$ca" -noout 2>/dev/null || nie_mozna "--ca: $ca is not a PEM certificate"
    ca=$(realpath "$ca")
fi

# The programs it needs, all named at once.
brakuje=()
for para in gpgv:gpgv sha256sum:coreutils openssl:openssl osslsigncode:osslsigncode unzip:unzip \
    msiextract:msitools curl:curl; do
    command -v "${para%%:*}" >/dev/null || brakuje+=("${para#*:}")
done
((${#brakuje[@]} == 0)) || nie_mozna "missing programs: apt-get install ${brakuje[*]}"

tymczasowy=$(mktemp -d)
trap 'rm -rf "$tymczasowy"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

bledy=0
# zle TEXT: a failed check, named; the others go on.
zle() {
    echo "FAILED: $*"
    bledy=1
}
dobrze() { echo "OK $*"; }

# A safe relative path, as SHA256SUMS may name.
sciezka_wydania() {
    [[ $1 =~ ^[A-Za-z0-9._+-][A-Za-z0-9._+/-]*$ && ! $1 =~ (^|/)\.\.(/|$) ]]
}

# The release: a folder here, or fetched from its address.
if [[ $zrodlo =~ ^https?:// ]]; then
    adres=$zrodlo
    [[ $adres == */ ]] || adres+=/
    folder=$tymczasowy/wydanie
    mkdir -p "$folder"
    pobierz() {
        local wynik
        wynik=$(curl -fsS --proto =http,https --create-dirs -o "$folder/$1" "$adres$1" 2>&1) ||
            nie_mozna "cannot fetch $adres$1: ${wynik:-no answer}"
    }
    pobierz SHA256SUMS
    pobierz SHA256SUMS.asc
    pobierz debian/kwadrat11-archive-keyring.gpg
else
    [[ -d $zrodlo ]] || nie_mozna "$zrodlo is neither a folder nor an http(s) address"
    folder=$(realpath "$zrodlo")
fi
for plik in SHA256SUMS SHA256SUMS.asc debian/kwadrat11-archive-keyring.gpg; do
    [[ -f $folder/$plik ]] || nie_mozna "$zrodlo is not a release: it has no $plik"
done

echo "== Signatures and sums, with the key $odcisk"
# The keyring the folder publishes is used only to read the key; a signature
# counts only if it is by the fingerprint given.
klucze=$folder/debian/kwadrat11-archive-keyring.gpg
# podpis_klucza SIGNATURE [FILE]: empty when SIGNATURE is a good signature by
# the key given; otherwise what is wrong.
podpis_klucza() {
    local stan
    stan=$(gpgv --status-fd 1 --keyring "$klucze" "$@" 2>/dev/null || true)
    if grep -q "^\[GNUPG:\] VALIDSIG .* $odcisk\$" <<<"$stan" ||
        grep -q "^\[GNUPG:\] VALIDSIG $odcisk " <<<"$stan"; then
        return 0
    elif grep -q '^\[GNUPG:\] BADSIG' <<<"$stan"; then
        echo "its signature does not match it: it was changed after it was signed"
    elif grep -q '^\[GNUPG:\] VALIDSIG' <<<"$stan"; then
        echo "it is signed by another key, $(awk '/^\[GNUPG:\] VALIDSIG/ { print $NF; exit }' <<<"$stan"), not $odcisk"
    elif grep -q '^\[GNUPG:\] \(NO_PUBKEY\|ERRSIG\)' <<<"$stan"; then
        echo "it is signed by another key, $(awk '/^\[GNUPG:\] (NO_PUBKEY|ERRSIG)/ { print $3; exit }' <<<"$stan"), not $odcisk"
    else
        echo "it carries no valid signature"
    fi
}
powod=$(podpis_klucza "$folder/SHA256SUMS.asc" "$folder/SHA256SUMS")
if [[ -n $powod ]]; then
    echo "FAILED: SHA256SUMS: $powod"
    echo "$program: nothing in $zrodlo can be trusted" >&2
    exit 1
fi
dobrze "SHA256SUMS: signed by $odcisk"

# Every file SHA256SUMS names, fetched if the release is at an address.
mapfile -t pliki < <(awk '{ print $2 }' "$folder/SHA256SUMS")
for plik in "${pliki[@]}"; do
    sciezka_wydania "$plik" || { echo "FAILED: SHA256SUMS names an unsafe path: $plik"; exit 1; }
    [[ -z ${adres:-} || -f $folder/$plik ]] || pobierz "$plik"
done
if zle_sumy=$(cd "$folder" && sha256sum --quiet -c SHA256SUMS 2>&1); then
    dobrze "every sum: ${#pliki[@]} files"
else
    zle "sums that do not match SHA256SUMS: $(tr '\n' ' ' <<<"$zle_sumy")"
fi

tarball=$(printf '%s\n' "${pliki[@]}" | grep -E '^zrodla/kwadrat11-[^/]*\.tar\.gz$' || true)
if [[ -z $tarball || ! -f $folder/$tarball.asc ]]; then
    zle "no signed source tarball (zrodla/kwadrat11-VERSION.tar.gz and .asc)"
elif powod=$(podpis_klucza "$folder/$tarball.asc" "$folder/$tarball") && [[ -z $powod ]]; then
    dobrze "$tarball: signed by $odcisk"
else
    zle "$tarball: $powod"
fi

echo "== The APT repository"
dists=$folder/debian/dists/stable
wydanie_apt=$tymczasowy/Release
if [[ ! -f $dists/InRelease ]]; then
    zle "debian/dists/stable/InRelease is missing"
else
    powod=$(podpis_klucza "$dists/InRelease")
    if [[ -n $powod ]] || ! gpgv --keyring "$klucze" --output "$wydanie_apt" "$dists/InRelease" >/dev/null 2>&1; then
        zle "InRelease: ${powod:-its signature does not verify}"
        wydanie_apt=""
    else
        dobrze "InRelease: signed by $odcisk"
    fi
fi
if [[ -f $dists/Release.gpg ]]; then
    powod=$(podpis_klucza "$dists/Release.gpg" "$dists/Release")
    if [[ -z $powod ]]; then dobrze "Release.gpg: signed by $odcisk"; else zle "Release.gpg: $powod"; fi
fi
if [[ -n $wydanie_apt ]]; then
    # InRelease (as signed) gives each Packages file's hash; Packages each
    # package's.
    while read -r skrot _ plik; do
        if [[ ! -f $dists/$plik ]]; then
            zle "InRelease names $plik, which is missing"
        elif [[ $(sha256sum <"$dists/$plik" | cut -d' ' -f1) != "$skrot" ]]; then
            zle "$plik is not the one InRelease names"
        fi
    done < <(awk '/^SHA256:/ { w = 1; next } /^[^ ]/ { w = 0 } w && $3 ~ /Packages$/' "$wydanie_apt")
    opisane=() bledy_przed=$bledy
    while read -r plik rozmiar skrot; do
        opisane+=("$plik")
        if ! sciezka_wydania "$plik" || [[ ! -f $folder/debian/$plik ]]; then
            zle "Packages lists $plik, which is not in the pool"
        elif [[ $(stat -c %s "$folder/debian/$plik") != "$rozmiar" ||
            $(sha256sum <"$folder/debian/$plik" | cut -d' ' -f1) != "$skrot" ]]; then
            zle "$plik in the pool is not the package Packages describes (size or SHA-256)"
        else
            buildinfo=${plik%.deb}.buildinfo
            if [[ ! -f $folder/debian/$buildinfo ]]; then
                zle "$plik has no .buildinfo beside it"
            elif ! awk '/^Checksums-Sha256:/ { w = 1; next } /^[^ ]/ { w = 0 } w { print $1, $3 }' \
                "$folder/debian/$buildinfo" | grep -qx "$skrot $(basename "$plik")"; then
                zle "$buildinfo does not name $(basename "$plik") as it is"
            fi
        fi
    done < <(find "$dists" -name Packages -exec awk '
        /^Filename:/ { f = $2 } /^Size:/ { s = $2 } /^SHA256:/ { h = $2 }
        /^$/ { if (f) print f, s, h; f = "" } END { if (f) print f, s, h }' {} +)
    while IFS= read -r plik; do
        printf '%s\n' "${opisane[@]}" | grep -qxF "${plik#"$folder/debian/"}" ||
            zle "the pool holds ${plik#"$folder/"}, which Packages does not list"
    done < <(find "$folder/debian/pool" -type f -name '*.deb')
    ((${#opisane[@]} > 0)) || zle "Packages lists no package"
    ((bledy > bledy_przed)) || dobrze "${#opisane[@]} packages in the pool, each as Packages describes it, each with its .buildinfo"
fi

echo "== The Windows files' Authenticode signatures"
# podpisujacy FILE: the subject and SHA-256 fingerprint of FILE's signer,
# the certificate of the signature whose issuer and serial number it names
# (a serial number is unique only under its issuer).
podpisujacy() {
    local seria wystawca certyfikat
    seria=$(osslsigncode verify -in "$1" 2>/dev/null |
        awk '/Signer #0:/ { w = 1 } w && /Serial :/ { print $3; exit }' || true)
    wystawca=$(osslsigncode verify -in "$1" 2>/dev/null |
        awk '/Signer #0:/ { w = 1 } w && /Issuer :/ { sub(/^[^:]*: /, ""); print; exit }' || true)
    rm -f "$tymczasowy/podpisujacy.pem"
    osslsigncode extract-signature -pem -in "$1" -out "$tymczasowy/podpisujacy.pem" >/dev/null 2>&1
    openssl pkcs7 -in "$tymczasowy/podpisujacy.pem" -print_certs 2>/dev/null |
        awk -v katalog="$tymczasowy" '/BEGIN CERT/ { n++ } n { print > (katalog "/cert-" n ".pem") }'
    for certyfikat in "$tymczasowy"/cert-*.pem; do
        if [[ $(openssl x509 -in "$certyfikat" -noout -serial | sed 's/serial=0*//') == "${seria##0}" &&
            $(openssl x509 -in "$certyfikat" -noout -issuer -nameopt compat | sed 's/^issuer=//') == "$wystawca" ]]; then
            openssl x509 -in "$certyfikat" -noout -subject -nameopt RFC2253 | sed 's/^subject=//'
            openssl x509 -in "$certyfikat" -noout -fingerprint -sha256 | sed 's/.*=//; s/://g'
        fi
    done
    rm -f "$tymczasowy"/cert-*.pem "$tymczasowy/podpisujacy.pem"
}
# authenticode NAME FILE: FILE's signature fits it, and who signed it; with
# --ca, the signer's certificate leads to that CA. Whether the signature fits
# is told by the file's digest against the one the signature holds: a chain
# that cannot be followed to a root (a certificate as CAs issue them, signer
# and intermediate, without the root; or no CA given) says nothing of that.
authenticode() {
    local nazwa=$1 plik=$2 wynik zweryfikowany=1 obecny obliczony kto
    # osslsigncode writes no file that is already there.
    rm -f "$tymczasowy/podpis.pem"
    if ! osslsigncode extract-signature -pem -in "$plik" -out "$tymczasowy/podpis.pem" >/dev/null 2>&1; then
        zle "$nazwa has no Authenticode signature"
        return
    fi
    # Against the CA, or without one against the system's, which are for
    # the web and do not issue code-signing certificates as a rule.
    local przeciw=()
    [[ -z $ca ]] || przeciw=(-CAfile "$ca")
    wynik=$(osslsigncode verify -in "$plik" "${przeciw[@]}" 2>&1) || zweryfikowany=0
    # The digest the signature holds, and the file's: of a program, its
    # "message digest"; of an installer, its "DigitalSignature".
    local jaki
    jaki=$(grep -m1 -oE '^Current (message digest|DigitalSignature)' <<<"$wynik" | sed 's/^Current //' || true)
    obecny=$(awk -v jaki="Current $jaki" 'index($0, jaki) == 1 { print $NF; exit }' <<<"$wynik")
    obliczony=$(awk -v jaki="Calculated $jaki" 'index($0, jaki) == 1 {
        print ($NF == "MISMATCH!!!" ? $(NF - 1) : $NF); exit }' <<<"$wynik")
    if [[ -z $obecny || $obecny != "$obliczony" ]]; then
        zle "$nazwa: changed after it was signed: its digest is not the one its Authenticode signature holds"
        return
    fi
    grep -q 'Message digest algorithm *: SHA256' <<<"$wynik" || zle "$nazwa: not signed with SHA-256"
    mapfile -t kto < <(podpisujacy "$plik")
    local podpisal="signed by ${kto[0]:-?}, certificate SHA-256 ${kto[1]:-?}"
    if ((zweryfikowany)); then
        if [[ -n $ca ]]; then
            dobrze "$nazwa: the signature fits; $podpisal, issued by the CA of $(basename "$ca")"
        else
            dobrze "$nazwa: the signature fits; $podpisal, issued by a CA this system trusts"
        fi
    elif grep -q 'PKCS7_signatureVerify' <<<"$wynik"; then
        # The chain was followed, and the signature itself does not verify.
        zle "$nazwa: its Authenticode signature is damaged: it does not verify with its own certificate"
    elif [[ -n $ca ]]; then
        zle "$nazwa: its Authenticode signature is not from the CA of $(basename "$ca") ($podpisal)"
    else
        # Without the root, osslsigncode stops at the chain, before the
        # signature's own check: only the digest is known to fit.
        dobrze "$nazwa: its digest is the one its signature holds; $podpisal (the signer is not verified without the root: name the CA with --ca)"
    fi
}
msi=$(printf '%s\n' "${pliki[@]}" | grep -E '^windows/.*\.msi$' || true)
zip=$(printf '%s\n' "${pliki[@]}" | grep -E '^windows/.*\.zip$' || true)
if [[ -z $msi || -z $zip ]]; then
    zle "no Windows installer and zip in windows/"
else
    authenticode "$msi" "$folder/$msi"
    mkdir -p "$tymczasowy/zip" "$tymczasowy/msi"
    unzip -q "$folder/$zip" -d "$tymczasowy/zip"
    exe=$(find "$tymczasowy/zip" -name kwadrat11.exe | head -n 1)
    if [[ -n $exe ]]; then authenticode "$zip: kwadrat11.exe" "$exe"; else zle "$zip holds no kwadrat11.exe"; fi
    msiextract -C "$tymczasowy/msi" "$folder/$msi" >/dev/null
    exe=$(find "$tymczasowy/msi" -name kwadrat11.exe | head -n 1)
    if [[ -n $exe ]]; then authenticode "$msi: kwadrat11.exe" "$exe"; else zle "$msi installs no kwadrat11.exe"; fi
fi

if ((przebuduj)); then
    echo "== The release built again from its source tarball"
    if ((bledy)); then
        echo "$program: not rebuilt: the release failed the checks above" >&2
        exit 1
    fi
    [[ $(id -u) == 0 ]] || nie_mozna "--przebuduj needs root (the Debian packages are built in fresh roots)"
    mkdir -p "$tymczasowy/zrodla" "$tymczasowy/podpisy"
    tar -xzf "$folder/$tarball" -C "$tymczasowy/zrodla"
    drzewo=$tymczasowy/zrodla/$(basename "$tarball" .tar.gz)
    # The published signatures, to be attached to the rebuilt files. As PEM:
    # Debian 12's osslsigncode (2.5) extracts a program's signature in DER
    # with the header Windows stores it under, which openssl cannot read.
    exe=$(find "$tymczasowy/zip" -name kwadrat11.exe | head -n 1)
    osslsigncode extract-signature -pem -in "$exe" -out "$tymczasowy/podpisy/kwadrat11.exe.p7s" >/dev/null
    osslsigncode extract-signature -pem -in "$folder/$msi" -out "$tymczasowy/podpisy/$(basename "$msi").p7s" >/dev/null
    for p7s in "$tymczasowy/podpisy"/*.p7s; do
        openssl pkcs7 -in "$p7s" -print_certs
    done >"$tymczasowy/podpisy/certyfikaty.pem"
    wynik=$tymczasowy/wynik
    "$drzewo/wydanie/etapy/przebudowa.sh" "$folder" "$tymczasowy/podpisy" "$wynik" ||
        { echo "FAILED: the rebuild (its log is above)"; exit 1; }
    # porownaj NAME PUBLISHED REBUILT
    porownaj() {
        if [[ ! -e $3 ]]; then
            zle "$1: not rebuilt"
        elif diff -r -q "$2" "$3" >/dev/null 2>&1; then
            printf 'identical  %s\n' "$1"
        else
            printf 'differs    %s\n' "$1"
            bledy=1
            if [[ $1 == *.deb ]] && command -v diffoscope >/dev/null; then
                diffoscope --no-progress --text - "$2" "$3" 2>/dev/null | head -n 60 || true
            elif [[ -d $2 ]]; then
                diff -r -q "$2" "$3" || true
            fi
        fi
    }
    porownaj "$zip" "$folder/$zip" "$wynik/windows/$(basename "$zip")"
    porownaj "$msi" "$folder/$msi" "$wynik/windows/$(basename "$msi")"
    porownaj graj/ "$folder/graj" "$wynik/graj"
    while IFS= read -r deb; do
        porownaj "${deb#"$folder/"}" "$deb" "$wynik/debian/$(basename "$deb")"
    done < <(find "$folder/debian/pool" -name '*.deb' | LC_ALL=C sort)
fi

if ((bledy)); then
    echo "$program: $zrodlo failed the checks marked FAILED" >&2
    exit 1
fi
echo "$program: $zrodlo passed every check"
