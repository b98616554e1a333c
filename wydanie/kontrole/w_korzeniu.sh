#!/bin/bash
# The steps the repository's checks (repozytorium.sh) take inside a fresh
# Debian root, as root, in /root, where they copied the page's lines
# (linie.sh), the transcript player (graj.sh) and a game (sukces.in and
# .out); each argument is one step, in order.
#
#   bash -e w_korzeniu.sh STEP...

export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive
cd /root || exit 2

while (($# > 0)); do
    case $1 in
        # The page's lines, exactly, as the admin copies them.
        dodaj) bash -e -x linie.sh ;;
        # The same, all but the install at the end.
        dodaj_bez_instalacji)
            head -n -1 linie.sh >linie-bez-instalacji.sh
            bash -e -x linie-bez-instalacji.sh
            apt-get update
            ;;
        graj)
            sh graj.sh sukces.in -- /usr/games/kwadrat11
            echo "OK the game played byte for byte: $(dpkg-query -W -f='${Package} ${Version} ${Architecture}' kwadrat11)"
            ;;
        aktualizuj)
            apt-get update
            apt-get upgrade
            wersja=$(dpkg-query -W -f='${Version}' kwadrat11)
            [[ $wersja == "$2" ]] || { echo "after apt-get upgrade: kwadrat11 $wersja, not $2"; exit 1; }
            echo "OK apt-get upgrade brought kwadrat11 $wersja"
            shift
            ;;
        # Nothing of the package is left: no file dpkg knew, no entry.
        usun)
            dpkg-query -L kwadrat11 | sort >pliki
            apt-get purge kwadrat11
            if dpkg-query -W kwadrat11 2>/dev/null; then
                echo "kwadrat11 is still known to dpkg after purge"
                exit 1
            fi
            while read -r plik; do
                if [[ -f $plik ]]; then
                    echo "left after purge: $plik"
                    exit 1
                fi
            done <pliki
            echo "OK apt-get purge left none of its $(wc -l <pliki) paths"
            ;;
        odrzuca_pakiet)
            if apt-get install kwadrat11 >apt.log 2>&1; then
                cat apt.log
                echo "a changed package was installed"
                exit 1
            fi
            grep -E 'Hash Sum mismatch|unexpected size' apt.log | sed 's/^/apt said: /' | head -n 3
            grep -qE 'Hash Sum mismatch|unexpected size' apt.log
            if dpkg-query -W kwadrat11 2>/dev/null; then
                echo "kwadrat11 got installed"
                exit 1
            fi
            echo "OK the changed package was refused, nothing installed"
            ;;
        # As a machine that adds the repository now: no index of it yet.
        odrzuca_podpis)
            rm -rf /var/lib/apt/lists/*
            if apt-get update >apt.log 2>&1; then
                cat apt.log
                echo "a Release signed by another key was taken"
                exit 1
            fi
            grep -E 'NO_PUBKEY|not signed|signatures' apt.log | sed 's/^/apt said: /' | head -n 3
            grep -q 'NO_PUBKEY' apt.log
            if apt-get install kwadrat11 >>apt.log 2>&1; then
                echo "kwadrat11 was installed from a Release signed by another key"
                exit 1
            fi
            echo "OK the Release signed by another key was refused, nothing to install"
            ;;
        *)
            echo "w_korzeniu.sh: unknown step $1"
            exit 2
            ;;
    esac
    shift
done
