/*
 * Builds the button for one save slot. Create makes the button with its picture and click sound,
 * reads the slot through SaveManager, puts one or two lines of text on it and attaches the click
 * action. The texts show the file as it was at creation, whereas a click has LoadGame read the
 * slot again.
 */
#include "persistence/UISaveSlot.h"

#include "GameManager.h"
#include "persistence/SaveManager.h"
#include "ui/Layers.h"
#include "ui/MenuScreen.h"
#include "ui/Tags.h"

#include "quorl/AudioSource.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <optional>
#include <vector>

namespace persistence {
namespace {

const quorl::Color SLOT_TEXT_COLOR{0.13, 0.13, 0.13, 1};

// A line across the whole button, `top` pixels below its centre.
std::shared_ptr<quorl::Text> SlotLine(const std::shared_ptr<UISaveSlot>& button, const std::string& content,
                                      double top, int size, quorl::FontStyle style) {
    auto line = quorl::GameObject::CreateGlobalWithComponents<quorl::Text>(
        "Save slot text", ui::tags::UI, ui::Layers::UI, static_cast<double>(SAVE_SLOT_WIDTH), 40.0, content,
        MenuScreen::FONT, size, quorl::Alignment::center, SLOT_TEXT_COLOR, style,
        std::vector<std::shared_ptr<quorl::Component>>{});
    if (line) {
        // The text box is as wide as the button, so it starts half a width left of the centre, at
        // x = -170, to put the centred text in the middle.
        line->Transform().position = {-SAVE_SLOT_WIDTH / 2.0, top};
        quorl::GameObject::AddChild(button, line);
    }
    return line;
}

} // namespace

UISaveSlot::UISaveSlot(const std::string& name, const std::string& tag, int layer, double width, double height)
    : quorl::Button(name, tag, layer, width, height) {}

std::shared_ptr<UISaveSlot> UISaveSlot::Create(int slot) {
    auto button = quorl::GameObject::CreateGlobalWithComponents<UISaveSlot>(
        "Save slot " + std::to_string(slot), ui::tags::UI, ui::Layers::Background,
        static_cast<double>(SAVE_SLOT_WIDTH), static_cast<double>(SAVE_SLOT_HEIGHT),
        std::vector<std::shared_ptr<quorl::Component>>{
            std::make_shared<quorl::Sprite>("assets/menu/saveslot.png", false, false, 0, 0),
            MenuScreen::ClickSound()});
    // ChooseSaveScene takes null as a slot to leave out.
    if (!button) {
        return nullptr;
    }
    // The checked reader: a file that does not hold a whole run shows as an empty slot.
    const std::optional<SaveData> save = GameManager::Instance()->GetSaveManager().ReadSaveSlot(slot);
    SlotLine(button, save ? "Continue" : "New game", -20, 48, quorl::FontStyle::normal);
    if (save) {
        SlotLine(button, "Floor: " + std::to_string(save->floor), 40, 32, quorl::FontStyle::italic);
    }
    // Captures the slot number and not the button: a shared pointer to the button inside its own
    // click handler could keep it alive.
    button->OnClick(MenuScreen::ClickThen([slot] { GameManager::Instance()->GetSaveManager().LoadGame(slot); }));
    return button;
}

} // namespace persistence
