/*
 * Checks the number that floats up from a character when it is hit. The text format and the colour
 * are tested as plain functions without a scene; the other tests spawn a number and follow it
 * through the scene until it has faded. The spawned object is found by its name,
 * "damageIndicator".
 */
#include "CombatFixture.h"

#include "ui/DamageIndicator.h"

#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DamageIndicatorTest = testsupport::CombatFixture;

// Null when there is no such object or when it is not a text. It yields a single match, so tests
// with several numbers at once use AllNamed.
std::shared_ptr<quorl::Text> Number() {
    return std::dynamic_pointer_cast<quorl::Text>(quorl::GameObject::Find("damageIndicator"));
}

TEST(DamageNumberText, FixedNotationWithOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"}, {3.0, "3.0"}, {2.25, "2.2"}, {2.8, "2.8"}, {1.2 * 1.5, "1.8"},
        {0.04, "0.0"}, {-0.5, "-0.5"}, {12345.67, "12345.7"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(DamageIndicator::Format(amount), text) << amount;
    }
}

// The attack tags share their owner's colour. Boss is not counted among the enemies here and gets
// the same yellow as an empty tag.
TEST(DamageNumberColour, RedForThePlayerCyanForEnemiesYellowOtherwise) {
    const std::pair<const char*, quorl::Color> cases[] = {
        {"Player", quorl::Color::_red},       {"PlayerAttack", quorl::Color::_red}, {"Enemy", quorl::Color::_cyan},
        {"EnemyAttack", quorl::Color::_cyan}, {"Boss", quorl::Color::_yellow},      {"", quorl::Color::_yellow},
    };
    for (const auto& [tag, colour] : cases) {
        SCOPED_TRACE(tag);
        const quorl::Color got = DamageIndicator::ColorFor(tag);
        EXPECT_EQ(got.R(), colour.R());
        EXPECT_EQ(got.G(), colour.G());
        EXPECT_EQ(got.B(), colour.B());
        EXPECT_EQ(got.A(), 1.0);
    }
}

TEST_F(DamageIndicatorTest, ATextCentredJustAboveTheCharacterInTheSceneOnly) {
    MakeCurrentRoom();
    DamageIndicator::Spawn({300.0, 200.0}, 2.0, "Enemy");
    const auto number = Number();
    ASSERT_TRUE(number);
    EXPECT_EQ(number->Tag(), "UI");
    EXPECT_EQ(number->Layer(), 4);
    EXPECT_EQ(number->Width(), 200.0);
    EXPECT_EQ(number->Content(), "2.0");
    EXPECT_EQ(number->Font(), "assets/font/dungeonfont.ttf");
    EXPECT_EQ(number->Size(), 35);
    EXPECT_EQ(number->TextAlignment(), quorl::Alignment::center);
    EXPECT_EQ(number->TextColor().G(), 1.0);
    EXPECT_EQ(number->TextColor().R(), 0.0);
    // The position is the left edge of a box 200 wide, so centring on 300 gives 300 - 200 / 2 =
    // 200. The y is 20 above the character.
    EXPECT_EQ(number->Transform().position.x, 200.0);
    EXPECT_EQ(number->Transform().position.y, 180.0);
    ASSERT_EQ(number->GetComponents<quorl::Component>().size(), 1u);
    EXPECT_TRUE(number->GetComponent<DamageIndicator>());
    // The scene alone holds the number; the current room's list must not have it.
    EXPECT_EQ(RoomEntries(number), 0);
}

// Alpha falls by 1.5 per second of game time, so it reaches 0.01 after 0.99 / 1.5 = 0.66 s. At
// speed 1, 95 frames fall just short and the 96th gets there; at speed 2 it is the 48th.
TEST_F(DamageIndicatorTest, RisesAndFadesForItsFramesThenGoes) {
    const struct {
        double timeScale;
        int lastUpdate; // the update in which the alpha would reach 0.01
    } cases[] = {{1.0, 96}, {2.0, 48}};
    PushTestScene();
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        quorl::Time::TimeScale(c.timeScale);
        DamageIndicator::Spawn({0.0, 100.0}, 1.0, "Player");
        // Held here so that the text can still be looked for in the scene's list after its
        // removal. The number of the previous case is gone by now, so the search finds the new
        // one.
        const auto number = Number();
        Frames(c.lastUpdate - 1);
        ASSERT_EQ(SceneEntries(number), 1);
        // Game time after the last update that leaves the number in the scene. The rise is 50
        // pixels per second from a start of 100 - 20 = 80.
        const double seconds = (c.lastUpdate - 1) * FRAME * c.timeScale;
        EXPECT_NEAR(number->TextColor().A(), 1.0 - 1.5 * seconds, 1e-9);
        EXPECT_EQ(number->TextColor().R(), 1.0);
        EXPECT_NEAR(number->Transform().position.y, 80.0 - 50.0 * seconds, 1e-9);
        EXPECT_NEAR(80.0 - number->Transform().position.y, 33.0, 0.5); // about 33 px in about 0.66 s
        Frames(1);
        EXPECT_EQ(SceneEntries(number), 0);
    }
}

TEST_F(DamageIndicatorTest, TwoHitsShowTwoNumbersAndNoSceneShowsNone) {
    PushTestScene();
    DamageIndicator::Spawn({0.0, 0.0}, 1.0, "Enemy");
    DamageIndicator::Spawn({0.0, 0.0}, 1.0, "Enemy");
    EXPECT_EQ(AllNamed("damageIndicator").size(), 2u);
    // Leaves the stack empty, so the next spawn has nowhere to go and must log one message.
    Engine().PopScene();
    testsupport::LogCapture log;
    DamageIndicator::Spawn({0.0, 0.0}, 1.0, "Enemy");
    EXPECT_EQ(log.Count("Can not create game object without scene"), 1);
}

} // namespace
