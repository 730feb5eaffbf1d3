/*
 * Draws cameras, sprites, texts, lines and collider outlines through one SDL window and renderer.
 * RenderCamera makes a camera active, directs SDL into that camera's image, lets the camera render
 * and copies the image to the window; RenderSprite and RenderText draw nothing unless the active
 * camera is still alive. Positions become pixels through helpers that refuse values outside int.
 * Pictures, fonts, camera images and rendered texts are cached between frames. The pixel format
 * chosen in the constructor decides how pictures are stored and blended, so it must be settled
 * before anything is loaded.
 */
#include "quorl/Renderer.h"

#include "DefaultFont.h"

#include "quorl/BoxCollider.h"
#include "quorl/Camera.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace quorl {
namespace {

// Truncates toward zero into `pixel`; false for NaN, infinities and values beyond int, which
// must never be converted.
bool ToPixel(double value, int& pixel) {
    // The limits lie one beyond int's own because the fraction is dropped: 2147483647.9 passes and
    // becomes 2147483647, while 2147483648.0 fails. The test is negated so that NaN, which fails
    // both comparisons, is refused as well.
    if (!(value > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
          value < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
        return false;
    }
    pixel = static_cast<int>(value);
    return true;
}

int ToPixelOrZero(double value) {
    int pixel = 0;
    return ToPixel(value, pixel) ? pixel : 0;
}

Uint8 ToChannel(double channel) {
    // Written as a negation so that NaN ends up at 0 along with zero and negative values.
    if (!(channel > 0.0)) {
        return 0;
    }
    if (channel >= 1.0) {
        return 255;
    }
    // Between 0 and 1 the result is truncated, not rounded: 0.5 gives 127.5 and so 127. Only the
    // branch above gives 255.
    return static_cast<Uint8>(channel * 255.0);
}

// The pixel of `position` in a camera image whose top-left corner shows `view`; each coordinate is
// truncated toward zero before the subtraction. False when any of them is no pixel.
bool ToViewPixel(const Point& position, const Point& view, SDL_Point& pixel) {
    // Truncating first matters: position 10.2 with view 3.5 gives 10 - 3 = 7, where truncating the
    // difference 6.7 would give 6. The subtraction is done in double, so two distant ints cannot
    // overflow. On false, `pixel` may be half written and must not be used.
    int x = 0, y = 0, viewX = 0, viewY = 0;
    return ToPixel(position.x, x) && ToPixel(position.y, y) && ToPixel(view.x, viewX) && ToPixel(view.y, viewY) &&
           ToPixel(static_cast<double>(x) - viewX, pixel.x) && ToPixel(static_cast<double>(y) - viewY, pixel.y);
}

// The view test of sprites and texts: the box from (x, y) of w by h against the camera's area.
bool InView(double x, double y, int w, int h, const Point& view, double aspectWidth, double aspectHeight) {
    // The comparisons are strict, so boxes that merely touch the view are outside it: with the
    // view at 100 and 200 wide, a box at x = 300 is not seen, nor is one 50 wide at x = 50. A NaN
    // coordinate fails its comparison and counts as out of view.
    return aspectWidth + view.x > x && w + x > view.x && aspectHeight + view.y > y && h + y > view.y;
}

// Why a picture or font file is not handed to its loader, or empty. A FIFO or a device would block
// the loader or feed it without end; a missing file is left to the loader, which says so itself.
std::string RefusalOf(const std::string& path) {
    // The overload taking an error code does not throw. It follows symbolic links, so a link to a
    // regular file is accepted. When the status cannot be read for another reason than a missing
    // file, the type is neither of the two accepted below and the file is refused.
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    const bool loadable = type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found;
    return loadable ? "" : "not a regular file";
}

bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

constexpr SDL_Color COLLIDER_OUTLINE{208, 49, 45, 255};

// The software renderer blends pictures into a target of its own first format with alpha (the
// one pictures are loaded in) straight, and into any other through a far slower per-pixel
// conversion; both keep 8 bits a channel, so what is drawn stays the same. Other renderers keep
// RGBA8888.
Uint32 CameraTextureFormatOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, it is treated like one that does not draw in software.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return SDL_PIXELFORMAT_RGBA8888;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        // FOURCC formats are plain codes without the bit fields that the alpha and depth tests
        // decode, so they are ruled out first.
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) && SDL_BITSPERPIXEL(format) == 32) {
            return format;
        }
    }
    // RGBA8888 doubles as the mark for no special handling: the functions that split, convert or
    // count translucent pictures compare the camera format with it.
    return SDL_PIXELFORMAT_RGBA8888;
}

bool IsTranslucent(Uint32 argb) {
    // This expects ARGB8888, where alpha is the top byte: 0x80FF0000 gives 128 and is translucent.
    // Fully clear and fully opaque pixels are not, as neither needs mixing with what lies below.
    const Uint32 alpha = argb >> 24;
    return alpha != 0 && alpha != 255;
}

// The side of the squares a picture's translucent pixels are looked for in.
constexpr int PART_SIDE = 16;

// Row by row, the runs of neighbouring squares of a locked ARGB8888 surface that hold a translucent pixel.
std::vector<SDL_Rect> TranslucentParts(const SDL_Surface* argb) {
    std::vector<SDL_Rect> parts;
    for (int top = 0; top < argb->h; top += PART_SIDE) {
        // Squares at the lower edge are cut to the picture, so the scan stays within its rows; the
        // width is cut the same way.
        const int height = std::min(PART_SIDE, argb->h - top);
        bool extending = false;
        for (int left = 0; left < argb->w; left += PART_SIDE) {
            const int width = std::min(PART_SIDE, argb->w - left);
            bool translucent = false;
            for (int y = top; y < top + height && !translucent; ++y) {
                // The pitch is a row's length in bytes and may include padding, so the row is
                // found by bytes before the pointer is turned into one to pixels.
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                translucent = std::any_of(row + left, row + left + width, IsTranslucent);
            }
            // Neighbours in one row of squares merge, which saves draw calls: two translucent
            // squares at left 0 and 16 give one part 32 wide. A square without translucent pixels
            // ends the run, and the next translucent one starts a new part.
            if (translucent && extending) {
                parts.back().w += width;
            } else if (translucent) {
                parts.push_back({left, top, width, height});
            }
            extending = translucent;
        }
    }
    return parts;
}

} // namespace

Renderer::Renderer(const WindowConfig& config) {
    const Uint32 windowFlags = SDL_WINDOW_SHOWN | (config.fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, windowFlags));
    // Without a window there is nothing to attach a renderer to, so both attempts are skipped and
    // the shared check below reports the failure.
    if (window) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer) {
            // Machines without a graphics device (and SDL's dummy video driver) still draw, only slower.
            QUORL_LOG_WARNING(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!renderer) {
        // The message is built before anything is logged, while SDL's error text still belongs to
        // the failed call. The window pointer tells which of the two steps failed.
        const std::string message =
            std::string(window ? "Failed to create renderer: " : "Failed to create window: ") + SDL_GetError();
        QUORL_LOG_ERROR(message);
        throw std::runtime_error(message);
    }
    // This needs the finished renderer, since the answer depends on whether the accelerated or the
    // software one was obtained.
    cameraTextureFormat = CameraTextureFormatOf(renderer.get());
}

SDL_Color Renderer::TransformColorToSDLColor(const Color& color) {
    return {ToChannel(color.R()), ToChannel(color.G()), ToChannel(color.B()), ToChannel(color.A())};
}

void Renderer::Clear(const Color& color) const {
    const SDL_Color c = TransformColorToSDLColor(color);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer.get());
}

void Renderer::Present() const { SDL_RenderPresent(renderer.get()); }

void Renderer::RenderLine(const Point& from, const Point& to, const Color& color) const {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // All four coordinates must convert before anything is drawn; one bad value drops the whole
    // line.
    if (!ToPixel(from.x, x1) || !ToPixel(from.y, y1) || !ToPixel(to.x, x2) || !ToPixel(to.y, y2)) {
        return;
    }
    // The current draw colour is put back at the end, so a line drawn amid other work does not
    // change the colour of what follows.
    SDL_Color saved{0, 0, 0, 0};
    SDL_GetRenderDrawColor(renderer.get(), &saved.r, &saved.g, &saved.b, &saved.a);
    const SDL_Color c = TransformColorToSDLColor(color);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderDrawLine(renderer.get(), x1, y1, x2, y2);
    SDL_SetRenderDrawColor(renderer.get(), saved.r, saved.g, saved.b, saved.a);
}

void Renderer::RenderCollider(const std::shared_ptr<BoxCollider>& collider) const {
    // A null collider and one whose object is gone both end up as a null object here, and nothing
    // is drawn.
    const std::shared_ptr<GameObject> object = collider ? collider->GameObject().lock() : nullptr;
    if (!object) {
        return;
    }
    const Point position = object->RelativePosition();
    SDL_Rect outline{0, 0, 0, 0};
    // The offset position is the centre of the box, so half the size is taken off: centre 100 and
    // width 30 put the left edge at 85.
    if (!ToPixel(position.x + collider->OffsetX() - collider->width * 0.5, outline.x) ||
        !ToPixel(position.y + collider->OffsetY() - collider->height * 0.5, outline.y) ||
        !ToPixel(collider->width, outline.w) || !ToPixel(collider->height, outline.h)) {
        return;
    }
    // This colour stays set afterwards; Clear, RenderLine and RenderCamera each set their own
    // before drawing.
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
    // The radius test is negated so that NaN is refused too. An infinite radius is caught
    // separately, because it would pass the first test.
    if (!ToPixel(position.x + collider->OffsetX(), cx) || !ToPixel(position.y + collider->OffsetY(), cy) ||
        !(collider->radius >= 1.0) || !std::isfinite(collider->radius)) {
        return; // below one pixel nothing is plotted anyway
    }
    int targetWidth = 0, targetHeight = 0;
    SDL_GetRendererOutputSize(renderer.get(), &targetWidth, &targetHeight);
    // The outline reaches r - 1 pixels from the centre.
    const double reach = std::trunc(collider->radius) - 1.0;
    // Compares the circle's bounding box with the target. `reach` is a double, so adding it to the
    // centre cannot overflow int even for a huge radius.
    if (cx + reach < 0 || cx - reach >= targetWidth || cy + reach < 0 || cy - reach >= targetHeight) {
        return;
    }
    SDL_SetRenderDrawColor(renderer.get(), COLLIDER_OUTLINE.r, COLLIDER_OUTLINE.g, COLLIDER_OUTLINE.b,
                           COLLIDER_OUTLINE.a);
    // On an 800 by 600 target, radius 800 has reach 799 and is walked whole, while 801 goes to the
    // arcs. The limit, with the box test above, also keeps the centre and its offsets near the
    // target, so the int sums in PlotMidpointCircle cannot overflow.
    if (reach < std::max(targetWidth, targetHeight)) {
        // Adding 1 gives back the truncated radius, since PlotMidpointCircle itself starts one
        // pixel inside `r`.
        PlotMidpointCircle(cx, cy, static_cast<int>(reach) + 1);
    } else {
        PlotVisibleArcs(cx, cy, reach, targetWidth, targetHeight);
    }
}

void Renderer::PlotMidpointCircle(int cx, int cy, int r) const {
    // Eight octants per step.
    const int diameter = r * 2;
    // The walk starts at the rightmost point and climbs one octant until x drops below y; the
    // other seven are mirrored from it. For r = 4 it visits (3, 0), (3, 1) and (3, 2) and then
    // stops, having used no square root or floating point.
    int px = r - 1;
    int py = 0;
    int tx = 1;
    int ty = 1;
    // A running measure of how far the current point strays from the circle: up to zero, y may
    // grow; above zero, x must shrink. It starts at 1 - 2r, which is -7 for r = 4.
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
        // This tests the value just updated above, not the one the pass began with, so one pass
        // can move both coordinates and make a diagonal step. With r = 4 the third pass raises the
        // error from -3 to 2 and then steps x from 3 to 2.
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
    // Half the chord at a given distance from the centre, by Pythagoras: reach 5 and offset 3 give
    // sqrt(2 * 8) = 4. The factored form loses less precision than subtracting two huge squares.
    const auto across = [reach](double offset) { return std::sqrt((reach - offset) * (reach + offset)); };
    for (int x = 0; x < width; ++x) {
        const double dx = x - static_cast<double>(cx);
        // A column further out than the reach misses the circle, and its root would be of a
        // negative number.
        if (std::abs(dx) <= reach) {
            for (const double y : {cy - across(dx), cy + across(dx)}) {
                // The range is checked while the value is still a double, so the cast below cannot
                // meet a number too large for int.
                if (y >= 0.0 && y < height) {
                    points.push_back({x, static_cast<int>(y)});
                }
            }
        }
    }
    // Near the left and right ends the circle rises by more than a pixel per column, which leaves
    // gaps in the first pass; going row by row fills them. Points found by both passes are drawn
    // twice, which the opaque outline colour hides.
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
    // One call draws the whole batch. It holds at most two points per column and two per row,
    // whatever the radius.
    SDL_RenderDrawPoints(renderer.get(), points.data(), static_cast<int>(points.size()));
}

void Renderer::RenderCamera(std::shared_ptr<Camera> camera) {
    if (!camera) {
        return;
    }
    // A handful of entries: checking them all for every camera costs next to nothing.
    SpareImagesOfGoneCameras();
    // RenderSprite and RenderText take the view's position and area from this camera. They lock it
    // on each call, so it does not have to outlive the pass.
    activeCamera = camera;
    const TextureEntry& texture = CreateOrGetTextureForCamera(camera);
    // A failed creation is cached as an empty entry, so later passes for this camera end here
    // again without another attempt.
    if (!texture) {
        QUORL_LOG_ERROR("Failed to create texture for camera");
        return;
    }
    // The target must change before the clear, or the background would wipe the window instead of
    // this camera's image.
    SDL_SetRenderTarget(renderer.get(), texture.get());
    const SDL_Color background = TransformColorToSDLColor(camera->BackgroundColor());
    SDL_SetRenderDrawColor(renderer.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer.get());
    camera->Render();

    const std::shared_ptr<RenderTarget> target = camera->Target();
    // Drawing goes back to the window before the copy, because a texture cannot be copied while it
    // is itself the target.
    SDL_SetRenderTarget(renderer.get(), nullptr);
    // A camera without a target of its own is placed at the window's top left corner. The copy
    // stretches the image if its size differs from the camera's area.
    const SDL_Rect destination{target ? target->x : 0, target ? target->y : 0, ToPixelOrZero(camera->AspectWidth()),
                               ToPixelOrZero(camera->AspectHeight())};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &destination);
}

Renderer::TextureEntry& Renderer::CreateOrGetTextureForCamera(std::shared_ptr<Camera> camera) {
    // Size and format are settled when the camera is first seen; later passes return the same
    // image whatever the camera's area or background has become.
    if (const auto found = cameraTextures.find(camera); found != cameraTextures.end()) {
        return found->second;
    }
    int width = 0;
    int height = 0;
    // With a target the image is as large as the camera's area, otherwise as large as the window.
    if (camera->Target()) {
        width = ToPixelOrZero(camera->AspectWidth());
        height = ToPixelOrZero(camera->AspectHeight());
    } else {
        SDL_GetWindowSize(window.get(), &width, &height);
    }
    // The library's shortcut keeps a translucent background's alpha under opaque pictures: such an
    // image takes a format that no picture is in, so that every picture goes the exact way.
    Uint32 format = cameraTextureFormat;
    if (format != SDL_PIXELFORMAT_RGBA8888 && camera->BackgroundColor().A() < 1.0) {
        format = SDL_PIXELFORMAT_BGRA8888;
    }
    // Every camera pass clears its image first, so a spare one shows nothing of its last camera.
    TextureEntry texture = SpareCameraTexture(format, width, height);
    // A spare with the same format and size saves creating a texture; a null here means that none
    // fitted.
    if (texture) {
        QUORL_LOG("Reusing render target for camera");
    } else {
        texture.reset(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_TARGET, width, height));
        QUORL_LOG("Creating new render target for camera");
    }
    return cameraTextures.emplace(camera, std::move(texture)).first->second;
}

void Renderer::SpareImagesOfGoneCameras() {
    // Enough for the cameras of a floor (its view and its minimap); each may be a window-sized image.
    constexpr std::size_t MOST_SPARES = 2;
    for (auto entry = cameraTextures.begin(); entry != cameraTextures.end();) {
        if (!entry->first.expired()) {
            ++entry;
            continue;
        }
        // An entry whose creation failed holds no image and is simply dropped.
        if (entry->second) {
            spareCameraTextures.push_back(std::move(entry->second));
        }
        // Erasing returns the following entry, which is why the loop header does not advance the
        // iterator itself.
        entry = cameraTextures.erase(entry);
    }
    if (spareCameraTextures.size() > MOST_SPARES) {
        // New spares are appended, so the surplus at the front has waited longest: of three spares
        // the first is destroyed.
        spareCameraTextures.erase(spareCameraTextures.begin(), spareCameraTextures.end() - MOST_SPARES);
    }
}

Renderer::TextureEntry Renderer::SpareCameraTexture(Uint32 format, int width, int height) {
    for (auto spare = spareCameraTextures.begin(); spare != spareCameraTextures.end(); ++spare) {
        Uint32 spareFormat = 0;
        int spareWidth = 0;
        int spareHeight = 0;
        SDL_QueryTexture(spare->get(), &spareFormat, nullptr, &spareWidth, &spareHeight);
        // All three must match. The image is later copied whole, so a larger spare would show its
        // unused area squeezed into the camera's place.
        if (spareFormat == format && spareWidth == width && spareHeight == height) {
            // The image is moved out before its slot is erased, since erasing destroys what the
            // slot holds.
            TextureEntry taken = std::move(*spare);
            spareCameraTextures.erase(spare);
            return taken;
        }
    }
    return nullptr;
}

Renderer::TextureEntry& Renderer::LoadTexture(const std::string& path) {
    if (const auto found = textures.find(path); found != textures.end()) {
        return found->second;
    }
    const std::string reason = RefusalOf(path);
    // A refused path never reaches the decoder. It then follows the same way as a file that failed
    // to decode, and `reason` decides which message is logged.
    const std::unique_ptr<SDL_Surface, SDLDeleter> picture(reason.empty() ? IMG_Load(path.c_str()) : nullptr);
    TextureEntry texture = picture ? TextureFromSurface(picture.get()) : nullptr;
    if (texture) {
        QUORL_LOG("Loading sprite: " + path);
        // The decoded surface is still at hand here and is freed on return, so this is the one
        // chance to look at its pixels without reading the file again.
        ShareOutOpaquePixels(path, picture.get());
    } else {
        QUORL_LOG_ERROR("Cannot find sprite: " + path + "... (" + (reason.empty() ? IMG_GetError() : reason) + ")");
    }
    // An empty texture is stored as well, so a bad path is read and reported once and callers must
    // test what they get.
    return textures.emplace(path, std::move(texture)).first->second;
}

void Renderer::ShareOutOpaquePixels(const std::string& path, SDL_Surface* picture) {
    // Only where translucent pictures are kept in RGBA8888 for the exact blend.
    if (cameraTextureFormat == SDL_PIXELFORMAT_RGBA8888) {
        return;
    }
    // The copy has a known layout for IsTranslucent and can be altered freely, leaving the
    // caller's picture as it was.
    const std::unique_ptr<SDL_Surface, SDLDeleter> argb(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    // Failing here costs only speed: no share is stored and RenderSprite draws the whole texture.
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        return;
    }
    OpaqueShare share;
    share.translucentParts = TranslucentParts(argb.get());
    for (const SDL_Rect& part : share.translucentParts) {
        share.translucentArea += static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
    }
    // Two copies in place of one pay only while the exact blend is left with at most half the picture.
    const std::size_t area = static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h);
    // A picture of 100 by 100 has 10000 pixels: parts covering 5000 still pay, 5120 do not. With
    // no parts there is nothing to separate.
    const bool pays = !share.translucentParts.empty() && share.translucentArea * 2 <= area;
    if (pays) {
        for (int y = 0; y < argb->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
            // Zero clears colour and alpha, so blending the cleared picture leaves those places to
            // the parts drawn over it.
            std::replace_if(row, row + argb->w, IsTranslucent, Uint32{0});
        }
    }
    // Unlocking comes before the early return, so it happens on both ways out, and before SDL
    // reads the surface for the texture.
    SDL_UnlockSurface(argb.get());
    if (!pays) {
        return;
    }
    share.texture.reset(SDL_CreateTextureFromSurface(renderer.get(), argb.get()));
    if (share.texture) {
        opaqueShares.emplace(path, std::move(share));
    }
}

std::size_t Renderer::ExactlyBlendedArea(const std::string& path) const {
    // For a split picture only the parts count: two separate full squares make 512 pixels, however
    // large the picture is.
    if (const auto share = opaqueShares.find(path); share != opaqueShares.end()) {
        return share->second.translucentArea;
    }
    const auto found = textures.find(path);
    // Nothing is counted for a path not loaded yet, for a failed load, or where camera images use
    // RGBA8888 and no picture is treated specially.
    if (found == textures.end() || !found->second || cameraTextureFormat == SDL_PIXELFORMAT_RGBA8888) {
        return 0;
    }
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(found->second.get(), &format, nullptr, &width, &height);
    // TextureFromSurface keeps pictures with translucent pixels in RGBA8888, so the format alone
    // tells whether the whole area is blended the slow way.
    return format == SDL_PIXELFORMAT_RGBA8888 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
}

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
    // The full width is kept because a cutoff may replace `width`; comparing the two below shows
    // whether the picture is still drawn at its own size.
    const int pictureWidth = width;
    // The cutoff replaces only the destination width. The whole picture is the source below, so it
    // is squeezed into that width rather than cropped.
    if (sprite->CutoffWidth() != Sprite::NO_CUTOFF && !ToPixel(sprite->CutoffWidth(), width)) {
        return;
    }
    const std::shared_ptr<GameObject> object = sprite->GameObject().lock();
    if (!object) {
        QUORL_LOG_ERROR("Tried to get a GameObject from sprite, but the pointer has expired");
        return;
    }
    const Transform& transform = object->Transform();
    // SDL takes the scale as a float, so it is checked in that form: a tiny double that becomes 0
    // as a float is then left out too.
    const float scale = static_cast<float>(transform.scale);
    // A vanished, mirrored or broken scale or turn has no sensible picture; such sprites are left out.
    if (!(scale > 0.0f) || !std::isfinite(scale) || !std::isfinite(transform.rotation)) {
        return;
    }
    const Point position = object->RelativePosition();
    // SDL multiplies destination coordinates by the render scale, so the position is divided by it
    // first: 300 at scale 2 becomes 150 and, with the view at 0, is drawn at 300 again.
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
    // The sprite's position is the middle of its picture. Halving drops the remainder: at 100, a
    // picture 33 wide starts at 84.
    const SDL_Rect destination{corner.x - width / 2, corner.y - height / 2, width, height};
    // The two mirrorings are separate bits, so a sprite flipped both ways carries both.
    const int flip = (sprite->FlipX() ? SDL_FLIP_HORIZONTAL : 0) | (sprite->FlipY() ? SDL_FLIP_VERTICAL : 0);

    // Turned, mirrored, scaled or squeezed, the library may blend neighbouring pixels together, so
    // only a picture copied pixel for pixel is drawn in shares.
    const auto share = opaqueShares.find(sprite->Texture());
    // Exact comparison is meant here: a scale or turn even slightly off goes the ordinary way
    // below. LoadTexture above has already made the share if there is one.
    if (share != opaqueShares.end() && scale == 1.0f && flip == 0 && transform.rotation == 0.0 &&
        width == pictureWidth) {
        SDL_RenderCopy(renderer.get(), share->second.texture.get(), nullptr, &destination);
        // The parts come from the whole picture and keep their offsets: with the destination at
        // (40, 10), a part at (32, 16) is drawn at (72, 26).
        for (const SDL_Rect& part : share->second.translucentParts) {
            const SDL_Rect placed{destination.x + part.x, destination.y + part.y, part.w, part.h};
            SDL_RenderCopy(renderer.get(), texture.get(), &part, &placed);
        }
        return;
    }
    // The render scale is 1 between sprites, so only other scales need setting and undoing.
    if (scale != 1.0f) {
        SDL_RenderSetScale(renderer.get(), scale, scale);
    }
    // SDL turns by degrees, clockwise, and the null centre means around the middle of the
    // destination.
    SDL_RenderCopyEx(renderer.get(), texture.get(), nullptr, &destination, transform.rotation, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    // Left in place, the scale would also enlarge or shrink the sprites and texts drawn next.
    if (scale != 1.0f) {
        SDL_RenderSetScale(renderer.get(), 1.0f, 1.0f);
    }
}

Renderer::FontEntry& Renderer::LoadFont(const std::string& path, int size) {
    // Fonts are kept by path and then by size, because an opened font has one fixed size.
    std::map<int, FontEntry>& sizes = fonts[path];
    if (const auto found = sizes.find(size); found != sizes.end()) {
        return found->second;
    }
    const std::string reason = RefusalOf(path);
    FontEntry font(reason.empty() ? TTF_OpenFont(path.c_str(), size) : nullptr);
    if (!font) {
        QUORL_LOG_ERROR("Cannot find font: '" + path + "'... (" + (reason.empty() ? TTF_GetError() : reason) + ")");
        // The built-in font is stored under the failing path, so the next request for this path
        // and size finds it above and neither tries the file nor logs the error again.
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
    // The stream reads the array in place without copying it, so the array must outlive the fonts
    // opened from it.
    SDL_RWops* stream = SDL_RWFromConstMem(DEFAULT_FONT, static_cast<int>(DEFAULT_FONT_SIZE));
    // The 1 hands the stream over: SDL_ttf closes it with the font, and also when opening fails.
    FontEntry font(TTF_OpenFontRW(stream, 1, size));
    QUORL_LOG("Loading default font with size: " + std::to_string(size));
    // A font that did not open is stored as an empty entry, which is why RenderText and
    // RenderRawTextWithDefaultFont test the result.
    return sizes.emplace(size, std::move(font)).first->second;
}

bool Renderer::RenderedText::Shows(const std::string& shown, TTF_Font* in, int styled, const SDL_Color& colored,
                                   std::uint32_t wrapped) const {
    // The cheap comparisons come first, so the strings are compared only when everything else
    // agrees.
    return font == in && style == styled && wrap == wrapped && color == colored && content == shown;
}

void Renderer::RetireTextsThatAreGone() {
    for (auto entry = renderedTexts.begin(); entry != renderedTexts.end();) {
        if (!entry->first.expired()) {
            ++entry;
            continue;
        }
        // Rendered images outlive their texts here, up to the limit below, so that a new text with
        // the same look can take one over.
        retiredTexts.push_back(std::move(entry->second));
        entry = renderedTexts.erase(entry);
    }
    if (retiredTexts.size() > MOST_RETIRED_TEXTS) {
        retiredTexts.erase(retiredTexts.begin(), retiredTexts.end() - MOST_RETIRED_TEXTS);
    }
}

Renderer::RenderedText Renderer::TakeRetiredText(const std::string& content, TTF_Font* font, int style,
                                                 const SDL_Color& color, std::uint32_t wrap) {
    // The search runs from the latest retired image to the oldest.
    for (auto retired = retiredTexts.rbegin(); retired != retiredTexts.rend(); ++retired) {
        if (retired->Shows(content, font, style, color, wrap)) {
            // A match is removed from the list, so one image cannot end up belonging to two texts.
            RenderedText taken = std::move(*retired);
            retiredTexts.erase(std::next(retired).base());
            return taken;
        }
    }
    return RenderedText{};
}

const Renderer::RenderedText* Renderer::RenderedTextFor(const std::shared_ptr<Text>& text, TTF_Font* font) {
    // These values, with the content and the font, are everything the image depends on. They are
    // worked out afresh on each call, so a changed text is noticed without having to report the
    // change.
    const int style = static_cast<int>(text->GetFontStyle());
    const SDL_Color color = TransformColorToSDLColor(text->TextColor());
    const auto wrap = static_cast<std::uint32_t>(ToPixelOrZero(text->Width()));

    auto found = renderedTexts.find(text);
    if (found != renderedTexts.end()) {
        if (found->second.Shows(text->Content(), font, style, color, wrap)) {
            return &found->second;
        }
    } else {
        RetireTextsThatAreGone();
        // The entry may start with a retired image or empty; an empty one is filled by the
        // rendering below.
        found = renderedTexts.emplace(text, TakeRetiredText(text->Content(), font, style, color, wrap)).first;
        if (found->second.image.texture) {
            return &found->second;
        }
    }

    // The style belongs to the font object, which other texts use too, so whatever the last one
    // left is overwritten.
    TTF_SetFontStyle(font, style);
    SizedTexture image = TextureFromTextSurface(std::unique_ptr<SDL_Surface, SDLDeleter>(
        TTF_RenderText_Blended_Wrapped(font, text->Content().c_str(), color, wrap)));
    if (!image.texture) {
        // No empty entry stays behind, so the next call tries again; `found` must not be used
        // after this.
        renderedTexts.erase(found);
        return nullptr;
    }
    // The image and its inputs are replaced together, which keeps Shows truthful about what the
    // image displays.
    RenderedText& rendered = found->second;
    rendered.image = std::move(image);
    rendered.content = text->Content();
    rendered.font = font;
    rendered.style = style;
    rendered.color = color;
    rendered.wrap = wrap;
    return &rendered;
}

void Renderer::RenderText(const std::shared_ptr<Text>& text) {
    const std::shared_ptr<Camera> camera = activeCamera.lock();
    // Empty content is skipped early because SDL_ttf refuses text without width, which would log a
    // warning on each frame.
    if (!camera || !text || text->Content().empty()) {
        return;
    }
    const FontEntry& font = LoadFont(text->Font(), text->Size());
    if (!font) {
        // Not even the built-in font opens at this size (a size below one, say): nothing to draw with.
        return;
    }
    const RenderedText* rendered = RenderedTextFor(text, font.get());
    if (!rendered) {
        return;
    }
    const SizedTexture& image = rendered->image;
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
    // A text's position is its top left corner, unlike a sprite's, which is its middle.
    SDL_Rect destination{corner.x, corner.y, image.width, image.height};
    switch (text->TextAlignment()) {
    case Alignment::center:
        // A text 200 wide with an image of 80 moves right by 60 here and by 120 when aligned
        // right. If the image is the wider one, the shift is negative and it sticks out to the
        // left.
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
    // Kept under a path key of its own, apart from the entries where the built-in font stands in
    // for a file that failed.
    const FontEntry& font = LoadDefaultFont(size, DEFAULT_FONT_PATH);
    if (!font) {
        return;
    }
    // This image is not cached: it is rendered on each call and destroyed on return, which suits
    // text that keeps changing.
    const SizedTexture image = TextureFromTextSurface(std::unique_ptr<SDL_Surface, SDLDeleter>(
        TTF_RenderText_Solid(font.get(), text.c_str(), TransformColorToSDLColor(color))));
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
    // On a target 800 wide, an image 100 wide wanted at 750 is moved to 700. The outer max wins
    // when the image is wider than the target, so its start stays visible.
    left = std::max(0, std::min(left, targetWidth - image.width));
    top = std::max(0, std::min(top, targetHeight - image.height));
    const SDL_Rect destination{left, top, image.width, image.height};
    SDL_RenderCopy(renderer.get(), image.texture.get(), nullptr, &destination);
}

// Takes the surface over and frees it on return, whether or not a texture comes out of it. Failure
// is reported as an image without a texture, so callers need to test only that.
Renderer::SizedTexture Renderer::TextureFromTextSurface(std::unique_ptr<SDL_Surface, SDLDeleter> surface) const {
    SizedTexture image;
    if (!surface) {
        QUORL_LOG_WARNING("Could not render text to surface");
        return image;
    }
    image.texture = TextureFromSurface(surface.get());
    if (!image.texture) {
        QUORL_LOG_WARNING("Could not create texture from surface");
        return image;
    }
    SDL_QueryTexture(image.texture.get(), nullptr, nullptr, &image.width, &image.height);
    return image;
}

bool Renderer::HasTranslucentPixels(SDL_Surface* surface) {
    const std::unique_ptr<SDL_Surface, SDLDeleter> argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        // When the pixels cannot be examined, the picture counts as translucent and takes the
        // exact blend, which is slower but right for opaque pictures too.
        return true;
    }
    bool translucent = false;
    // The scan stops after the first row with a translucent pixel; a fully opaque picture is read
    // to the end.
    for (int y = 0; y < argb->h && !translucent; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        translucent = std::any_of(row, row + argb->w, IsTranslucent);
    }
    SDL_UnlockSurface(argb.get());
    return translucent;
}

Renderer::TextureEntry Renderer::TextureFromSurface(SDL_Surface* surface) const {
    // The format is tested first, which spares the pixel scan where its answer would change
    // nothing.
    if (cameraTextureFormat == SDL_PIXELFORMAT_RGBA8888 || !HasTranslucentPixels(surface)) {
        return TextureEntry(SDL_CreateTextureFromSurface(renderer.get(), surface));
    }
    // A picture in RGBA8888 takes the library's exact blend into the camera image; its shortcut
    // for pictures in the image's own format rounds translucent pixels differently.
    const std::unique_ptr<SDL_Surface, SDLDeleter> rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0));
    return TextureEntry(rgba ? SDL_CreateTextureFromSurface(renderer.get(), rgba.get()) : nullptr);
}

// Defined here rather than beside the logger so that the logger depends on nothing above it.
void Debug::DrawLine(const Point& from, const Point& to, const Color& color) {
    // A line asked for while the engine has no renderer is silently dropped.
    if (const std::unique_ptr<Renderer>& renderer = Engine::Instance().Renderer()) {
        renderer->RenderLine(from, to, color);
    }
}

} // namespace quorl
