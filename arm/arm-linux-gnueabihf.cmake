# Cross build for 32-bit ARM Debian (armhf, ARMv7 with a hardware FPU):
# a 32-bit system on a Raspberry Pi 2 or later; not the ARMv6 Pi 1 or Zero.
# Packages g++-arm-linux-gnueabihf and qemu-user-static.
#   cmake -S . -B build/armhf --toolchain arm/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KWADRAT11_TRIPLET arm-linux-gnueabihf)
set(KWADRAT11_QEMU_CPU arm)
set(KWADRAT11_ARCHITEKTURA_DEB armhf)
include("${CMAKE_CURRENT_LIST_DIR}/wspolne.cmake")
