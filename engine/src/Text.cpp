/*
 * Builds text objects on UIObject, the short constructor delegating so that a new text starts
 * empty, left-aligned, black and in the default size.
 */
#include "quorl/Text.h"

namespace quorl {

// The font style is not passed and falls to its default argument.
Text::Text(const std::string& name, const std::string& tag, int layer, double width, double height)
    : Text(name, tag, layer, width, height, "", "", DEFAULT_SIZE, Alignment::left, Color::_black) {}

Text::Text(const std::string& name, const std::string& tag, int layer, double width, double height,
           const std::string& content, const std::string& font, int size, Alignment alignment, const Color& textColor,
           FontStyle fontStyle)
    : UIObject(name, tag, layer, width, height), content(content), font(font), size(size), alignment(alignment),
      textColor(textColor), fontStyle(fontStyle) {}

} // namespace quorl
