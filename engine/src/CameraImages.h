#pragma once

#include "Textures.h"

#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace quorl {

class Camera;

// One image per camera drawn through, made on the camera's first frame with its size fixed from
// then on, and the images of cameras that are gone, kept for the next camera of the same size and
// format: each floor's new camera would otherwise allocate and clear a window-sized image of its own.
class CameraImages {
public:
    explicit CameraImages(SDL_Renderer* renderer);

    // What camera images of an opaque background are made in: the fastest to draw into that keeps
    // the pixels the same; RGBA8888 but under the software renderer.
    Uint32 Format() const { return format; }

    // The camera's image, made on first use: the size of its render target, or the window's
    // without one; in BGRA8888 rather than Format() when its background is translucent under the
    // software renderer.
    TextureEntry& For(const std::shared_ptr<Camera>& camera, SDL_Window* window);
    // Moves the images of cameras that are gone to the spares, keeping only the latest few.
    void SpareImagesOfGoneCameras();

    std::size_t Count() const { return images.size(); }
    std::size_t SpareCount() const { return spares.size(); }

private:
    // A spare image of that size and format, taken out of the spares; null when there is none.
    TextureEntry SpareImage(Uint32 imageFormat, int width, int height);

    SDL_Renderer* renderer;
    Uint32 format;
    // Keyed weakly, so that cameras of scenes that are gone do not live on here.
    std::map<std::weak_ptr<Camera>, TextureEntry, std::owner_less<>> images;
    // Oldest first.
    std::vector<TextureEntry> spares;
};

} // namespace quorl
