# Cross build for 32-bit ARM Debian (armhf, ARMv7 with a hardware FPU): a
# 32-bit system on a Raspberry Pi 2 or later, not the ARMv6 Pi 1 or Zero, with
# Debian's cross compiler (g++-arm-linux-gnueabihf). Debian's own cross build
# (dpkg-buildpackage -a armhf) needs no toolchain file: it names the compiler
# itself.
#   cmake -S . -B build/armhf --toolchain arm/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KWADRAT11_TRIPLET arm-linux-gnueabihf)
include("${CMAKE_CURRENT_LIST_DIR}/kompilator.cmake")
