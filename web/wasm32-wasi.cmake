# Build for WebAssembly (wasm32-wasi) with clang and Debian's WASI sysroot,
# from the packages of Debian's default LLVM, whichever version that is
# (14 in Debian 12, 19 in Debian 13): clang, lld, llvm, wasi-libc,
# libc++-dev-wasm32 and libclang-rt-dev-wasm32.
#   cmake -S . -B build/web --toolchain web/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

# Each tool under the name the default version's package gives it, with that
# package. The system's own ar writes no symbol index for WebAssembly objects,
# and the linker then refuses the libraries: llvm-ar it is. clang runs wasm-ld
# itself.
function(kwadrat11_narzedzie zmienna nazwa paczka)
    find_program(${zmienna} NAMES ${nazwa})
    if(NOT ${zmienna})
        message(FATAL_ERROR "The WebAssembly build needs ${nazwa}: apt-get install ${paczka}")
    endif()
endfunction()
kwadrat11_narzedzie(CMAKE_C_COMPILER clang clang)
kwadrat11_narzedzie(CMAKE_CXX_COMPILER clang++ clang)
kwadrat11_narzedzie(CMAKE_AR llvm-ar llvm)
kwadrat11_narzedzie(CMAKE_RANLIB llvm-ranlib llvm)
kwadrat11_narzedzie(KWADRAT11_WASM_LD wasm-ld lld)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian keeps the WASI headers and libraries under /usr, by target name.
set(CMAKE_SYSROOT /usr)
if(NOT EXISTS /usr/include/wasm32-wasi/c++/v1/iostream)
    message(FATAL_ERROR "No C++ library for wasm32-wasi: apt-get install wasi-libc "
        "libc++-dev-wasm32 libclang-rt-dev-wasm32")
endif()

# The game raises no exceptions, and the WASI C++ library is built without them.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
# With the sysroot at /usr, clang also searches the host's own C++ headers
# (/usr/include/c++/v1, from libc++-dev) between the WASI C++ and C headers,
# and libc++'s #include_next then lands on the host's copies: compile with
# the WASI C++ headers alone. Only compiling takes these flags (the linker
# driver would warn that they are unused).
set(CMAKE_CXX_COMPILE_OBJECT
    "<CMAKE_CXX_COMPILER> <DEFINES> <INCLUDES> <FLAGS> -nostdinc++ -isystem /usr/include/wasm32-wasi/c++/v1 -o <OBJECT> -c <SOURCE>")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
