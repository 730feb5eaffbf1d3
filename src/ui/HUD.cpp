/*
 * Builds the play-time panel and the boss bar as engine objects and keeps every one of them in a
 * single list. CreateHUD sets up a container, hangs the background, headers and stat rows under it
 * through Place, and finishes with CreateBossBar, whose three pieces go in through AddHidden
 * without a parent. Stats are read once for the starting numbers; from then on each row's HUDStat
 * script follows its own event. CreateHUD appends without clearing the list, so a second call on
 * the same HUD adds a second set.
 */
#include "ui/HUD.h"

#include "GameManager.h"
#include "events/Events.h"
#include "levelgen/RoomType.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/RoomTypeVisiblitySwitch.h"
#include "ui/HpBarScript.h"

#include "quorl/Debug.h"
#include "quorl/UIObject.h"

const quorl::Color HUD::BROWN_COLOR{0.28, 0.23, 0.227, 1.0};

namespace {

// Goes both to the filling's object and to its HpBarScript, which works out the left edge from it,
// so the two must stay equal.
constexpr double BOSS_BAR_WIDTH = 380.0;

// What the rows start from when there is no player to read: a fresh player's stats.
const CharacterStatsComponent& StatsToShow(const std::shared_ptr<quorl::GameObject>& player) {
    // Static because a reference to it is returned; a plain local would be gone before the caller
    // reads it.
    static const CharacterStatsComponent freshPlayer(5.0, 1.0, 1.0, 1.0, false);
    if (player) {
        if (const auto stats = player->GetComponent<CharacterStatsComponent>()) {
            // The local pointer ends here, so the reference stays good only while the player keeps
            // the component. Read it at once and don't store it.
            return *stats;
        }
    }
    QUORL_LOG_WARNING("HUD made without a player's stats; showing a fresh player's");
    return freshPlayer;
}

} // namespace

void HUD::Place(const std::shared_ptr<quorl::GameObject>& parent, const std::shared_ptr<quorl::GameObject>& object,
                double x, double y) {
    object->Transform().position = {x, y};
    quorl::GameObject::AddChild(parent, object);
    objects.push_back(object);
}

void HUD::CreateHeader(const std::shared_ptr<quorl::GameObject>& parent, const std::string& name,
                       const std::string& content, double y) {
    auto header = quorl::GameObject::Create<quorl::Text>(name, ui::tags::HUD, ui::Layers::UI, 300.0, 30.0, content,
                                                         FONT, 25, quorl::Alignment::left, BROWN_COLOR,
                                                         quorl::FontStyle::bold);
    Place(parent, header, 20.0, y);
}

void HUD::CreateHUD() {
    auto container = quorl::GameObject::Create<quorl::GameObject>("HUDContainer", ui::tags::UI, ui::Layers::UI);
    container->Transform().position = {10.0, 10.0};
    objects.push_back(container);

    const auto panel = std::make_shared<quorl::Sprite>("assets/hud/hud_bg.png", false, false, 1, 1);
    auto background = quorl::GameObject::Create_ComponentsFirst<quorl::UIObject>(
        {panel}, "background", ui::tags::Background, ui::Layers::Background, 200.0, 325.0);
    // Sprites are placed by their centre: half of 200 by 325 puts the panel's top-left corner
    // exactly on the container's origin.
    Place(container, background, 100.0, 162.5);

    // No script follows this number, so showing another floor's takes a newly built header.
    CreateHeader(container, "LevelLabel",
                 "Level: " + std::to_string(GameManager::Instance()->LevelData().difficulty), 15.0);
    CreateHeader(container, "StatsHeader", "Stats:", 70.0);

    const CharacterStatsComponent& stats = StatsToShow(GameManager::Instance()->Player());
    // Taking this row as the example, CreateStat puts the icon at (30, 115), the label at (45,
    // 110) and the value at (130, 108), all relative to the container.
    CreateStat(container, "potions/flask_big_red.png", 30.0, 115.0, "hp",
               std::make_shared<HUDStat<events::HpStatChangedEvent>>(stats.hp));
    CreateStat(container, "potions/flask_big_blue.png", 30.0, 145.0, "speed",
               std::make_shared<HUDStat<events::MovementSpeedStatChangedEvent>>(stats.movementSpeed));
    CreateStat(container, "potions/flask_green.png", 30.0, 175.0, "atk dmg",
               std::make_shared<HUDStat<events::AttackDamageStatChangedEvent>>(stats.attackDamage));
    CreateStat(container, "potions/flask_yellow.png", 30.0, 205.0, "atk spd",
               std::make_shared<HUDStat<events::AttackSpeedChangedEvent>>(stats.attackSpeed));

    CreateHeader(container, "GadgetsHeader", "Gadgets:", 245.0);
    // This row starts from the constant instead of the player's stats; later counts arrive by
    // event.
    CreateStat(container, "gadgets/tennisball_hud.png", 30.0, 290.0, "bomb",
               std::make_shared<HUDStat<events::TennisBallBombCountEvent>>(BOMBS_PER_FLOOR));

    CreateBossBar();
}

void HUD::AddHidden(const std::shared_ptr<quorl::GameObject>& object, double x, double y) {
    object->Active(false);
    // With no parent, these coordinates are not offset by the container's (10, 10).
    object->Transform().position = {x, y};
    objects.push_back(object);
}

void HUD::CreateBossBar() {
    using levelgen::RoomType;
    // 545 plus half the width of 190 gives 640, the x of both bars below.
    AddHidden(quorl::GameObject::Create_ComponentsFirst<quorl::Text>(
                  {std::make_shared<RoomTypeVisiblitySwitch>(RoomType::Boss)}, "BossBarTitle", ui::tags::HUD,
                  ui::Layers::UI, 190.0, 20.0, "Koning Morvek Dral", FONT, 18, quorl::Alignment::center,
                  quorl::Color::_white),
              545.0, 5.0);

    AddHidden(quorl::GameObject::Create_ComponentsFirst<quorl::UIObject>(
                  {std::make_shared<quorl::Sprite>("assets/bossbar/bossbar_bg.png", false, false, 1, 1),
                   std::make_shared<RoomTypeVisiblitySwitch>(RoomType::Boss)},
                  "bossHpBar", ui::tags::UI, ui::Layers::UI, 400.0, 18.0),
              640.0, 40.0);

    // Shares the frame's centre: the frame spans x 440 to 840 and the full filling 450 to 830,
    // which leaves 10 pixels at either end.
    AddHidden(quorl::GameObject::Create_ComponentsFirst<quorl::UIObject>(
                  {std::make_shared<quorl::Sprite>("assets/bossbar/bossbar_fg.png", false, false, 1, 1),
                   std::make_shared<RoomTypeVisiblitySwitch>(RoomType::Boss),
                   std::make_shared<HpBarScript>(BOSS_BAR_WIDTH)},
                  "bossHpBarValue", ui::tags::UI, ui::Layers::UI, BOSS_BAR_WIDTH, 6.0),
              640.0, 40.0);
}
