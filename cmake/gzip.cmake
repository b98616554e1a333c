# kwadrat11_gzip(FILE): FILE (in the current build folder) compressed the way
# Debian wants it, gzip -9n (no name, no timestamp inside), as FILE.gz, built
# with the ALL target.
find_program(KWADRAT11_GZIP NAMES gzip REQUIRED)
function(kwadrat11_gzip plik)
    add_custom_command(
        OUTPUT ${plik}.gz
        COMMAND "${KWADRAT11_GZIP}" -9 -n -f -k ${plik}
        DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${plik}"
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "kwadrat11_${plik}_gz" cel)
    add_custom_target(${cel} ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${plik}.gz")
endfunction()
