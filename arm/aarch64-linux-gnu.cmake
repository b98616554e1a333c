# Cross build for 64-bit ARM Debian (arm64): 64-bit Raspberry Pi OS on a
# Raspberry Pi 3, 4, 5 or Zero 2 W, with Debian's cross compiler
# (g++-aarch64-linux-gnu). Debian's own cross build (dpkg-buildpackage -a
# arm64) needs no toolchain file: it names the compiler itself.
#   cmake -S . -B build/arm64 --toolchain arm/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KWADRAT11_TRIPLET aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/kompilator.cmake")
