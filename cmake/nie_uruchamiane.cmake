# Tests whose tools are missing: each is registered all the same and shown by
# CTest as not run (Disabled), and configure names it once, at the end, with
# every package that would let it run and any other reason.
#
#   kwadrat11_nie_uruchamiaj(TEST [PAKIETY pkg...] [POWOD text])
#   kwadrat11_wymaga(TEST PAKIETY pkg... NARZEDZIA VAR...)
#       TEST runs only where every VAR (a find_program result, or ON/OFF) is
#       true; PAKIETY are the Debian packages that bring them.
#   kwadrat11_zglos_nie_uruchamiane()
#       once, at the end of configure: the list.
#
# Both of the first two must be called in the folder that added TEST.

function(kwadrat11_nie_uruchamiaj test)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "POWOD" "PAKIETY")
    set_tests_properties(${test} PROPERTIES DISABLED ON)
    set_property(GLOBAL APPEND PROPERTY KWADRAT11_NIE_URUCHAMIANE ${test})
    set_property(GLOBAL APPEND PROPERTY KWADRAT11_PAKIETY_${test} ${arg_PAKIETY})
    if(arg_POWOD)
        set_property(GLOBAL APPEND PROPERTY KWADRAT11_POWODY_${test} "${arg_POWOD}")
    endif()
endfunction()

function(kwadrat11_wymaga test)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PAKIETY;NARZEDZIA")
    foreach(narzedzie IN LISTS arg_NARZEDZIA)
        if(NOT ${narzedzie})
            kwadrat11_nie_uruchamiaj(${test} PAKIETY ${arg_PAKIETY})
            return()
        endif()
    endforeach()
endfunction()

function(kwadrat11_zglos_nie_uruchamiane)
    get_property(testy GLOBAL PROPERTY KWADRAT11_NIE_URUCHAMIANE)
    list(REMOVE_DUPLICATES testy)
    foreach(test IN LISTS testy)
        get_property(powody GLOBAL PROPERTY KWADRAT11_POWODY_${test})
        get_property(pakiety GLOBAL PROPERTY KWADRAT11_PAKIETY_${test})
        if(pakiety)
            list(REMOVE_DUPLICATES pakiety)
            list(JOIN pakiety " " pakiety)
            list(PREPEND powody "apt-get install ${pakiety}")
        endif()
        list(JOIN powody "; " powody)
        message(STATUS "${test}: not run (${powody})")
    endforeach()
endfunction()
