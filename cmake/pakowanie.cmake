# The packages, all made by cpack from the build tree and all reproducible.
# What is common to them is here; each artifact's folder gives what is its
# own in a file that cpack reads when it makes that kind of package
# (cpack/<GENERATOR>.cmake in the build tree): deb/ the Debian package
# (DEB), windows/ the zip (ZIP), zrodla/ the source tarball (External).
# Name, version and summary come from project().

set(CPACK_PACKAGE_VENDOR "the kwadrat11 authors")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
# cpack --config CPackSourceConfig.cmake: the source tarball.
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/CPackOpcje.cmake.in" CPackOpcje.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackOpcje.cmake")
include(CPack)
