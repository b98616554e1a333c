# kwadrat11_checkout_git(KATALOG WYNIK): WYNIK is ON when KATALOG is the top of
# a git checkout (not a folder that merely lies somewhere inside one, as an
# unpacked tarball in a build tree does), otherwise OFF. Needs GIT_EXECUTABLE.
function(kwadrat11_checkout_git katalog wynik)
    set(${wynik} OFF PARENT_SCOPE)
    execute_process(
        COMMAND "${GIT_EXECUTABLE}" -C "${katalog}" rev-parse --show-toplevel
        OUTPUT_VARIABLE korzen_git OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(korzen_git AND EXISTS "${korzen_git}")
        file(REAL_PATH "${korzen_git}" korzen_git)
        file(REAL_PATH "${katalog}" katalog)
        if(korzen_git STREQUAL katalog)
            set(${wynik} ON PARENT_SCOPE)
        endif()
    endif()
endfunction()

# kwadrat11_wymaga_checkoutu_git(TEST): TEST works from git (exactly the files
# it tracks, at the commit checked out): where the sources are no checkout
# (an unpacked tarball) or git is missing, it shows as not run.
function(kwadrat11_wymaga_checkoutu_git test)
    find_package(Git QUIET)
    set(checkout OFF)
    if(Git_FOUND)
        kwadrat11_checkout_git("${PROJECT_SOURCE_DIR}" checkout)
    endif()
    if(checkout)
        return()
    elseif(EXISTS "${PROJECT_SOURCE_DIR}/.git" AND NOT Git_FOUND)
        kwadrat11_nie_uruchamiaj(${test} PAKIETY git)
    else()
        kwadrat11_nie_uruchamiaj(${test} POWOD "the sources are not a git checkout")
    endif()
endfunction()
