# Installs the build tree into a scratch root KORZEN with cmake --install and
# checks that the game, its manual pages, its licence, and its desktop menu
# entry, icons and metadata land where GNUInstallDirs puts them, the entry
# naming the game where it is installed. The installed game is played by the test that
# follows.
#
#   cmake -DBUDOWA=... -DKORZEN=... -DBINDIR=... -DMANDIR=... -DDOCDIR=...
#         -DDATADIR=... -DNAZWA_PROGRAMU=... -DPROGRAM_ZAINSTALOWANY=...
#         -P instalacja.cmake

file(REMOVE_RECURSE "${KORZEN}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUDOWA}" --prefix "${KORZEN}"
    RESULT_VARIABLE status
    OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(ikony "${DATADIR}/icons/hicolor")
foreach(plik "${BINDIR}/${NAZWA_PROGRAMU}" "${MANDIR}/man6/kwadrat11.6" "${MANDIR}/pl/man6/kwadrat11.6"
        "${DOCDIR}/LICENSE" "${DATADIR}/applications/kwadrat11.desktop"
        "${DATADIR}/metainfo/org.example.kwadrat11.metainfo.xml" "${ikony}/scalable/apps/kwadrat11.svg"
        "${ikony}/16x16/apps/kwadrat11.png" "${ikony}/48x48/apps/kwadrat11.png"
        "${ikony}/256x256/apps/kwadrat11.png")
    if(NOT EXISTS "${KORZEN}/${plik}")
        message(FATAL_ERROR "not installed: ${plik}")
    endif()
endforeach()

# The menu starts the game where it is installed, whatever PATH the desktop
# gives it.
file(STRINGS "${KORZEN}/${DATADIR}/applications/kwadrat11.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${PROGRAM_ZAINSTALOWANY}")
    message(FATAL_ERROR "the menu's entry says ${exec}, not Exec=${PROGRAM_ZAINSTALOWANY}")
endif()
