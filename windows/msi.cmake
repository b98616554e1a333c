# Makes the Windows installer: the build installed stripped into a scratch
# folder (what the zip holds), then wixl. wixl stamps the time and a random
# package code into the installer: the time is the release date (run under
# faketime) and the package code is set from the version, so that two builds
# of one commit give the same bytes.
#
#   cmake -DBUDOWA=... -DMSI=.../x.msi -DWERSJA=1.0.0 -DDATA=<seconds>
#         -DWIXL=... -DMSIBUILD=... -DFAKETIME=... [-DIKONA=.../kwadrat11.ico]
#         [-DOSSLSIGNCODE=...] -P msi.cmake
#
# IKONA is the program's icon, for the shortcut and Apps & features: by
# default the one the build BUDOWA made.
#
# With a key named in the environment, the program inside and the installer
# are signed (podpis.cmake).

cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/uruchom.cmake")

foreach(narzedzie WIXL MSIBUILD FAKETIME)
    if(NOT ${narzedzie})
        message(FATAL_ERROR "The installer is made with wixl and msibuild (msitools), dated with "
            "faketime: apt-get install wixl msitools faketime")
    endif()
endforeach()

if(NOT IKONA)
    set(IKONA "${BUDOWA}/windows/kwadrat11.ico")
endif()
if(NOT EXISTS "${IKONA}")
    message(FATAL_ERROR "No icon ${IKONA}: build the program first (cmake --build --preset windows)")
endif()

# The upgrade code is the product's for good, never to change: by it a new
# version finds the old one. Each version is a product of its own, and each
# installer a package of its own.
set(kod_aktualizacji 6f0a3c58-1d5e-4b8a-9a0e-2c1b7e4d9a11)
string(UUID kod_produktu NAMESPACE ${kod_aktualizacji} NAME "produkt ${WERSJA}" TYPE SHA1 UPPER)
string(UUID kod_pakietu NAMESPACE ${kod_aktualizacji} NAME "pakiet ${WERSJA}" TYPE SHA1 UPPER)

# strip stamps the time into the program unless SOURCE_DATE_EPOCH names it:
# the installer's program is then the zip's, byte for byte.
set(ENV{SOURCE_DATE_EPOCH} "${DATA}")

get_filename_component(katalog "${MSI}" DIRECTORY)
set(zawartosc "${katalog}/msi-zawartosc")
file(REMOVE_RECURSE "${zawartosc}")
uruchom("${katalog}" "${CMAKE_COMMAND}" --install "${BUDOWA}" --prefix "${zawartosc}" --strip)
# The cabinet stamps each file's time: all of them the release date, as in
# the zip, not when this build wrote or stripped them. Set as a date, not
# as "now" under a clock that faketime starts there: that clock moves on, and
# on a busy machine the files were stamped a second or two later.
file(GLOB_RECURSE pliki "${zawartosc}/*")
uruchom("${katalog}" touch -d "@${DATA}" ${pliki})
# wixl and msibuild stamp the clock's time into the installer (Debian 13's
# wixl into each file of the cabinet): the clock stands still at the release
# date. faketime stops it at a date and time (local, as CMake writes it from
# SOURCE_DATE_EPOCH); at @seconds it only starts it there, and a build that
# takes seconds longer would differ.
string(TIMESTAMP chwila "%Y-%m-%d %H:%M:%S")
# wixl takes the files' paths relative to where it runs; the icon there too,
# for the installer's own table (the wxs lists the files to install).
file(COPY_FILE "${IKONA}" "${zawartosc}/kwadrat11.ico")
uruchom("${zawartosc}" "${FAKETIME}" -f "${chwila}" "${WIXL}" -a x64 -D "Wersja=${WERSJA}"
    -D "KodAktualizacji=${kod_aktualizacji}" -D "KodProduktu=${kod_produktu}"
    -o "${MSI}" "${CMAKE_CURRENT_LIST_DIR}/kwadrat11.wxs")
# The template is "platform;language"; the semicolon is escaped from CMake's
# lists.
uruchom("${katalog}" "${FAKETIME}" -f "${chwila}" "${MSIBUILD}" "${MSI}"
    -s "Kwadrat 11" "Autorzy gry kwadrat11" "x64\;1045" "{${kod_pakietu}}")
file(REMOVE_RECURSE "${zawartosc}")
# Signed last, when the environment names a key: the signature covers all.
set(PLIK "${MSI}")
include("${CMAKE_CURRENT_LIST_DIR}/podpis.cmake")
message(STATUS "${MSI}")
