# The game's icon at the sizes a platform asks for, drawn from its one
# drawing, web/ikona.svg, by rsvg-convert (librsvg2-bin), whose PNGs hold no
# time or path: the same bytes from every build.
#
#   kwadrat11_ikony_png(VAR FOLDER SIZE...)
# makes FOLDER/SIZE/kwadrat11.png for each SIZE (in pixels, square) at build
# time, and sets VAR to their paths, in the order given.

set(KWADRAT11_IKONA_SVG "${CMAKE_CURRENT_LIST_DIR}/../web/ikona.svg")
cmake_path(NORMAL_PATH KWADRAT11_IKONA_SVG)

function(kwadrat11_ikony_png zmienna katalog)
    find_program(KWADRAT11_RSVG_CONVERT NAMES rsvg-convert)
    if(NOT KWADRAT11_RSVG_CONVERT)
        message(FATAL_ERROR "The game's icons are drawn from web/ikona.svg by rsvg-convert: "
            "apt-get install librsvg2-bin")
    endif()
    set(pngi "")
    foreach(rozmiar IN LISTS ARGN)
        set(png "${katalog}/${rozmiar}/kwadrat11.png")
        add_custom_command(
            OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${katalog}/${rozmiar}"
            COMMAND "${KWADRAT11_RSVG_CONVERT}" -w ${rozmiar} -h ${rozmiar} -o "${png}"
                "${KWADRAT11_IKONA_SVG}"
            DEPENDS "${KWADRAT11_IKONA_SVG}"
            VERBATIM)
        list(APPEND pngi "${png}")
    endforeach()
    set(${zmienna} "${pngi}" PARENT_SCOPE)
endfunction()
