# The game reads its two fonts from assets/font under its own file names. They come from
# Debian's font packages (tools/install-deps.sh installs them) and are copied here, not committed.
set(OSSIVAR_FONTS
  "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Regular.ttf=celtic_garamond.ttf"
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
