# Reads the manual pages as readers do: installed in a scratch man tree whose
# formatted copies man keeps in a cache, and read by name with man itself, in
# the locales C, C.UTF-8 and pl_PL.UTF-8, first in that order and then in the
# reverse one, with the cache emptied between. Whatever a reader before has
# left in the cache, a Polish reader gets the Polish page with its letters and
# everyone else the English one; no reader gets a question mark for a letter,
# a word split by hyphenation or a warning. Both quote the program's own texts
# exactly as it writes them: its first prompt with the first answer, a row of
# the board and the verdict, as the transcript TRANSKRYPT (.in and .out)
# holds them. The Polish locale is made for the test with localedef.
#
#   cmake -DMAN=.../man -DLOCALEDEF=.../localedef -DSTRONA_EN=.../kwadrat11.6
#         -DSTRONA_PL=.../kwadrat11.6 -DKATALOG=... -DTRANSKRYPT=.../sukces
#         -P podrecznik.cmake

cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE "${KATALOG}")
set(drzewo "${KATALOG}/man")
set(pamiec "${KATALOG}/cache")
file(MAKE_DIRECTORY "${drzewo}/man6" "${drzewo}/pl/man6" "${KATALOG}/locale")
file(COPY_FILE "${STRONA_EN}" "${drzewo}/man6/kwadrat11.6")
file(COPY_FILE "${STRONA_PL}" "${drzewo}/pl/man6/kwadrat11.6")
# man keeps the formatted pages of this tree in its cache, as it does those
# of /usr/share/man in /var/cache/man.
file(WRITE "${KATALOG}/man.conf" "MANDATORY_MANPATH ${drzewo}\nMANDB_MAP ${drzewo} ${pamiec}\n")
execute_process(
    COMMAND "${LOCALEDEF}" -i pl_PL -f UTF-8 "${KATALOG}/locale/pl_PL.UTF-8"
    RESULT_VARIABLE status OUTPUT_VARIABLE wyjscie ERROR_VARIABLE wyjscie)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "localedef pl_PL.UTF-8 failed (${status}):\n${wyjscie}")
endif()

# man's seccomp sandbox kills a formatter that a preloaded library (as
# libfaketime, under reproducibility tests) makes call what it does not allow.
function(czytaj jezyk wynik)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE --unset=LANG "LC_ALL=${jezyk}"
            "LOCPATH=${KATALOG}/locale" "MANPATH=${drzewo}" MANWIDTH=80 MANPAGER=cat PAGER=cat
            MAN_DISABLE_SECCOMP=1
            "${MAN}" -C "${KATALOG}/man.conf" --warnings 6 kwadrat11
        OUTPUT_VARIABLE tekst
        ERROR_VARIABLE bledy
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT bledy STREQUAL "")
        message(FATAL_ERROR "man in ${jezyk}: status ${status}\n${bledy}")
    endif()
    set(${wynik} "${tekst}" PARENT_SCOPE)
endfunction()

# The program's lines, as regular expressions, without trailing spaces.
file(STRINGS "${TRANSKRYPT}.in" odpowiedzi)
file(STRINGS "${TRANSKRYPT}.out" wyjscie)
list(GET odpowiedzi 0 odpowiedz)
list(FILTER wyjscie EXCLUDE REGEX "^ *$")
list(GET wyjscie -1 werdykt)
foreach(linia IN LISTS wyjscie)
    if(NOT pytanie AND linia MATCHES ": $")
        set(pytanie "${linia}${odpowiedz}")
    elseif(NOT wiersz AND linia MATCHES "^W1 ")
        set(wiersz "${linia}")
    endif()
endforeach()
set(program_pisze "")
foreach(linia IN ITEMS "${pytanie}" "${wiersz}" "${werdykt}")
    string(STRIP "${linia}" linia)
    string(REGEX REPLACE "([][.*+?|()^$\\])" "\\\\\\1" linia "${linia}")
    list(APPEND program_pisze "${linia}")
endforeach()
# Words that justification may spread apart are matched across any run of spaces.
set(angielska "^KWADRAT11\\(6\\) +Games" "NAME" "number +puzzle" "EXIT STATUS" ${program_pisze})
set(oczekiwane_C ${angielska})
set(oczekiwane_C.UTF-8 ${angielska})
set(oczekiwane_pl_PL.UTF-8
    "^KWADRAT11\\(6\\) +Gry"
    "łamigłówka +liczbowa"
    "STATUS ZAKOŃCZENIA"
    "Przekątne +się +nie +liczą"
    "żeby +okno +konsoli +nie +zamknęło +się"
    ${program_pisze})

set(bledy "")
set(jezyki C C.UTF-8 pl_PL.UTF-8)
foreach(kolejnosc pierwsza druga)
    file(REMOVE_RECURSE "${pamiec}")
    file(MAKE_DIRECTORY "${pamiec}/cat6" "${pamiec}/pl/cat6")
    foreach(jezyk IN LISTS jezyki)
        czytaj(${jezyk} tekst)
        foreach(wzorzec IN LISTS oczekiwane_${jezyk})
            string(REGEX REPLACE " \\+" "[ \n]+" wzorzec "${wzorzec}")
            if(NOT tekst MATCHES "${wzorzec}")
                string(APPEND bledy "${kolejnosc} order, ${jezyk}: no '${wzorzec}'\n")
            endif()
        endforeach()
        string(FIND "${tekst}" "?" gdzie)
        if(NOT gdzie EQUAL -1)
            string(APPEND bledy "${kolejnosc} order, ${jezyk}: a question mark:\n${tekst}\n")
        endif()
        # Words are never split by hyphenation.
        if(tekst MATCHES "[A-Za-z]-\n")
            string(APPEND bledy "${kolejnosc} order, ${jezyk}: a word hyphenated at a line end\n")
        endif()
        if(jezyk STREQUAL "C" AND NOT tekst MATCHES "^[\t\n -~]*$")
            string(APPEND bledy "${kolejnosc} order, C: not plain ASCII\n")
        endif()
    endforeach()
    # The cache was in use: both pages are kept formatted.
    foreach(strona cat6/kwadrat11.6.gz pl/cat6/kwadrat11.6.gz)
        if(NOT EXISTS "${pamiec}/${strona}")
            string(APPEND bledy "${kolejnosc} order: man kept no ${strona} in its cache\n")
        endif()
    endforeach()
    list(REVERSE jezyki)
endforeach()
if(bledy)
    message(FATAL_ERROR "${bledy}")
endif()
