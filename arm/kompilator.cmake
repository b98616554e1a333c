# What the two toolchain files share: Debian's cross compiler for the triplet
# KWADRAT11_TRIPLET, or the package to install.
set(CMAKE_SYSTEM_NAME Linux)
find_program(CMAKE_C_COMPILER NAMES ${KWADRAT11_TRIPLET}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${KWADRAT11_TRIPLET}-g++)
if(NOT CMAKE_C_COMPILER OR NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR "No cross compiler for ${KWADRAT11_TRIPLET}: apt-get install g++-${KWADRAT11_TRIPLET}")
endif()
