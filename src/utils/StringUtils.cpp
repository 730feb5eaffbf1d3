/*
 * Cuts text into pieces and names the numbered pictures of an animation. GetAnimation looks each
 * picture up in the theme current at the call, so a list already returned keeps its paths when the
 * theme changes.
 */
#include "utils/StringUtils.h"

#include "ui/Theme.h"

#include <sstream>

namespace utils {

bool StringUtils::EndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> StringUtils::NewLinesToVector(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> StringUtils::Split(const std::string& text, const std::string& delimiter) {
    // An empty delimiter would match at every offset up to the end, and the last substr would then
    // start past the text and throw.
    if (delimiter.empty()) {
        return {text};
    }
    std::vector<std::string> pieces;
    std::size_t offset = 0;
    for (std::size_t match = text.find(delimiter, offset); match != std::string::npos;
         match = text.find(delimiter, offset)) {
        pieces.push_back(text.substr(offset, match - offset));
        // Split("a--b", "--") finds one match at 1 and goes on from 2, giving "a" and "-b".
        offset = match + 1;
    }
    pieces.push_back(text.substr(offset));
    return pieces;
}

std::vector<std::string> StringUtils::GetAnimation(const std::string& prefix, int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(ui::theme::ThemedSprite(prefix + std::to_string(i) + ".png"));
    }
    return frames;
}

std::vector<std::shared_ptr<quorl::Sprite>> StringUtils::GetAnimationAsSprites(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<quorl::Sprite>> sprites;
    for (const std::string& frame : GetAnimation(prefix, count)) {
        sprites.push_back(std::make_shared<quorl::Sprite>(frame, false, false, 0, 1));
    }
    return sprites;
}

} // namespace utils
