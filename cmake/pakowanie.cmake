# The packages cpack makes from the build tree, both reproducible (the Debian
# package is made by Debian's own tools, from debian/). What is common to
# them is here; each artifact's folder gives what is its own with
# kwadrat11_pakiet(GENERATOR TEMPLATE): TEMPLATE, configured, is what cpack
# reads when it makes that kind of package (windows/ the zip, ZIP; zrodla/
# the source tarball, External),
# and the binary ones become plain cpack's default. kwadrat11_cpack(), once
# every folder is added, writes cpack's configuration.
# Name, version and summary come from project().

function(kwadrat11_pakiet generator szablon)
    configure_file("${szablon}" "${PROJECT_BINARY_DIR}/cpack/${generator}.cmake" @ONLY)
    set_property(GLOBAL APPEND PROPERTY KWADRAT11_GENERATORY ${generator})
endfunction()

macro(kwadrat11_cpack)
    set(CPACK_PACKAGE_VENDOR "the kwadrat11 authors")
    set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
    set(CPACK_STRIP_FILES ON)
    set(CPACK_VERBATIM_VARIABLES ON)
    get_property(CPACK_GENERATOR GLOBAL PROPERTY KWADRAT11_GENERATORY)
    # cpack --config CPackSourceConfig.cmake: the source tarball.
    list(REMOVE_ITEM CPACK_GENERATOR External)
    set(CPACK_SOURCE_GENERATOR External)
    set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/CPackOpcje.cmake.in" CPackOpcje.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackOpcje.cmake")
    include(CPack)
endmacro()
