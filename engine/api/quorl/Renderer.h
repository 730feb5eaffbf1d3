#pragma once

#include "quorl/Color.h"
#include "quorl/Point.h"
#include "quorl/SDLDeleter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace quorl {

class BoxCollider;
class Camera;
class CameraImages;
class CircleCollider;
class PictureCache;
class RenderedTexts;
class Sprite;
class Text;

// The settings the window is opened with.
struct WindowConfig {
    std::string title;
    int width;
    int height;
    bool fullscreen;
};

// The engine's only drawing service: the window, the texture and font caches, one target texture
// per camera, and the drawing of sprites and texts through the camera being rendered.
class Renderer {
public:
    using TextureEntry = std::unique_ptr<SDL_Texture, SDLDeleter>;
    using FontEntry = std::unique_ptr<TTF_Font, SDLDeleter>;

    // Opens a centred window with an accelerated renderer, or a software one where none can be had.
    // Throws std::runtime_error when the window or both renderers fail: the game cannot draw without.
    explicit Renderer(const WindowConfig& config);
    // Out of line, where the caches are complete types.
    ~Renderer();

    // The font cache key of the built-in font when no font file is involved.
    inline static const std::string DEFAULT_FONT_PATH = "__DEFAULT_FONT__";

    // Channels clamped to 0..1, then c * 255 truncated: 1.0 is 255, 0.5 is 127.
    static SDL_Color TransformColorToSDLColor(const Color& color);

    // Whether any pixel is neither fully clear nor fully opaque; true when that cannot be read.
    static bool HasTranslucentPixels(SDL_Surface* surface);

    void Clear(const Color& color) const;
    void Present() const;
    // In the pixels of the current render target; the draw colour is restored afterwards.
    void RenderLine(const Point& from, const Point& to, const Color& color) const;

    // Outlines in the pixels of the current render target, whatever the cameras show.
    void RenderCollider(const std::shared_ptr<BoxCollider>& collider) const;
    void RenderCollider(const std::shared_ptr<CircleCollider>& collider) const;

    // Draws the top scene into the camera's own texture and copies that into the window.
    void RenderCamera(std::shared_ptr<Camera> camera);
    // Made on the camera's first frame with its size fixed from then on; in the software renderer's
    // own format with alpha there when the camera's background is opaque, in BGRA8888 when it is
    // not, and in RGBA8888 under other renderers. Images of cameras that are
    // gone are let go at the start of the next camera pass.
    TextureEntry& CreateOrGetTextureForCamera(std::shared_ptr<Camera> camera);

    // Loaded on first use; a failed load is remembered as an empty entry and never tried again.
    TextureEntry& LoadTexture(const std::string& path);
    // For inspection: how many pixels of a loaded picture, drawn unturned, unmirrored and at scale 1,
    // are blended the library's exact and slow way: all of a small translucent picture's under the
    // software renderer, or only those of the few parts holding its translucent pixels; none of an
    // opaque one, nor of a large translucent one, which the engine blends itself to the same pixels.
    std::size_t ExactlyBlendedArea(const std::string& path) const;
    // Centred on its object's world position, relative to the camera being rendered.
    void RenderSprite(const std::shared_ptr<Sprite>& sprite);

    // Opened on first use per path and size; a file that cannot be opened gets the built-in font.
    FontEntry& LoadFont(const std::string& path, int size);
    FontEntry& LoadDefaultFont(int size, const std::string& key);
    // The text's position is the top-left corner of its box, relative to the camera being rendered.
    void RenderText(const std::shared_ptr<Text>& text);
    // One line in the built-in font, centred on a point of the current render target but kept
    // inside the target where it would stick out.
    void RenderRawTextWithDefaultFont(Point point, const Color& color, const std::string& text, int size);

    // For inspection: how many camera images are held, one per rendered camera that was still
    // alive at the last camera pass.
    std::size_t CameraTextureCount() const;
    std::size_t SpareCameraTextureCount() const;
    std::size_t RetiredTextCount() const;
    // Pictures of gone texts kept for new texts alike: about the labels of one level scene and its
    // HUD, so the next floor's need no rendering.
    static constexpr std::size_t MOST_RETIRED_TEXTS = 32;

    // The library's renderer, for code that reads back what was drawn.
    SDL_Renderer* SDLRenderer() const { return renderer.get(); }

private:
    // The outline of a circle reaching r - 1 pixels from its centre, point by point.
    void PlotMidpointCircle(int cx, int cy, int r) const;
    // The same outline, of a circle larger than the target, only where it crosses the target.
    void PlotVisibleArcs(int cx, int cy, double reach, int width, int height) const;

    std::unique_ptr<SDL_Window, SDLDeleter> window;
    std::unique_ptr<SDL_Renderer, SDLDeleter> renderer;
    std::unique_ptr<PictureCache> pictures;
    std::map<std::string, std::map<int, FontEntry>> fonts;
    std::unique_ptr<CameraImages> cameraImages;
    std::unique_ptr<RenderedTexts> texts;
    // The camera being rendered, or the last one rendered.
    std::weak_ptr<Camera> activeCamera;
};

} // namespace quorl
