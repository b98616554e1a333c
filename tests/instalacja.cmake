# Installs the build tree into a scratch root KORZEN with cmake --install and
# checks that the game, its manual pages and its licence land where
# GNUInstallDirs puts them. The installed game is played by the test that
# follows.
#
#   cmake -DBUDOWA=... -DKORZEN=... -DBINDIR=... -DMANDIR=... -DDOCDIR=...
#         -DNAZWA_PROGRAMU=... -P instalacja.cmake

file(REMOVE_RECURSE "${KORZEN}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUDOWA}" --prefix "${KORZEN}"
    RESULT_VARIABLE status
    OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(plik "${BINDIR}/${NAZWA_PROGRAMU}" "${MANDIR}/man6/kwadrat11.6" "${MANDIR}/pl/man6/kwadrat11.6"
        "${DOCDIR}/LICENSE")
    if(NOT EXISTS "${KORZEN}/${plik}")
        message(FATAL_ERROR "not installed: ${plik}")
    endif()
endforeach()
