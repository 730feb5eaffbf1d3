/*
 * Returns an image for a text, rendering one only when no stored image shows the same content,
 * font, style, colour and wrap width. For tries the text's own entry first; for a text it has not
 * met, it retires the images of expired texts and then searches those. The pointer returned refers
 * to a map entry, which a later call for the same text may refill or erase.
 */
#include "RenderedTexts.h"

#include "Pixels.h"

#include "quorl/Renderer.h"
#include "quorl/Text.h"

#include <iterator>
#include <utility>

namespace quorl {
namespace {

bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

RenderedTexts::RenderedTexts(SDL_Renderer* renderer, Uint32 imageFormat)
    : renderer(renderer), imageFormat(imageFormat) {}

bool RenderedTexts::RenderedText::Shows(const std::string& shown, TTF_Font* in, int styled, const SDL_Color& colored,
                                        std::uint32_t wrapped) const {
    return font == in && style == styled && wrap == wrapped && color == colored && content == shown;
}

void RenderedTexts::RetireTextsThatAreGone() {
    for (auto entry = rendered.begin(); entry != rendered.end();) {
        if (!entry->first.expired()) {
            ++entry;
            continue;
        }
        // The image is moved out before the erase, which destroys the map entry.
        retired.push_back(std::move(entry->second));
        entry = rendered.erase(entry);
    }
    if (retired.size() > Renderer::MOST_RETIRED_TEXTS) {
        retired.erase(retired.begin(), retired.end() - Renderer::MOST_RETIRED_TEXTS);
    }
}

RenderedTexts::RenderedText RenderedTexts::TakeRetiredText(const std::string& content, TTF_Font* font, int style,
                                                           const SDL_Color& color, std::uint32_t wrap) {
    for (auto text = retired.rbegin(); text != retired.rend(); ++text) {
        if (text->Shows(content, font, style, color, wrap)) {
            RenderedText taken = std::move(*text);
            // A reverse iterator's base is one element further on, so the next one's base is this
            // element.
            retired.erase(std::next(text).base());
            return taken;
        }
    }
    return RenderedText{};
}

const SizedTexture* RenderedTexts::For(const std::shared_ptr<Text>& text, TTF_Font* font) {
    const int style = static_cast<int>(text->GetFontStyle());
    const SDL_Color color = Renderer::TransformColorToSDLColor(text->TextColor());
    const auto wrap = static_cast<std::uint32_t>(ToPixelOrZero(text->Width()));

    auto found = rendered.find(text);
    if (found != rendered.end()) {
        if (found->second.Shows(text->Content(), font, style, color, wrap)) {
            return &found->second.image;
        }
    } else {
        // Retiring comes first, so a text that has just expired can already supply its image to
        // this one.
        RetireTextsThatAreGone();
        found = rendered.emplace(text, TakeRetiredText(text->Content(), font, style, color, wrap)).first;
        if (found->second.image.texture) {
            return &found->second.image;
        }
    }

    // The font object is shared by texts of different styles, so its style is set before
    // rendering.
    TTF_SetFontStyle(font, style);
    std::unique_ptr<SDL_Surface, SDLDeleter> surface(
        TTF_RenderText_Blended_Wrapped(font, text->Content().c_str(), color, wrap));
    SizedTexture image = TextureFromTextSurface(renderer, std::move(surface), imageFormat);
    if (!image.texture) {
        // Erasing the empty entry makes the next call start over as for a new text.
        rendered.erase(found);
        return nullptr;
    }
    RenderedText& entry = found->second;
    entry.image = std::move(image);
    entry.content = text->Content();
    entry.font = font;
    entry.style = style;
    entry.color = color;
    entry.wrap = wrap;
    return &entry.image;
}

} // namespace quorl
