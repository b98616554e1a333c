# Helpers that register tests, one for each kind:
#
#   kwadrat11_test_skryptu(NAME SKRYPT script.cmake [ZMIENNE VAR=value...] [TIMEOUT s])
#       a test that runs a cmake -P script with the given variables.
#   kwadrat11_graj(NAME TRANSKRYPT name [PROGRAM path])
#       plays tests/transkrypty/<name>.in with PROGRAM (by default the
#       build's game) and compares its output with <name>.out byte for byte
#       (tests/graj.sh), through the build's emulator (wine, Node.js) and
#       KWADRAT11_URUCHAMIACZ (valgrind).
#   kwadrat11_uruchamia_program(TEST...)
#       TEST runs a program of this build: it gets what the port has said
#       such a test needs, with kwadrat11_srodowisko_programow() beforehand.
#
# The tests are added to the folder that calls these.

include("${CMAKE_CURRENT_LIST_DIR}/nie_uruchamiane.cmake")

set(KWADRAT11_TRANSKRYPTY "${PROJECT_SOURCE_DIR}/tests/transkrypty")
find_program(KWADRAT11_SH NAMES sh REQUIRED)
set(KWADRAT11_URUCHAMIACZ "" CACHE STRING
    "Command (a list) that the end-to-end tests run the program through")

function(kwadrat11_test_skryptu nazwa)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SKRYPT;TIMEOUT" "ZMIENNE")
    list(TRANSFORM arg_ZMIENNE PREPEND "-D")
    add_test(NAME ${nazwa} COMMAND "${CMAKE_COMMAND}" ${arg_ZMIENNE} -P "${arg_SKRYPT}")
    if(arg_TIMEOUT)
        set_tests_properties(${nazwa} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
endfunction()

# What a port says of its programs before any test of them is added: the
# game in the form the port ships (PROGRAM), when that is not the linker's
# output; and for an emulator that needs more than its command
# (CMAKE_CROSSCOMPILING_EMULATOR), an environment (SRODOWISKO, VAR=value;
# ZMIANY, as CTest's ENVIRONMENT_MODIFICATION), a fixture that prepares it,
# the packages that bring it.
function(kwadrat11_srodowisko_programow)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "PROGRAM;FIXTURE" "SRODOWISKO;ZMIANY;PAKIETY;NARZEDZIA")
    foreach(pole PROGRAM SRODOWISKO ZMIANY FIXTURE PAKIETY NARZEDZIA)
        set_property(GLOBAL PROPERTY KWADRAT11_PROGRAMY_${pole} "${arg_${pole}}")
    endforeach()
endfunction()

function(kwadrat11_uruchamia_program)
    foreach(pole SRODOWISKO ZMIANY FIXTURE PAKIETY NARZEDZIA)
        get_property(${pole} GLOBAL PROPERTY KWADRAT11_PROGRAMY_${pole})
    endforeach()
    foreach(test IN LISTS ARGN)
        if(SRODOWISKO)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${SRODOWISKO})
        endif()
        if(ZMIANY)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${ZMIANY})
        endif()
        if(FIXTURE)
            set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${FIXTURE})
        endif()
        if(NARZEDZIA)
            kwadrat11_wymaga(${test} PAKIETY ${PAKIETY} NARZEDZIA ${NARZEDZIA})
        endif()
    endforeach()
endfunction()

function(kwadrat11_graj nazwa)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;TRANSKRYPT" "")
    if(NOT arg_PROGRAM)
        get_property(arg_PROGRAM GLOBAL PROPERTY KWADRAT11_PROGRAMY_PROGRAM)
    endif()
    if(NOT arg_PROGRAM)
        set(arg_PROGRAM "$<TARGET_FILE:kwadrat11>")
    endif()
    # A Windows build writes CR LF line ends through its text-mode standard output.
    set(crlf "")
    if(WIN32)
        set(crlf --crlf)
    endif()
    add_test(NAME ${nazwa}
        COMMAND "${KWADRAT11_SH}" "${PROJECT_SOURCE_DIR}/tests/graj.sh" ${crlf}
            --wyniki "${CMAKE_CURRENT_BINARY_DIR}/${nazwa}"
            "${KWADRAT11_TRANSKRYPTY}/${arg_TRANSKRYPT}.in"
            -- ${CMAKE_CROSSCOMPILING_EMULATOR} ${KWADRAT11_URUCHAMIACZ} "${arg_PROGRAM}")
    # A game that never ends fails rather than hangs; the limit leaves wine's
    # or qemu's start on a loaded machine many times what it takes.
    set_tests_properties(${nazwa} PROPERTIES TIMEOUT 300)
    kwadrat11_uruchamia_program(${nazwa})
endfunction()
