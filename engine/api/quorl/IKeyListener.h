#pragma once

namespace quorl {

// Told that some key went down (its first key-down only, not auto-repeats) or up; asks
// Input::GetKeyDown or GetKeyUp which.
class IKeyListener {
public:
    virtual void OnKeyPressed() = 0;
    virtual void OnKeyReleased() = 0;

protected:
    ~IKeyListener() = default;
};

} // namespace quorl
