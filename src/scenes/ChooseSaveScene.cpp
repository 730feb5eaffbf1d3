/*
 * Fills the save choice screen with a camera, a back button, two info texts and a row of slot
 * buttons. The slot buttons hang under one container, so the positions from GetPositionOfButton
 * are offsets from it. What a slot shows and does on a click is left to UISaveSlot.
 */
#include "scenes/ChooseSaveScene.h"

#include "persistence/SaveManager.h"
#include "persistence/UISaveSlot.h"
#include "ui/Layers.h"
#include "ui/MenuScreen.h"
#include "ui/Tags.h"

#include "quorl/GameObject.h"
#include "quorl/Text.h"

#include <vector>

namespace {

using Components = std::vector<std::shared_ptr<quorl::Component>>;

const quorl::Color BACKGROUND_GREY{0.13, 0.13, 0.13, 1};

void CreateInfoText(const std::string& content, quorl::Point position, double width, quorl::Alignment alignment) {
    auto text = quorl::GameObject::CreateGlobalWithComponents<quorl::Text>(
        "Info text", ui::tags::UI, ui::Layers::UI, width, 200.0, content, MenuScreen::FONT, 40, alignment,
        quorl::Color::white(), quorl::FontStyle::normal, Components{});
    if (text) {
        text->Transform().position = position;
    }
}

} // namespace

// Neighbouring slots are 395 apart, which leaves 55 between buttons 340 wide. A slot above 2 lands
// on the container's own position, so raising SAVE_SLOT_COUNT needs a new case here.
quorl::Point ChooseSaveScene::GetPositionOfButton(unsigned slot) {
    switch (slot) {
    case 0:
        return {-395, 30};
    case 1:
        return {0, 30};
    case 2:
        return {395, 30};
    default:
        return {0, 0};
    }
}

void ChooseSaveScene::OnCreate() {
    MenuScreen::CreateCamera(std::nullopt, BACKGROUND_GREY);
    MenuScreen::CreateBackButton("Back button");
    auto container = quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>("Container", ui::tags::UI,
                                                                                      ui::Layers::UI, Components{});
    // Without the container the texts and slots are left out, but the camera and back button are
    // already there.
    if (!container) {
        return;
    }
    // The slots count from this point: slot 0 ends up at (640 - 395, 360 + 30) = (245, 390).
    container->Transform().position = {640, 360};
    CreateInfoText("Your progress is saved at the end of each level, thus, if you do not kill the boss your progress "
                   "is not saved! When you die, your save is deleted.",
                   {75, 95}, 800, quorl::Alignment::left);
    CreateInfoText("Click a slot to continue or start a new game!", {75, 570}, 1130, quorl::Alignment::right);
    for (int slot = 0; slot < persistence::SAVE_SLOT_COUNT; ++slot) {
        if (auto button = persistence::UISaveSlot::Create(slot)) {
            button->Transform().position = GetPositionOfButton(static_cast<unsigned>(slot));
            quorl::GameObject::AddChild(container, button);
        }
    }
}
