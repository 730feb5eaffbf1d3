#pragma once

#include "quorl/Color.h"
#include "quorl/Point.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quorl {
class AudioSource;
class Button;
class Camera;
class UIObject;
} // namespace quorl

// The one way every menu-like screen is built: a camera carrying the screen's music, a picture
// filling the window and buttons that play their click sound and then act. Every object lands in
// the scene on top, the screen being pushed.
class MenuScreen {
public:
    struct Music {
        std::string clip;
        bool loop;
        double volume;
    };

    static constexpr double BUTTON_WIDTH = 252;
    static constexpr double BUTTON_HEIGHT = 62;
    static constexpr double BACK_BUTTON_WIDTH = 112;
    static constexpr double BACK_BUTTON_HEIGHT = 51;
    static const quorl::Point BACK_BUTTON_POSITION;
    static const std::string FONT;

    // Constructing the music source replaces the track playing; without music the track plays on.
    static std::shared_ptr<quorl::Camera> CreateCamera(const std::optional<Music>& music,
                                                       const quorl::Color& background = quorl::Color::black());
    static std::shared_ptr<quorl::UIObject> CreatePicture(const std::string& name, const std::string& picture);
    static std::shared_ptr<quorl::Button> CreateButton(const std::string& name, const std::string& picture,
                                                       quorl::Point position, const std::function<void()>& action,
                                                       double width = BUTTON_WIDTH, double height = BUTTON_HEIGHT);
    // The top-left back button of the screens that lead back to the one below.
    static std::shared_ptr<quorl::Button> CreateBackButton(const std::string& name);
    // Camera, picture and back button: the help and credits screens.
    static void CreatePictureScreen(const std::string& picture);

    // A new, silent click sound for a button of its own.
    static std::shared_ptr<quorl::AudioSource> ClickSound();
    // The click handler of every menu button: the button's sound, once, and then the action.
    static std::function<void(quorl::Button*)> ClickThen(const std::function<void()>& action);
};
