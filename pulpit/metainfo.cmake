# Validates the AppStream metadata as software centres' packagers do,
# appstreamcli validate --pedantic: an error fails it, and so does any other
# hint but those the file's source explains in a comment ("hint TAG: why").
#
#   cmake -DAPPSTREAMCLI=... -DPLIK=built.metainfo.xml -DZRODLO=source.xml.in -P metainfo.cmake

cmake_policy(VERSION 3.25)
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic "${PLIK}"
    OUTPUT_VARIABLE wynik ERROR_VARIABLE wynik)
message("${wynik}")
file(READ "${ZRODLO}" zrodlo)
string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" uwagi "${wynik}")
set(bledy "")
foreach(uwaga IN LISTS uwagi)
    string(STRIP "${uwaga}" uwaga)
    string(REGEX MATCH "^([EWIP]): [^ ]+ ([a-z0-9-]+)" _ "${uwaga}")
    set(poziom "${CMAKE_MATCH_1}")
    set(tag "${CMAKE_MATCH_2}")
    string(FIND "${zrodlo}" "hint ${tag}:" gdzie)
    if(poziom STREQUAL "E" OR tag STREQUAL "" OR gdzie EQUAL -1)
        string(APPEND bledy "${uwaga}\n")
    endif()
endforeach()
if(NOT bledy STREQUAL "")
    message(FATAL_ERROR "appstreamcli has hints the file does not explain:\n${bledy}")
endif()
