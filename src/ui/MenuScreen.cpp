/*
 * Assembles menu screens from three kinds of global engine objects: a camera that may carry music,
 * a window-filling picture, and buttons with a picture and a click sound. CreatePictureScreen
 * chains the three for the plainest screens, and CreateBackButton is CreateButton with a fixed
 * place, size and action. Each button owns its sound as a component, and ClickThen's handler finds
 * it there when the click comes.
 */
#include "ui/MenuScreen.h"

#include "Constants.h"
#include "GameManager.h"
#include "SceneManager.h"
#include "ui/Layers.h"
#include "ui/Tags.h"

#include "quorl/AudioSource.h"
#include "quorl/Button.h"
#include "quorl/Camera.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"
#include "quorl/UIObject.h"

#include <vector>

namespace {

using Components = std::vector<std::shared_ptr<quorl::Component>>;

const std::string CLICK_SOUND = "assets/music/button_click.wav";
constexpr double CLICK_VOLUME = 0.2;

std::shared_ptr<quorl::Sprite> MenuSprite(const std::string& picture) {
    return std::make_shared<quorl::Sprite>(picture, false, false, 1, 1);
}

} // namespace

const quorl::Point MenuScreen::BACK_BUTTON_POSITION{86, 55};
const std::string MenuScreen::FONT = "assets/font/dungeonfont.ttf";

std::shared_ptr<quorl::Camera> MenuScreen::CreateCamera(const std::optional<Music>& music,
                                                        const quorl::Color& background) {
    // Stays empty without music, so the camera is then created with no audio source at all.
    Components components;
    if (music) {
        components.push_back(std::make_shared<quorl::AudioSource>(music->clip, true, music->loop, music->volume, true));
    }
    return quorl::GameObject::CreateGlobalWithComponents<quorl::Camera>(
        "camera", 1, background, static_cast<double>(WINDOW_WIDTH), static_cast<double>(WINDOW_HEIGHT), components);
}

std::shared_ptr<quorl::UIObject> MenuScreen::CreatePicture(const std::string& name, const std::string& picture) {
    auto object = quorl::GameObject::CreateGlobalWithComponents<quorl::UIObject>(
        name, ui::tags::Background, ui::Layers::Background, static_cast<double>(WINDOW_WIDTH),
        static_cast<double>(WINDOW_HEIGHT), Components{MenuSprite(picture)});
    // The object is used only if creation gave one, so callers can get null back and must check
    // before using it.
    if (object) {
        // The position is the picture's centre, so half the window each way makes it cover the
        // window exactly.
        object->Transform().position = {WINDOW_WIDTH / 2.0, WINDOW_HEIGHT / 2.0};
    }
    return object;
}

std::shared_ptr<quorl::Button> MenuScreen::CreateButton(const std::string& name, const std::string& picture,
                                                        quorl::Point position, const std::function<void()>& action,
                                                        double width, double height) {
    auto button = quorl::GameObject::CreateGlobalWithComponents<quorl::Button>(
        name, ui::tags::Button, ui::Layers::UI, width, height, Components{MenuSprite(picture), ClickSound()});
    if (button) {
        button->Transform().position = position;
        // The handler looks for an AudioSource on the button, so the ClickSound component above is
        // what makes the click audible.
        button->OnClick(ClickThen(action));
    }
    return button;
}

std::shared_ptr<quorl::Button> MenuScreen::CreateBackButton(const std::string& name) {
    return CreateButton(
        name, "assets/menu/back_button.png", BACK_BUTTON_POSITION,
        [] { GameManager::Instance()->GetSceneManager().PopScene(); }, BACK_BUTTON_WIDTH, BACK_BUTTON_HEIGHT);
}

void MenuScreen::CreatePictureScreen(const std::string& picture) {
    CreateCamera(std::nullopt);
    CreatePicture("background", picture);
    CreateBackButton("backbutton");
}

std::shared_ptr<quorl::AudioSource> MenuScreen::ClickSound() {
    return std::make_shared<quorl::AudioSource>(CLICK_SOUND, false, false, CLICK_VOLUME, false);
}

std::function<void(quorl::Button*)> MenuScreen::ClickThen(const std::function<void()>& action) {
    // Captures the action by copy, because the handler runs long after the caller's reference has
    // ended.
    return [action](quorl::Button* button) {
        if (button) {
            if (const auto sound = button->GetComponent<quorl::AudioSource>()) {
                sound->Play(false);
            }
        }
        // Runs last because the action may pop the very scene the button belongs to, and the
        // button is not touched afterwards. It also runs when there is no button or sound. An
        // empty action would throw std::bad_function_call here.
        action();
    };
}
