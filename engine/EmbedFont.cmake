# Writes a C++ source holding the bytes of the font file FONT as quorl::DEFAULT_FONT, into OUT.
# Every byte becomes a \x escape of a string literal, which compiles far faster than a list of numbers.
file(READ "${FONT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
file(WRITE "${OUT}.tmp"
  "// Generated from ${FONT}; do not edit.\n"
  "#include \"DefaultFont.h\"\n\n"
  "namespace quorl {\n\n"
  "const std::size_t DEFAULT_FONT_SIZE = ${size};\n"
  "// One more than the font for the literal's closing NUL, which is not part of the font.\n"
  "const unsigned char DEFAULT_FONT[${size} + 1] = \"${escaped}\";\n\n"
  "} // namespace quorl\n")
file(RENAME "${OUT}.tmp" "${OUT}")
