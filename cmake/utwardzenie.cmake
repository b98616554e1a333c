# KWADRAT11_UTWARDZENIE: the hardening that Debian and the OpenSSF compiler
# options guide recommend, for builds that no distribution's tools harden
# (a Debian package takes its flags from dpkg-buildflags instead; see
# debian/rules). It needs an optimised build for fortify to act. What each
# architecture has of it is applied to everything the project compiles:
#   - position-independent executable, full RELRO with immediate binding,
#     no executable stack;
#   - stack protector and stack clash protection;
#   - _FORTIFY_SOURCE=3 and the C++ library's own checks;
#   - control-flow protection: CET on x86-64, BTI and pointer
#     authentication on AArch64; 32-bit ARM has none.

option(KWADRAT11_UTWARDZENIE "Harden the build (PIE, RELRO, fortify, stack and control-flow protection)" OFF)

if(KWADRAT11_UTWARDZENIE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32 OR CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
        message(FATAL_ERROR "KWADRAT11_UTWARDZENIE is for g++ or clang++ building for Linux; "
            "this build uses ${CMAKE_CXX_COMPILER_ID} for ${CMAKE_SYSTEM_NAME}")
    endif()
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection)
    # Fortify acts only where the compiler optimises, and warns elsewhere.
    # Whatever level the compiler sets by default, 3 replaces it.
    set(optymalizacja "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options("$<${optymalizacja}:-U_FORTIFY_SOURCE>" "$<${optymalizacja}:-D_FORTIFY_SOURCE=3>")
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        add_compile_options(-fcf-protection=full)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        add_compile_options(-mbranch-protection=standard)
    endif()
endif()
