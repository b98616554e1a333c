# Cross build for 64-bit ARM Debian (arm64): 64-bit Raspberry Pi OS on a
# Raspberry Pi 3, 4, 5 or Zero 2 W. Packages g++-aarch64-linux-gnu and
# qemu-user-static.
#   cmake -S . -B build/arm64 --toolchain arm/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KWADRAT11_TRIPLET aarch64-linux-gnu)
set(KWADRAT11_QEMU_CPU aarch64)
set(KWADRAT11_ARCHITEKTURA_DEB arm64)
include("${CMAKE_CURRENT_LIST_DIR}/wspolne.cmake")
