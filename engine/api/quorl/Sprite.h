#pragma once

#include "quorl/Color.h"
#include "quorl/Component.h"

#include <string>

namespace quorl {

// Names the image drawn centred on its object's world position. The object's transform supplies
// rotation and scale; its layer, not `sortingLayer`, decides the drawing order.
class Sprite : public Component {
public:
    Sprite(const std::string& texture, bool flipX, bool flipY, int sortingLayer, int orderInLayer);
    Sprite(const std::string& texture, const quorl::Color& color, bool flipX, bool flipY, int sortingLayer,
           int orderInLayer);

    // Exactly this cut-off width means "the image's own width".
    static constexpr double NO_CUTOFF = -1.0;

    const std::string& Texture() const { return texture; }
    void Texture(const std::string& path) { texture = path; }
    // Kept for the game's bookkeeping; drawing ignores it.
    const quorl::Color& Color() const { return color; }
    void Color(const quorl::Color& value) { color = value; }
    bool FlipX() const { return flipX; }
    void FlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void FlipY(bool value) { flipY = value; }
    int SortingLayer() const { return sortingLayer; }
    void SortingLayer(int value) { sortingLayer = value; }
    int OrderInLayer() const { return orderInLayer; }
    void OrderInLayer(int value) { orderInLayer = value; }
    // The width into which the whole image is squeezed; the height stays the image's own.
    double CutoffWidth() const { return cutoffWidth; }
    void CutoffWidth(double value) { cutoffWidth = value; }

private:
    std::string texture;
    quorl::Color color;
    bool flipX;
    bool flipY;
    int sortingLayer;
    int orderInLayer;
    double cutoffWidth = NO_CUTOFF;
};

} // namespace quorl
