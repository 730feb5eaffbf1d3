#pragma once

#include "Textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorl {

class Text;

// The rendered picture of each text drawn, rendered anew only when what it shows changes, and the
// pictures of texts that are gone, kept for new texts showing the same: each floor's HUD would
// otherwise render its labels anew.
class RenderedTexts {
public:
    // For camera images in `imageFormat`.
    RenderedTexts(SDL_Renderer* renderer, Uint32 imageFormat);

    // The text's picture in `font`, rendered anew if anything it shows changed; null, after a
    // warning, when rendering failed.
    const SizedTexture* For(const std::shared_ptr<Text>& text, TTF_Font* font);

    std::size_t RetiredCount() const { return retired.size(); }

private:
    // A text's last rendered picture and what it was rendered from.
    struct RenderedText {
        SizedTexture image;
        std::string content;
        TTF_Font* font = nullptr;
        int style = 0;
        SDL_Color color{0, 0, 0, 0};
        std::uint32_t wrap = 0;

        bool Shows(const std::string& shown, TTF_Font* in, int styled, const SDL_Color& colored,
                   std::uint32_t wrapped) const;
    };
    // Moves the rendered texts of texts that are gone to the retired ones, keeping only the latest.
    void RetireTextsThatAreGone();
    // A retired rendered text showing that, taken out of the retired ones; empty when there is none.
    RenderedText TakeRetiredText(const std::string& content, TTF_Font* font, int style, const SDL_Color& color,
                                 std::uint32_t wrap);

    SDL_Renderer* renderer;
    Uint32 imageFormat;
    // Keyed weakly, so that texts of scenes that are gone do not live on here; they are set aside
    // whenever a new text comes in.
    std::map<std::weak_ptr<Text>, RenderedText, std::owner_less<>> rendered;
    // Oldest first.
    std::vector<RenderedText> retired;
};

} // namespace quorl
