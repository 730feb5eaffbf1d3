#pragma once

#include "ui/HUDStat.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"

#include "quorl/Color.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <memory>
#include <string>
#include <vector>

// The panel in the window's top-left corner during play: the floor number, the player's four
// stats and the bombs left, and the boss bar at the top centre. Its objects belong to no scene;
// the level scene appends them to its list each time it shows a room.
class HUD {
public:
    HUD() = default;

    static const quorl::Color BROWN_COLOR;
    static constexpr char FONT[] = "assets/font/celtic_garamond.ttf";
    // Every floor starts with this many bombs.
    static constexpr double BOMBS_PER_FLOOR = 3.0;

    std::vector<std::shared_ptr<quorl::GameObject>>& Contents() { return objects; }

    // Builds the panel from the current floor and player, then the boss bar.
    void CreateHUD();

    // One row under `parent`: icon at the origin, label, then the value text that `script` keeps.
    template <typename Event>
    void CreateStat(const std::shared_ptr<quorl::GameObject>& parent, const std::string& icon, double x, double y,
                    const std::string& label, std::shared_ptr<HUDStat<Event>> script) {
        const auto sprite = std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(icon), false, false, 1, 1);
        auto potion = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>({sprite}, "StatPotionSprite",
                                                                                   ui::tags::HUD, ui::Layers::UI);
        Place(parent, potion, x, y);

        auto labelText = quorl::GameObject::Create<quorl::Text>("StatLabel", ui::tags::HUD, ui::Layers::UI, 300.0, 30.0,
                                                                label, FONT, 14, quorl::Alignment::left, BROWN_COLOR);
        Place(parent, labelText, x + 15.0, y - 5.0);

        auto value = quorl::GameObject::Create_ComponentsFirst<quorl::Text>(
            {script}, "statValue", ui::tags::HUD, ui::Layers::UI, 50.0, 25.0, "", FONT, 18, quorl::Alignment::right,
            BROWN_COLOR);
        Place(parent, value, x + 100.0, y - 7.0);
    }

private:
    void CreateBossBar();
    // A bold header text under `parent`.
    void CreateHeader(const std::shared_ptr<quorl::GameObject>& parent, const std::string& name,
                      const std::string& content, double y);
    // Positions `object` relative to `parent`, makes it its child and keeps it.
    void Place(const std::shared_ptr<quorl::GameObject>& parent, const std::shared_ptr<quorl::GameObject>& object,
               double x, double y);
    // A top-level object of the boss bar, hidden until the boss room is entered.
    void AddHidden(const std::shared_ptr<quorl::GameObject>& object, double x, double y);

    std::vector<std::shared_ptr<quorl::GameObject>> objects;
};
