# Builds a commit twice (COMMIT, or the one ZRODLA has checked out), from two
# clones in different folders and at different times, and requires every
# package to come out byte for byte the same: no timestamp and no build path
# may reach them. For each configure preset of PRESETY, its package preset
# in PAKIETY is made, and the files of build/PRESET/ matching the glob in
# WZORCE are compared.
#
#   cmake -DZRODLA=... [-DCOMMIT=...] -DKATALOG=... -DCPACK=... "-DPRESETY=dist;windows"
#         "-DPAKIETY=dist-zrodla;windows" "-DWZORCE=*.tar.gz;*-win64.zip"
#         -P powtarzalnosc.cmake

cmake_policy(VERSION 3.25)
find_package(Git REQUIRED)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/uruchom.cmake")

file(REMOVE_RECURSE "${KATALOG}")
file(MAKE_DIRECTORY "${KATALOG}")
set(kopie "${KATALOG}/pierwsza/kwadrat11" "${KATALOG}/druga-w-innym-miejscu/zrodla")
foreach(kopia IN LISTS kopie)
    uruchom("${KATALOG}" "${GIT_EXECUTABLE}" clone --quiet "${ZRODLA}" "${kopia}")
    # The commit named, in both: a commit made between the two clones must
    # not count as a difference.
    if(DEFINED COMMIT)
        uruchom("${kopia}" "${GIT_EXECUTABLE}" checkout --quiet --detach "${COMMIT}")
    endif()
    # Whatever time the files of the two clones get, it must not matter.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
    set(pliki "")
    foreach(preset pakiet wzorzec IN ZIP_LISTS PRESETY PAKIETY WZORCE)
        uruchom("${kopia}" "${CMAKE_COMMAND}" --preset ${preset} -DBUILD_TESTING=OFF)
        uruchom("${kopia}" "${CMAKE_COMMAND}" --build --preset ${preset})
        uruchom("${kopia}" "${CPACK}" --preset ${pakiet})
        file(GLOB znalezione RELATIVE "${kopia}" "${kopia}/build/${preset}/${wzorzec}")
        if(NOT znalezione)
            message(FATAL_ERROR "${kopia}: no package matches build/${preset}/${wzorzec}")
        endif()
        list(APPEND pliki ${znalezione})
    endforeach()
endforeach()

set(rozne "")
list(GET kopie 0 pierwsza)
list(GET kopie 1 druga)
foreach(plik IN LISTS pliki)
    file(SHA256 "${pierwsza}/${plik}" a)
    file(SHA256 "${druga}/${plik}" b)
    if(NOT a STREQUAL b)
        string(APPEND rozne "  ${plik}\n")
    endif()
endforeach()
if(NOT rozne STREQUAL "")
    message(FATAL_ERROR "built twice, these differ:\n${rozne}(the two builds are in ${KATALOG})")
endif()
message(STATUS "identical: ${pliki}")
