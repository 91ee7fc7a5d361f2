# The raster icons, drawn at build time from the one drawing,
# app/org.quarnelle.quarnelle.svg, by rsvg-convert (Debian's librsvg2-bin):
# the window's own 32 x 32 icon (window/) and the desktop's sizes (app/).
set(QUARNELLE_ICON_SVG ${PROJECT_SOURCE_DIR}/app/org.quarnelle.quarnelle.svg)

# quarnelle_icon_png(SIZE OUTPUT): a rule that makes OUTPUT, the drawing at
# SIZE x SIZE pixels, for a target of the calling folder to depend on.
function(quarnelle_icon_png size output)
  find_program(QUARNELLE_RSVG_CONVERT rsvg-convert)
  if(NOT QUARNELLE_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert, which draws the icons, is missing: install the Debian "
                        "package librsvg2-bin (make deps does)")
  endif()
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${QUARNELLE_RSVG_CONVERT} --width=${size} --height=${size}
                             --output=${output} ${QUARNELLE_ICON_SVG}
                     DEPENDS ${QUARNELLE_ICON_SVG} VERBATIM)
endfunction()
