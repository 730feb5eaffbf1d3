#pragma once

#include "quorl/Color.h"
#include "quorl/UIObject.h"

#include <string>

namespace quorl {

// Horizontal placement of a text within its width; any other value places it like `left`.
enum class Alignment { left = 0, center = 1, right = 2 };

// The font library's style bits, handed over unchanged; they may be combined (3 is bold italic).
enum class FontStyle { normal = 0, bold = 1, italic = 2, underline = 4, strikethrough = 8 };

// A string drawn in a font, its position being the top-left corner of its box. The content is
// drawn as Latin-1 bytes, so the game keeps its texts in ASCII.
class Text : public UIObject {
public:
    // Shows nothing until it has content; then size 10, black, left-aligned, in the built-in font.
    Text(const std::string& name, const std::string& tag, int layer, double width, double height);
    Text(const std::string& name, const std::string& tag, int layer, double width, double height,
         const std::string& content, const std::string& font, int size, Alignment alignment, const Color& textColor,
         FontStyle fontStyle = FontStyle::normal);

    static constexpr int DEFAULT_SIZE = 10;

    const std::string& Content() const { return content; }
    void Content(const std::string& value) { content = value; }
    const std::string& Font() const { return font; }
    void Font(const std::string& path) { font = path; }
    int Size() const { return size; }
    void Size(int value) { size = value; }
    Alignment TextAlignment() const { return alignment; }
    void TextAlignment(Alignment value) { alignment = value; }
    const Color& TextColor() const { return textColor; }
    void TextColor(const Color& value) { textColor = value; }
    FontStyle GetFontStyle() const { return fontStyle; }

private:
    std::string content;
    std::string font;
    int size;
    Alignment alignment;
    Color textColor;
    FontStyle fontStyle;
};

} // namespace quorl
