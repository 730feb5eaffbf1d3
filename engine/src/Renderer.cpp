#include "quorl/Renderer.h"

#include "CameraImages.h"
#include "DefaultFont.h"
#include "PictureCache.h"
#include "Pixels.h"
#include "RenderedTexts.h"
#include "Textures.h"

#include "quorl/BoxCollider.h"
#include "quorl/Camera.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/FileUtilities.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorl {
namespace {

Uint8 ToChannel(double channel) {
    if (!(channel > 0.0)) {
        return 0;
    }
    if (channel >= 1.0) {
        return 255;
    }
    return static_cast<Uint8>(channel * 255.0);
}

// The pixel of `position` in a camera image whose top-left corner shows `view`; each coordinate is
// truncated toward zero before the subtraction. False when any of them is no pixel.
bool ToViewPixel(const Point& position, const Point& view, SDL_Point& pixel) {
    int x = 0, y = 0, viewX = 0, viewY = 0;
    return ToPixel(position.x, x) && ToPixel(position.y, y) && ToPixel(view.x, viewX) && ToPixel(view.y, viewY) &&
           ToPixel(static_cast<double>(x) - viewX, pixel.x) && ToPixel(static_cast<double>(y) - viewY, pixel.y);
}

// The view test of sprites and texts: the box from (x, y) of w by h against the camera's area.
bool InView(double x, double y, int w, int h, const Point& view, double aspectWidth, double aspectHeight) {
    return aspectWidth + view.x > x && w + x > view.x && aspectHeight + view.y > y && h + y > view.y;
}

constexpr SDL_Color COLLIDER_OUTLINE{208, 49, 45, 255};

} // namespace

Renderer::Renderer(const WindowConfig& config) {
    const Uint32 windowFlags = SDL_WINDOW_SHOWN | (config.fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, windowFlags));
    if (window) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer) {
            // Machines without a graphics device (and SDL's dummy video driver) still draw, only slower.
            QUORL_LOG_WARNING(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!renderer) {
        const std::string message =
            std::string(window ? "Failed to create renderer: " : "Failed to create window: ") + SDL_GetError();
        QUORL_LOG_ERROR(message);
        throw std::runtime_error(message);
    }
    cameraImages = std::make_unique<CameraImages>(renderer.get());
    pictures = std::make_unique<PictureCache>(renderer.get(), cameraImages->Format());
    texts = std::make_unique<RenderedTexts>(renderer.get(), cameraImages->Format());
}

Renderer::~Renderer() = default;

SDL_Color Renderer::TransformColorToSDLColor(const Color& color) {
    return {ToChannel(color.R()), ToChannel(color.G()), ToChannel(color.B()), ToChannel(color.A())};
}

bool Renderer::HasTranslucentPixels(SDL_Surface* surface) { return quorl::HasTranslucentPixels(surface); }

void Renderer::Clear(const Color& color) const {
    const SDL_Color c = TransformColorToSDLColor(color);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer.get());
}

void Renderer::Present() const { SDL_RenderPresent(renderer.get()); }

void Renderer::RenderLine(const Point& from, const Point& to, const Color& color) const {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!ToPixel(from.x, x1) || !ToPixel(from.y, y1) || !ToPixel(to.x, x2) || !ToPixel(to.y, y2)) {
        return;
    }
    SDL_Color saved{0, 0, 0, 0};
    SDL_GetRenderDrawColor(renderer.get(), &saved.r, &saved.g, &saved.b, &saved.a);
    const SDL_Color c = TransformColorToSDLColor(color);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderDrawLine(renderer.get(), x1, y1, x2, y2);
    SDL_SetRenderDrawColor(renderer.get(), saved.r, saved.g, saved.b, saved.a);
}

void Renderer::RenderCollider(const std::shared_ptr<BoxCollider>& collider) const {
    const std::shared_ptr<GameObject> object = collider ? collider->GameObject().lock() : nullptr;
    if (!object) {
        return;
    }
    const Point position = object->RelativePosition();
    SDL_Rect outline{0, 0, 0, 0};
    if (!ToPixel(position.x + collider->OffsetX() - collider->width * 0.5, outline.x) ||
        !ToPixel(position.y + collider->OffsetY() - collider->height * 0.5, outline.y) ||
        !ToPixel(collider->width, outline.w) || !ToPixel(collider->height, outline.h)) {
        return;
    }
    SDL_SetRenderDrawColor(renderer.get(), COLLIDER_OUTLINE.r, COLLIDER_OUTLINE.g, COLLIDER_OUTLINE.b,
                           COLLIDER_OUTLINE.a);
    SDL_RenderDrawRect(renderer.get(), &outline);
}

void Renderer::RenderCollider(const std::shared_ptr<CircleCollider>& collider) const {
    const std::shared_ptr<GameObject> object = collider ? collider->GameObject().lock() : nullptr;
    if (!object) {
        return;
    }
    const Point position = object->RelativePosition();
    int cx = 0, cy = 0;
    if (!ToPixel(position.x + collider->OffsetX(), cx) || !ToPixel(position.y + collider->OffsetY(), cy) ||
        !(collider->radius >= 1.0) || !std::isfinite(collider->radius)) {
        return; // below one pixel nothing is plotted anyway
    }
    int targetWidth = 0, targetHeight = 0;
    SDL_GetRendererOutputSize(renderer.get(), &targetWidth, &targetHeight);
    // The outline reaches r - 1 pixels from the centre.
    const double reach = std::trunc(collider->radius) - 1.0;
    if (cx + reach < 0 || cx - reach >= targetWidth || cy + reach < 0 || cy - reach >= targetHeight) {
        return;
    }
    SDL_SetRenderDrawColor(renderer.get(), COLLIDER_OUTLINE.r, COLLIDER_OUTLINE.g, COLLIDER_OUTLINE.b,
                           COLLIDER_OUTLINE.a);
    if (reach < std::max(targetWidth, targetHeight)) {
        PlotMidpointCircle(cx, cy, static_cast<int>(reach) + 1);
    } else {
        PlotVisibleArcs(cx, cy, reach, targetWidth, targetHeight);
    }
}

void Renderer::PlotMidpointCircle(int cx, int cy, int r) const {
    // Eight octants per step.
    const int diameter = r * 2;
    int px = r - 1;
    int py = 0;
    int tx = 1;
    int ty = 1;
    int error = tx - diameter;
    while (px >= py) {
        for (const SDL_Point& point : {SDL_Point{cx + px, cy - py}, SDL_Point{cx + px, cy + py},
                                       SDL_Point{cx - px, cy - py}, SDL_Point{cx - px, cy + py},
                                       SDL_Point{cx + py, cy - px}, SDL_Point{cx + py, cy + px},
                                       SDL_Point{cx - py, cy - px}, SDL_Point{cx - py, cy + px}}) {
            SDL_RenderDrawPoint(renderer.get(), point.x, point.y);
        }
        if (error <= 0) {
            ++py;
            error += ty;
            ty += 2;
        }
        if (error > 0) {
            --px;
            tx += 2;
            error += tx - diameter;
        }
    }
}

void Renderer::PlotVisibleArcs(int cx, int cy, double reach, int width, int height) const {
    // Walking the whole circle would cost millions of points for a huge one: only the points within
    // the target are found, one pair per column for the flat parts and one per row for the steep.
    std::vector<SDL_Point> points;
    const auto across = [reach](double offset) { return std::sqrt((reach - offset) * (reach + offset)); };
    for (int x = 0; x < width; ++x) {
        const double dx = x - static_cast<double>(cx);
        if (std::abs(dx) <= reach) {
            for (const double y : {cy - across(dx), cy + across(dx)}) {
                if (y >= 0.0 && y < height) {
                    points.push_back({x, static_cast<int>(y)});
                }
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        const double dy = y - static_cast<double>(cy);
        if (std::abs(dy) <= reach) {
            for (const double x : {cx - across(dy), cx + across(dy)}) {
                if (x >= 0.0 && x < width) {
                    points.push_back({static_cast<int>(x), y});
                }
            }
        }
    }
    SDL_RenderDrawPoints(renderer.get(), points.data(), static_cast<int>(points.size()));
}

void Renderer::RenderCamera(std::shared_ptr<Camera> camera) {
    if (!camera) {
        return;
    }
    // A handful of entries: checking them all for every camera costs next to nothing.
    cameraImages->SpareImagesOfGoneCameras();
    activeCamera = camera;
    const TextureEntry& texture = CreateOrGetTextureForCamera(camera);
    if (!texture) {
        QUORL_LOG_ERROR("Failed to create texture for camera");
        return;
    }
    SDL_SetRenderTarget(renderer.get(), texture.get());
    const SDL_Color background = TransformColorToSDLColor(camera->BackgroundColor());
    SDL_SetRenderDrawColor(renderer.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer.get());
    camera->Render();

    const std::shared_ptr<RenderTarget> target = camera->Target();
    SDL_SetRenderTarget(renderer.get(), nullptr);
    const SDL_Rect destination{target ? target->x : 0, target ? target->y : 0, ToPixelOrZero(camera->AspectWidth()),
                               ToPixelOrZero(camera->AspectHeight())};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &destination);
}

Renderer::TextureEntry& Renderer::CreateOrGetTextureForCamera(std::shared_ptr<Camera> camera) {
    return cameraImages->For(camera, window.get());
}

Renderer::TextureEntry& Renderer::LoadTexture(const std::string& path) { return pictures->Load(path); }

std::size_t Renderer::ExactlyBlendedArea(const std::string& path) const { return pictures->ExactlyBlendedArea(path); }

void Renderer::RenderSprite(const std::shared_ptr<Sprite>& sprite) {
    const std::shared_ptr<Camera> camera = activeCamera.lock();
    if (!camera || !sprite) {
        return;
    }
    const TextureEntry& texture = LoadTexture(sprite->Texture());
    if (!texture) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
    const int pictureWidth = width;
    if (sprite->CutoffWidth() != Sprite::NO_CUTOFF && !ToPixel(sprite->CutoffWidth(), width)) {
        return;
    }
    const std::shared_ptr<GameObject> object = sprite->GameObject().lock();
    if (!object) {
        QUORL_LOG_ERROR("Tried to get a GameObject from sprite, but the pointer has expired");
        return;
    }
    const Transform& transform = object->Transform();
    const float scale = static_cast<float>(transform.scale);
    // A vanished, mirrored or broken scale or turn has no sensible picture; such sprites are left out.
    if (!(scale > 0.0f) || !std::isfinite(scale) || !std::isfinite(transform.rotation)) {
        return;
    }
    const Point position = object->RelativePosition();
    const double d = position.x / static_cast<double>(scale);
    const double e = position.y / static_cast<double>(scale);
    const Point view = camera->RelativePosition();
    if (!InView(d, e, width, height, view, camera->AspectWidth(), camera->AspectHeight())) {
        return;
    }
    SDL_Point corner{0, 0};
    if (!ToViewPixel({d, e}, view, corner)) {
        return;
    }
    const SDL_Rect destination{corner.x - width / 2, corner.y - height / 2, width, height};
    const int flip = (sprite->FlipX() ? SDL_FLIP_HORIZONTAL : 0) | (sprite->FlipY() ? SDL_FLIP_VERTICAL : 0);

    // Turned, mirrored, scaled or squeezed, the library may blend neighbouring pixels together, so
    // only a picture copied pixel for pixel is drawn in shares or blended by the engine.
    if (scale == 1.0f && flip == 0 && transform.rotation == 0.0 && width == pictureWidth &&
        pictures->DrawPixelForPixel(sprite->Texture(), texture.get(), destination)) {
        return;
    }
    // The render scale is 1 between sprites, so only other scales need setting and undoing.
    if (scale != 1.0f) {
        SDL_RenderSetScale(renderer.get(), scale, scale);
    }
    SDL_RenderCopyEx(renderer.get(), texture.get(), nullptr, &destination, transform.rotation, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    if (scale != 1.0f) {
        SDL_RenderSetScale(renderer.get(), 1.0f, 1.0f);
    }
}

Renderer::FontEntry& Renderer::LoadFont(const std::string& path, int size) {
    std::map<int, FontEntry>& sizes = fonts[path];
    if (const auto found = sizes.find(size); found != sizes.end()) {
        return found->second;
    }
    const std::string reason = io::RefusalToLoad(path);
    FontEntry font(reason.empty() ? TTF_OpenFont(path.c_str(), size) : nullptr);
    if (!font) {
        QUORL_LOG_ERROR("Cannot find font: '" + path + "'... (" + (reason.empty() ? TTF_GetError() : reason) + ")");
        return LoadDefaultFont(size, path);
    }
    QUORL_LOG("Loading font: " + path + " with size: " + std::to_string(size));
    return sizes.emplace(size, std::move(font)).first->second;
}

Renderer::FontEntry& Renderer::LoadDefaultFont(int size, const std::string& key) {
    std::map<int, FontEntry>& sizes = fonts[key];
    if (const auto found = sizes.find(size); found != sizes.end()) {
        return found->second;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(DEFAULT_FONT, static_cast<int>(DEFAULT_FONT_SIZE));
    FontEntry font(TTF_OpenFontRW(stream, 1, size));
    QUORL_LOG("Loading default font with size: " + std::to_string(size));
    return sizes.emplace(size, std::move(font)).first->second;
}

void Renderer::RenderText(const std::shared_ptr<Text>& text) {
    const std::shared_ptr<Camera> camera = activeCamera.lock();
    if (!camera || !text || text->Content().empty()) {
        return;
    }
    const FontEntry& font = LoadFont(text->Font(), text->Size());
    if (!font) {
        // Not even the built-in font opens at this size (a size below one, say): nothing to draw with.
        return;
    }
    const SizedTexture* rendered = texts->For(text, font.get());
    if (!rendered) {
        return;
    }
    const SizedTexture& image = *rendered;
    const Point position = text->RelativePosition();
    const Point view = camera->RelativePosition();
    if (!InView(position.x, position.y, image.width, image.height, view, camera->AspectWidth(),
                camera->AspectHeight())) {
        return;
    }
    SDL_Point corner{0, 0};
    if (!ToViewPixel(position, view, corner)) {
        return;
    }
    SDL_Rect destination{corner.x, corner.y, image.width, image.height};
    switch (text->TextAlignment()) {
    case Alignment::center:
        destination.x += ToPixelOrZero((text->Width() - image.width) * 0.5);
        break;
    case Alignment::right:
        destination.x += ToPixelOrZero(text->Width() - image.width);
        break;
    default:
        break;
    }
    SDL_RenderCopy(renderer.get(), image.texture.get(), nullptr, &destination);
}

void Renderer::RenderRawTextWithDefaultFont(Point point, const Color& color, const std::string& text, int size) {
    const FontEntry& font = LoadDefaultFont(size, DEFAULT_FONT_PATH);
    if (!font) {
        return;
    }
    std::unique_ptr<SDL_Surface, SDLDeleter> surface(
        TTF_RenderText_Solid(font.get(), text.c_str(), TransformColorToSDLColor(color)));
    const SizedTexture image = TextureFromTextSurface(renderer.get(), std::move(surface), cameraImages->Format());
    if (!image.texture) {
        return;
    }
    int left = 0, top = 0;
    if (!ToPixel(point.x - image.width / 2, left) || !ToPixel(point.y - image.height / 2, top)) {
        return;
    }
    // Centred on its point, but pushed back inside the target where it would stick out (the FPS
    // text sits near the top right corner). The output size is that of the current target.
    int targetWidth = 0;
    int targetHeight = 0;
    SDL_GetRendererOutputSize(renderer.get(), &targetWidth, &targetHeight);
    left = std::max(0, std::min(left, targetWidth - image.width));
    top = std::max(0, std::min(top, targetHeight - image.height));
    const SDL_Rect destination{left, top, image.width, image.height};
    SDL_RenderCopy(renderer.get(), image.texture.get(), nullptr, &destination);
}

std::size_t Renderer::CameraTextureCount() const { return cameraImages->Count(); }

std::size_t Renderer::SpareCameraTextureCount() const { return cameraImages->SpareCount(); }

std::size_t Renderer::RetiredTextCount() const { return texts->RetiredCount(); }

// Defined here rather than beside the logger so that the logger depends on nothing above it.
void Debug::DrawLine(const Point& from, const Point& to, const Color& color) {
    if (const std::unique_ptr<Renderer>& renderer = Engine::Instance().Renderer()) {
        renderer->RenderLine(from, to, color);
    }
}

} // namespace quorl
