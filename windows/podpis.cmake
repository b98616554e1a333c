# Gives PLIK (an .exe or .msi, in place) its Authenticode signature, with
# osslsigncode, when the environment asks for one; a developer's build stays
# unsigned. Included by the install rule of the program and by msi.cmake, with
# PLIK, DATA (the release date, seconds) and OSSLSIGNCODE (found if empty).
#
#   KWADRAT11_AUTHENTICODE          a PKCS#12 file: the code-signing
#                                   certificate, its chain and key; signs,
#                                   SHA-256, dated DATA, so that one key
#                                   signs one build to the same bytes
#   KWADRAT11_AUTHENTICODE_HASLO    its password, if it has one
#   KWADRAT11_AUTHENTICODE_ZNACZNIK a timestamp server's address (RFC 3161);
#                                   none is asked without it
#   KWADRAT11_AUTHENTICODE_PODPISY  instead of a key: a folder of signatures
#                                   taken from a release (PLIK's name plus
#                                   .p7s; their certificates in
#                                   certyfikaty.pem), attached unchanged, so that a
#                                   rebuild can be compared with the release
#                                   byte for byte; one that does not fit
#                                   leaves PLIK unsigned, with a warning

cmake_policy(VERSION 3.25)
set(_klucz "$ENV{KWADRAT11_AUTHENTICODE}")
set(_podpisy "$ENV{KWADRAT11_AUTHENTICODE_PODPISY}")
if(_klucz STREQUAL "" AND _podpisy STREQUAL "")
    return()
endif()
if(NOT OSSLSIGNCODE)
    find_program(OSSLSIGNCODE NAMES osslsigncode)
    if(NOT OSSLSIGNCODE)
        message(FATAL_ERROR "Authenticode signatures are made with osslsigncode: "
            "apt-get install osslsigncode")
    endif()
endif()
get_filename_component(_nazwa "${PLIK}" NAME)
set(_wynik "${PLIK}.podpisany")
file(REMOVE "${_wynik}")

if(NOT _klucz STREQUAL "")
    if(NOT EXISTS "${_klucz}")
        message(FATAL_ERROR "KWADRAT11_AUTHENTICODE names ${_klucz}, which does not exist")
    endif()
    set(_polecenie "${OSSLSIGNCODE}" sign -pkcs12 "${_klucz}" -h sha256 -n "Kwadrat 11"
        -time "${DATA}")
    if(NOT "$ENV{KWADRAT11_AUTHENTICODE_HASLO}" STREQUAL "")
        # The password reaches osslsigncode through a pipe, from the
        # environment: never on a command line, which every user of the
        # machine can see, nor in a file, which an interrupted build would
        # leave behind. (printf is the shell's own: no process of its own.)
        list(PREPEND _polecenie /bin/sh -c
            "printf '%s' \"$KWADRAT11_AUTHENTICODE_HASLO\" | exec \"$0\" \"$@\"")
        list(APPEND _polecenie -readpass /dev/stdin)
    endif()
    if(NOT "$ENV{KWADRAT11_AUTHENTICODE_ZNACZNIK}" STREQUAL "")
        list(APPEND _polecenie -ts "$ENV{KWADRAT11_AUTHENTICODE_ZNACZNIK}")
    endif()
    set(_co "signing ${_nazwa}")
else()
    # Whether the certificates are to be trusted is for the check of the
    # release, not for the rebuild: they are trusted here as they stand, and
    # only whether the signature fits the file counts.
    set(_polecenie "${OSSLSIGNCODE}" attach-signature -sigin "${_podpisy}/${_nazwa}.p7s"
        -CAfile "${_podpisy}/certyfikaty.pem")
    set(_co "attaching ${_podpisy}/${_nazwa}.p7s to ${_nazwa}")
endif()
execute_process(COMMAND ${_polecenie} -in "${PLIK}" -out "${_wynik}"
    RESULT_VARIABLE _status OUTPUT_VARIABLE _wyjscie ERROR_VARIABLE _wyjscie)
if(_klucz STREQUAL "" AND EXISTS "${_wynik}")
    # osslsigncode attaches, then verifies, and fails on a chain that does
    # not reach a root: a certificate as CAs issue them (signer and
    # intermediate) does not. The signature fits when the digest it holds is
    # the file's, of a program ("message digest") or of an installer
    # ("DigitalSignature").
    string(REGEX MATCH "Current (message digest|DigitalSignature) *: *([0-9A-F]+)" _ "${_wyjscie}")
    set(_obecny "${CMAKE_MATCH_2}")
    string(REGEX MATCH "Calculated ${CMAKE_MATCH_1} *: *([0-9A-F]+)" _ "${_wyjscie}")
    if(NOT _obecny STREQUAL "" AND _obecny STREQUAL CMAKE_MATCH_1)
        set(_status 0)
    endif()
endif()
if(NOT _status EQUAL 0 OR NOT EXISTS "${_wynik}")
    file(REMOVE "${_wynik}")
    if(_klucz STREQUAL "")
        # A signature that fits no longer: the rebuild differs from the
        # release, which the comparison that follows says.
        message(WARNING "Authenticode: ${_co} failed, ${_nazwa} stays unsigned:\n${_wyjscie}")
        return()
    endif()
    message(FATAL_ERROR "Authenticode: ${_co} failed:\n${_wyjscie}")
endif()
# Written over PLIK, which keeps its mode: the program stays executable.
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${_wynik}" OUTPUT_FILE "${PLIK}" RESULT_VARIABLE _status)
file(REMOVE "${_wynik}")
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "Authenticode: writing the signed ${_nazwa} failed")
endif()
message(STATUS "Authenticode: ${_co}")
