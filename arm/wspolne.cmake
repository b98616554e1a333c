# What the two ARM toolchain files share: Debian's cross compiler for the
# triplet KWADRAT11_TRIPLET, its sysroot, and qemu's user-mode emulator
# (KWADRAT11_QEMU) to run what it builds, with the target's libraries from the
# cross sysroot. KWADRAT11_ARCHITEKTURA_DEB names the Debian architecture.
set(CMAKE_SYSTEM_NAME Linux)

find_program(CMAKE_C_COMPILER NAMES ${KWADRAT11_TRIPLET}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${KWADRAT11_TRIPLET}-g++)
if(NOT CMAKE_C_COMPILER OR NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR
        "No cross compiler for ${KWADRAT11_ARCHITEKTURA_DEB}: apt-get install g++-${KWADRAT11_TRIPLET}")
endif()
set(KWADRAT11_SYSROOT /usr/${KWADRAT11_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${KWADRAT11_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KWADRAT11_QEMU NAMES qemu-${KWADRAT11_QEMU_CPU}-static qemu-${KWADRAT11_QEMU_CPU})
if(KWADRAT11_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${KWADRAT11_QEMU}")
endif()
