# KWADRAT11_UTWARDZENIE: the hardening that Debian and the OpenSSF compiler
# options guide recommend, for builds that no distribution's tools harden
# (a Debian package takes its flags from dpkg-buildflags instead; see
# debian/rules). It needs an optimised build for fortify to act. Applied to
# everything the project compiles:
#   - what dpkg-buildflags gives a Debian build: position-independent
#     executable, full RELRO with immediate binding, no executable stack,
#     the stack protector;
#   - and the architecture's lines of utwardzenie.txt beside this file, the
#     flags a Debian build adds too: fortify level 3, the C++ library's own
#     checks, stack clash protection, control-flow protection.
# kwadrat11_utwardzenie(KIND VARIABLE) sets VARIABLE to the values of the
# architecture's KIND lines of utwardzenie.txt (its tests use hardening-check).

option(KWADRAT11_UTWARDZENIE "Harden the build (PIE, RELRO, fortify, stack and control-flow protection)" OFF)

function(kwadrat11_utwardzenie rodzaj zmienna)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        set(arch amd64)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        set(arch arm64)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
        set(arch armhf)
    else()
        set(arch "${CMAKE_SYSTEM_PROCESSOR}")
    endif()
    file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/utwardzenie.txt" linie REGEX "^[^#]")
    set(wartosci "")
    foreach(linia IN LISTS linie)
        string(REGEX REPLACE "[ \t]+" ";" pola "${linia}")
        list(POP_FRONT pola gdzie co)
        if(co STREQUAL rodzaj AND (gdzie STREQUAL "*" OR gdzie STREQUAL arch))
            list(APPEND wartosci ${pola})
        endif()
    endforeach()
    set(${zmienna} "${wartosci}" PARENT_SCOPE)
endfunction()

if(KWADRAT11_UTWARDZENIE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32 OR CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
        message(FATAL_ERROR "KWADRAT11_UTWARDZENIE is for g++ or clang++ building for Linux; "
            "this build uses ${CMAKE_CXX_COMPILER_ID} for ${CMAKE_SYSTEM_NAME}")
    endif()
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
    kwadrat11_utwardzenie(cppflags preprocesor)
    kwadrat11_utwardzenie(cxxflags kompilator)
    # Fortify acts only where the compiler optimises, and warns elsewhere.
    set(optymalizacja "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    foreach(flaga IN LISTS preprocesor kompilator)
        if(flaga MATCHES "_FORTIFY_SOURCE")
            add_compile_options("$<${optymalizacja}:${flaga}>")
        else()
            add_compile_options("${flaga}")
        endif()
    endforeach()
endif()
