# Makes the Windows zip with cpack into a scratch folder and checks it: one
# top folder holding exactly the .exe, CZYTAJ.txt and LICENSE.txt; the .exe
# stripped and carrying its icon and its version resource; the two texts
# with CR LF line ends, the players' text marked as UTF-8 for Notepad and
# naming its version.
# The unpacked .exe is played by the test that follows.
#
#   cmake -DCPACK=... -DBUDOWA=... -DKATALOG=... -DNAZWA=<name>-<version>-win64
#         -DOBJDUMP=... -DPRODUKT=... -DWERSJA=... -DOPIS=... -DWRESTOOL=...
#         -DICOTOOL=... -DIKONA=.../kwadrat11.ico -P pakiet_zip.cmake

cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/uruchom.cmake")

file(REMOVE_RECURSE "${KATALOG}")
file(MAKE_DIRECTORY "${KATALOG}/rozpakowane")
uruchom("${KATALOG}" "${CPACK}" --config "${BUDOWA}/CPackConfig.cmake" -G ZIP -B "${KATALOG}")
set(zip "${KATALOG}/${NAZWA}.zip")
if(NOT EXISTS "${zip}")
    message(FATAL_ERROR "cpack made no ${NAZWA}.zip")
endif()
uruchom("${KATALOG}/rozpakowane" "${CMAKE_COMMAND}" -E tar xf "${zip}")

set(bledy "")
file(GLOB_RECURSE pliki RELATIVE "${KATALOG}/rozpakowane" "${KATALOG}/rozpakowane/*")
list(SORT pliki)
set(oczekiwane "${NAZWA}/CZYTAJ.txt" "${NAZWA}/LICENSE.txt" "${NAZWA}/kwadrat11.exe")
if(NOT pliki STREQUAL oczekiwane)
    string(APPEND bledy "files: ${pliki}\nexpected: ${oczekiwane}\n")
endif()
set(katalog "${KATALOG}/rozpakowane/${NAZWA}")

# Stripped: no debug sections left.
execute_process(COMMAND "${OBJDUMP}" -h "${katalog}/kwadrat11.exe"
    OUTPUT_VARIABLE sekcje
    COMMAND_ERROR_IS_FATAL ANY)
if(sekcje MATCHES "\\.debug")
    string(APPEND bledy "kwadrat11.exe keeps debug sections:\n${sekcje}\n")
endif()

# The version resource: each value is stored in UTF-16 after its key,
# aligned to four bytes from the start of its entry.
function(utf16 tekst wynik)
    file(WRITE "${KATALOG}/ascii" "${tekst}")
    file(READ "${KATALOG}/ascii" hex HEX)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    set(${wynik} "${hex}" PARENT_SCOPE)
endfunction()
file(READ "${katalog}/kwadrat11.exe" exe HEX)
foreach(para "ProductName=${PRODUKT}" "ProductVersion=${WERSJA}" "FileVersion=${WERSJA}"
        "FileDescription=${OPIS}")
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${para}")
    set(klucz "${CMAKE_MATCH_1}")
    set(wartosc "${CMAKE_MATCH_2}")
    utf16("${klucz}" hex_klucza)
    utf16("${wartosc}" hex_wartosci)
    string(LENGTH "${klucz}" dlugosc)
    math(EXPR wypelnienie "(4 - (6 + (${dlugosc} + 1) * 2) % 4) % 4")
    string(REPEAT "00" ${wypelnienie} zera)
    string(FIND "${exe}" "${hex_klucza}0000${zera}${hex_wartosci}0000" gdzie)
    if(gdzie EQUAL -1)
        string(APPEND bledy "the version resource lacks ${klucz} = '${wartosc}'\n")
    endif()
endforeach()

# The icon, as Windows takes it from the program: every image of the
# build's, the same. (The program's resources pad the last image: its .ico
# is not the build's byte for byte.)
foreach(skad exe budowa)
    file(REMOVE_RECURSE "${KATALOG}/ikona-${skad}")
    file(MAKE_DIRECTORY "${KATALOG}/ikona-${skad}")
endforeach()
execute_process(COMMAND "${WRESTOOL}" --extract --type=group_icon "${katalog}/kwadrat11.exe"
    OUTPUT_FILE "${KATALOG}/ikona-exe/kwadrat11.ico")
file(COPY_FILE "${IKONA}" "${KATALOG}/ikona-budowa/kwadrat11.ico")
foreach(skad exe budowa)
    execute_process(COMMAND "${ICOTOOL}" --extract "--output=${KATALOG}/ikona-${skad}"
        "${KATALOG}/ikona-${skad}/kwadrat11.ico" OUTPUT_QUIET ERROR_QUIET)
    file(GLOB obrazy RELATIVE "${KATALOG}/ikona-${skad}" "${KATALOG}/ikona-${skad}/*.png")
    list(SORT obrazy)
    set(obrazy_${skad} "")
    foreach(obraz IN LISTS obrazy)
        file(SHA256 "${KATALOG}/ikona-${skad}/${obraz}" skrot)
        list(APPEND obrazy_${skad} "${obraz}=${skrot}")
    endforeach()
endforeach()
if(obrazy_budowa STREQUAL "" OR NOT obrazy_exe STREQUAL obrazy_budowa)
    string(APPEND bledy "kwadrat11.exe does not carry the icon ${IKONA}: ${obrazy_exe}\n")
endif()

# The texts as Windows editors want them: CR LF line ends, no LF alone; the
# players' text marked as UTF-8 for Notepad and naming its version.
foreach(plik CZYTAJ.txt LICENSE.txt)
    file(READ "${katalog}/${plik}" hex HEX)
    set(hex_${plik} "${hex}")
    # Byte by byte, without the CR LF pairs: no LF may be left.
    string(REGEX REPLACE "(..)" " \\1" hex "${hex}")
    string(REPLACE " 0d 0a" "" hex "${hex}")
    if(hex MATCHES " 0a")
        string(APPEND bledy "${plik} has a line end without CR\n")
    endif()
endforeach()
if(NOT hex_CZYTAJ.txt MATCHES "^efbbbf")
    string(APPEND bledy "CZYTAJ.txt does not start with the UTF-8 byte order mark\n")
endif()
file(READ "${katalog}/CZYTAJ.txt" czytaj)
string(FIND "${czytaj}" "${PRODUKT} ${WERSJA}" gdzie)
if(gdzie EQUAL -1)
    string(APPEND bledy "CZYTAJ.txt does not name ${PRODUKT} ${WERSJA}\n")
endif()

if(NOT bledy STREQUAL "")
    message(FATAL_ERROR "${zip}:\n${bledy}")
endif()
