/*
 * Builds the HUD, mostly inside a level scene, and reads its texts by their place in the HUD's
 * object list. The value texts are empty until the first update fills them from the player's
 * stats; after that, events on the bus change them during the dispatch. The tests cover number
 * format, layout, start values for new and continued runs, and which events a row hears while the
 * level is covered by another scene.
 */
#include "GameFixture.h"
#include "GlobalLocale.h"
#include "LogCapture.h"

#include "events/Events.h"
#include "scenes/LevelScene.h"
#include "ui/HUD.h"
#include "ui/HUDStat.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::GlobalLocale;

// Where each row's value text stands in the HUD's list.
enum Row : std::size_t { HpValue = 6, SpeedValue = 9, DamageValue = 12, AttackSpeedValue = 15, BombValue = 19 };

class HUDTest : public testsupport::GameFixture {
protected:
    // The level scene on a floor of that difficulty, with the player there is or a new one.
    std::shared_ptr<LevelScene> StartFloor(int difficulty = 1) {
        // The seed is fixed, so floors started here differ only by their difficulty, which the
        // level label shows.
        return PushLevelScene(MakeFloor(DEFAULT_SEED, difficulty));
    }

    // An index past the end throws from at(), and an object that is not a text gives a marker
    // string, so a wrong index ends in a readable failure and not in a null pointer.
    static std::string Shown(const std::vector<std::shared_ptr<quorl::GameObject>>& hud, std::size_t index) {
        const auto text = std::dynamic_pointer_cast<quorl::Text>(hud.at(index));
        return text ? text->Content() : "<not a text>";
    }
    static std::string Shown(const std::shared_ptr<LevelScene>& scene, std::size_t index) {
        return Shown(HudPart(*scene), index);
    }

    // Each event type here is built from one double, so all instances share the signature
    // void(double) and can sit in one table of function pointers.
    template <typename Event>
    static void Send(double value) {
        quorl::Engine::Instance().EventBus()->Dispatch(Event{value});
    }
};

// Three significant digits with trailing zeros dropped. A value goes to exponent form once its
// exponent reaches 3, so 1000 becomes "1e+03", or falls below -4, so 0.0001 stays plain and
// 0.00001 does not. 0.1 + 0.2 shows that the binary remainder is not seen.
TEST_F(HUDTest, ValuesShowThreeSignificantDigitsWithAPointInAnyLocale) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {5.0, "5"},         {1.25, "1.25"},      {1.3333, "1.33"}, {12.75, "12.8"},     {0.1 + 0.2, "0.3"},
        {1.0 + 0.3, "1.3"}, {1000.0, "1e+03"},   {1234.0, "1.23e+03"}, {0.0, "0"},     {-2.5, "-2.5"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"},
    };
    for (const bool european : {false, true}) {
        // Set before the values are formatted. A formatter that followed the global locale would
        // write a comma in the second pass and fail.
        const GlobalLocale locale(european ? GlobalLocale::Comma() : std::locale::classic());
        for (const auto& entry : cases) {
            EXPECT_EQ(FormatStatValue(entry.value), entry.shown) << entry.value << (european ? " (comma locale)" : "");
        }
    }
}

// A row is an icon, a label and a value. The four stat rows start at 4, so their values stand at
// 6, 9, 12 and 15; after the gadget header at 16 the bomb row ends at 19. The Row constants depend
// on this order.
TEST_F(HUDTest, PanelHoldsTheTableObjectsUnderTheContainerThenTheBossBar) {
    const auto scene = StartFloor();
    const auto objects = HudPart(*scene);
    const std::vector<std::string> names = {
        "HUDContainer", "background", "LevelLabel", "StatsHeader",
        "StatPotionSprite", "StatLabel", "statValue", "StatPotionSprite", "StatLabel", "statValue",
        "StatPotionSprite", "StatLabel", "statValue", "StatPotionSprite", "StatLabel", "statValue",
        "GadgetsHeader", "StatPotionSprite", "StatLabel", "statValue",
        "BossBarTitle", "bossHpBar", "bossHpBarValue"};
    ASSERT_EQ(objects.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(objects[i]->Name(), names[i]) << i;
    }
    const auto& container = objects.front();
    EXPECT_EQ(container->Transform().position.x, 10.0);
    // Entries 1 to 19 belong to the container. The three boss bar parts after them have no parent,
    // so the container does not carry them, and they start inactive.
    EXPECT_EQ(container->Children().size(), 19u);
    for (std::size_t i = 1; i < 20; ++i) {
        EXPECT_EQ(objects[i]->Parent().lock(), container) << names[i];
    }
    for (std::size_t i = 20; i < names.size(); ++i) {
        EXPECT_TRUE(objects[i]->Parent().expired()) << names[i];
        EXPECT_FALSE(objects[i]->Active()) << names[i];
    }

    // The speed row, its origin at (30, 145): icon there, label 15 right and 5 up, value 100 right and 7 up.
    EXPECT_EQ(objects[7]->Transform().position.y, 145.0);
    EXPECT_EQ(objects[8]->Transform().position.x, 45.0);
    EXPECT_EQ(objects[8]->Transform().position.y, 140.0);
    EXPECT_EQ(objects[9]->Transform().position.x, 130.0);
    EXPECT_EQ(objects[9]->Transform().position.y, 138.0);
    EXPECT_EQ(objects[7]->GetComponent<quorl::Sprite>()->Texture(),
              "assets/sprites/default/potions/flask_big_blue.png");
    EXPECT_EQ(Shown(scene, 8), "speed");
    EXPECT_EQ(objects[1]->GetComponent<quorl::Sprite>()->Texture(), "assets/hud/hud_bg.png");

    // The cast is null for the icons, which skips them; only texts have a font to check.
    for (std::size_t i = 2; i < 20; ++i) {
        if (const auto text = std::dynamic_pointer_cast<quorl::Text>(objects[i])) {
            EXPECT_EQ(text->Font(), HUD::FONT) << names[i];
            EXPECT_EQ(text->TextColor().R(), HUD::BROWN_COLOR.R()) << names[i];
        }
    }
}

TEST_F(HUDTest, ContinuedRunShowsItsFloorAndSavedStatsFromTheFirstFrame) {
    // Has to come before the level scene, which takes the player there is. The four values differ,
    // so two rows swapped by mistake would show. From the rows below, the order is hit points,
    // damage, movement speed and attack speed.
    MakePlayer(3.5, 1.2, 1.3, 1.75);
    const auto scene = StartFloor(4);
    EXPECT_EQ(Shown(scene, 2), "Level: 4");
    EXPECT_EQ(Shown(scene, HpValue), "") << "nothing before the first update";

    Frames(1);
    EXPECT_EQ(Shown(scene, HpValue), "3.5");
    EXPECT_EQ(Shown(scene, SpeedValue), "1.3");
    EXPECT_EQ(Shown(scene, DamageValue), "1.2");
    EXPECT_EQ(Shown(scene, AttackSpeedValue), "1.75");
    EXPECT_EQ(Shown(scene, BombValue), "3");
}

TEST_F(HUDTest, LevelSceneOfAContinuedRunShowsTheSavedRunFromItsFirstFrame) {
    persistence::SaveData save;
    save.floor = 6;
    save.hp = 2.5;
    save.movementSpeed = 1.6;
    save.attackDamage = 1.4;
    save.attackSpeed = 1.2;
    save.weaponName = "Sword";
    PushLevelScene(save);
    Frames(1);
    std::vector<std::string> shown;
    // Picks the label and the value texts by name, so the expected list also fixes the row order:
    // floor, hit points, movement speed, damage, attack speed, bombs.
    for (const auto& text : quorl::GameObject::FindObjectsOfType<quorl::Text>(true)) {
        if (text->Name() == "statValue" || text->Name() == "LevelLabel") {
            shown.push_back(text->Content());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Level: 6", "2.5", "1.6", "1.4", "1.2", "3"}));
}

TEST_F(HUDTest, NewRunShowsFloorOne) {
    const auto scene = StartFloor();
    Frames(1);
    EXPECT_EQ(Shown(scene, 2), "Level: 1");
    EXPECT_EQ(Shown(scene, HpValue), "5");
}

TEST_F(HUDTest, EachRowFollowsItsEventOnlyWhileTheLevelIsOnTop) {
    const auto scene = StartFloor();
    Frames(1);
    const struct {
        std::size_t row;
        void (*send)(double);
    } rows[] = {
        {HpValue, &Send<events::HpStatChangedEvent>},
        {SpeedValue, &Send<events::MovementSpeedStatChangedEvent>},
        {DamageValue, &Send<events::AttackDamageStatChangedEvent>},
        {AttackSpeedValue, &Send<events::AttackSpeedChangedEvent>},
        {BombValue, &Send<events::TennisBallBombCountEvent>},
    };
    for (const auto& entry : rows) {
        entry.send(2.25);
        EXPECT_EQ(Shown(scene, entry.row), "2.25") << entry.row;
        // Rows already tested end on 8.5 and the rest hold their start values, so 2.25 elsewhere
        // can only come from this event.
        for (const auto& other : rows) {
            if (other.row != entry.row) {
                EXPECT_NE(Shown(scene, other.row), "2.25") << "row " << other.row << " heard row " << entry.row;
            }
        }

        // With another scene on top the row must miss the event. It must not catch up or go back
        // to the start value when the level returns, but has to hear the next event.
        PushTestScene();
        entry.send(7.0);
        Frames(1);
        EXPECT_EQ(Shown(scene, entry.row), "2.25") << "paused, row " << entry.row;
        Engine().PopScene();
        Frames(1);
        EXPECT_EQ(Shown(scene, entry.row), "2.25") << "after the pause, row " << entry.row;
        entry.send(8.5);
        EXPECT_EQ(Shown(scene, entry.row), "8.5") << "after the pause, row " << entry.row;
    }
}

TEST_F(HUDTest, BombRowStartsAtThreeAndCountsTheThrows) {
    const auto scene = StartFloor();
    Frames(1);
    EXPECT_EQ(Shown(scene, BombValue), "3");
    for (const char* left : {"2", "1", "0"}) {
        // The counts are sent by hand and no bomb is thrown, so only the row's response is under
        // test.
        Send<events::TennisBallBombCountEvent>(std::stod(left));
        EXPECT_EQ(Shown(scene, BombValue), left);
    }
}

TEST_F(HUDTest, EventBeforeTheFirstUpdateIsNotOverwrittenByTheStartValue) {
    const auto scene = StartFloor();
    // Arrives before the first update has filled the row. That update would write the start value
    // of 5, so reading "4" shows that it left the newer value alone.
    Send<events::HpStatChangedEvent>(4.0);
    Frames(1);
    EXPECT_EQ(Shown(scene, HpValue), "4");
}

// The level scene always makes a player first; the HUD alone in a scene goes without.
TEST_F(HUDTest, HudWithoutAPlayerWarnsAndShowsAFreshPlayersStats) {
    MakeFloor(DEFAULT_SEED);
    const testsupport::LogCapture log;
    const auto scene = PushTestScene();
    HUD hud;
    hud.CreateHUD();
    // No level scene does this here, so the HUD's objects are handed to the scene by hand; the
    // first frame then updates them.
    scene->Contents() = hud.Contents();
    Frames(1);
    EXPECT_EQ(log.Count("HUD made without a player's stats"), 1);
    EXPECT_EQ(Shown(hud.Contents(), HpValue), "5");
    // Twenty panel objects and three boss bar parts, the same as with a player.
    EXPECT_EQ(hud.Contents().size(), 23u);
}

} // namespace
