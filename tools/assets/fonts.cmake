# The game reads its two fonts from assets/font under its own file names. They come from
# Debian's font packages (tools/install-deps.sh installs them) and are copied here, not committed.
# The HUD's font is Cardo, a Renaissance serif like Garamond whose default figures are lining ones:
# the font library draws only a font's default figures, and EB Garamond's old-style 1 reads as an I.
set(OSSIVAR_FONTS
  "/usr/share/fonts/truetype/cardo/Cardo104s.ttf=celtic_garamond.ttf"
  "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf=dungeonfont.ttf")
foreach(font IN LISTS OSSIVAR_FONTS)
  string(REPLACE "=" ";" font_pair "${font}")
  list(GET font_pair 0 font_source)
  list(GET font_pair 1 font_name)
  if(NOT EXISTS "${font_source}")
    message(FATAL_ERROR "Font ${font_source} is missing; run tools/install-deps.sh")
  endif()
  # configure_file copies again whenever the packaged font changes.
  configure_file("${font_source}" "${CMAKE_SOURCE_DIR}/assets/font/${font_name}" COPYONLY)
endforeach()
