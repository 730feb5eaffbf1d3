#pragma once

#include "quorl/Color.h"
#include "quorl/GameObject.h"
#include "quorl/RenderTarget.h"

#include <memory>
#include <string>

namespace quorl {

// Draws the scene on top of the stack into an image of its own. Its world position is the world
// point at the top-left corner of that image; the image shows the aspect size's worth of world.
class Camera : public GameObject {
public:
    Camera(const std::string& name, int layer, const Color& backgroundColor, double aspectWidth, double aspectHeight);

    static constexpr const char* TAG = "camera";

    const Color& BackgroundColor() const { return backgroundColor; }
    void BackgroundColor(const Color& value) { backgroundColor = value; }
    double AspectWidth() const { return aspectWidth; }
    void AspectWidth(double value) { aspectWidth = value; }
    double AspectHeight() const { return aspectHeight; }
    void AspectHeight(double value) { aspectHeight = value; }
    // Empty: the image goes to the window's top-left corner, rendered at window size.
    std::shared_ptr<RenderTarget> Target() const { return target; }
    void Target(std::shared_ptr<RenderTarget> value) { target = std::move(value); }

    // Has the scene on top of the engine's stack draw itself, whichever scene holds this camera;
    // the renderer calls it while this camera's image is the render target.
    void Render() const;

private:
    Color backgroundColor;
    double aspectWidth;
    double aspectHeight;
    std::shared_ptr<RenderTarget> target;
};

} // namespace quorl
