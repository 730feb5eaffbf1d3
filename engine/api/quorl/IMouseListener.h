#pragma once

namespace quorl {

// Told about mouse movement, presses, held buttons (once a frame) and releases.
class IMouseListener {
public:
    virtual void OnMouseMoved() = 0;
    virtual void OnMousePressed() = 0;
    virtual void OnMouseHeld() = 0;
    virtual void OnMouseReleased() = 0;

protected:
    ~IMouseListener() = default;
};

} // namespace quorl
