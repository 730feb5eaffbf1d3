/*
 * Puts up a level scene and checks the boss bar through events sent on the bus. Damage events set
 * the filling's cutoff width and its x, and room events show or hide the title, background and
 * filling. The handlers run during the dispatch, so most tests read the parts straight after
 * sending, without a frame in between. The last test reads the drawn pixels instead.
 */
#include "GameFixture.h"
#include "Pictures.h"

#include "Constants.h"
#include "events/Events.h"
#include "levelgen/RoomType.h"
#include "scenes/LevelScene.h"
#include "scripts/RoomTypeVisiblitySwitch.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/Renderer.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// The boss bar's parts, by the names the HUD gives them.
constexpr char Title[] = "BossBarTitle";
constexpr char Background[] = "bossHpBar";
constexpr char Filling[] = "bossHpBarValue";

class BossBarTest : public testsupport::GameFixture {
protected:
    // The helpers below use the parts without a null check. A fatal failure here keeps the test
    // body from running, so they can rely on all three being found.
    void SetUp() override {
        GameFixture::SetUp();
        PushLevelScene(MakeFloor(DEFAULT_SEED));
        Frames(1);
        for (const char* part : {Title, Background, Filling}) {
            ASSERT_TRUE(Named(part)) << part;
        }
    }

    // Looked up by name on each call and not stored, so it is not tied to one level scene.
    static std::shared_ptr<quorl::Sprite> FillingSprite() { return Named(Filling)->GetComponent<quorl::Sprite>(); }

    static void Hit(double previousHp, double currentHp) {
        quorl::Engine::Instance().EventBus()->Dispatch(events::BossDamageEvent{previousHp, currentHp});
    }
    static void Enter(const std::shared_ptr<levelgen::Room>& room) {
        quorl::Engine::Instance().EventBus()->Dispatch(events::GoToRoomEvent{room, {0.0, 208.0}});
    }
    // Shown and Hidden each demand the same state of all three parts. With a mixture both are
    // false, so neither can stand in for the negation of the other.
    static bool Shown() { return Named(Title)->Active() && Named(Background)->Active() && Named(Filling)->Active(); }
    static bool Hidden() { return !Named(Title)->Active() && !Named(Background)->Active() && !Named(Filling)->Active(); }
};

// A text's x is its left edge, so half its width is added to reach the centre; the background's x
// is already its centre.
TEST_F(BossBarTest, TitleAndBarStandAtTheTopCentre) {
    const auto title = std::dynamic_pointer_cast<quorl::Text>(Named(Title));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Content(), "Koning Morvek Dral");
    EXPECT_EQ(title->Transform().position.x + title->Width() / 2.0, 640.0);
    EXPECT_EQ(Named(Background)->Transform().position.x, 640.0);
    EXPECT_EQ(Named(Filling)->Transform().position.y, 40.0);
    EXPECT_EQ(FillingSprite()->CutoffWidth(), quorl::Sprite::NO_CUTOFF) << "the picture's own width before a hit";
}

// The first hit's previous value sets the full scale of 380 pixels, and the left edge stays at 640
// - 190 = 450. With 75 of 100 left the width is 380 * 0.75 = 285 and the centre 450 + 285 / 2 =
// 592.5. The width is held between 0 and 380, and a scale of zero or less gives an empty bar.
TEST_F(BossBarTest, HitsShrinkTheFillingFromTheRightWithinItsWidth) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<double, double>> hits; // previous, current hit points
        double width;
        double x;
    };
    const Case cases[] = {
        {"one hit of 25 on 100", {{100, 75}}, 285.0, 592.5},
        {"two hits of 25 on 100", {{100, 75}, {75, 50}}, 190.0, 545.0},
        {"the killing blow below zero", {{100, 10}, {10, -5}}, 0.0, 450.0},
        {"the killing blow on exactly -1", {{380, 100}, {100, -1}}, 0.0, 450.0},
        {"a boss with no hit points", {{0, 0}}, 0.0, 450.0},
        {"a boss with negative hit points", {{-3, -4}}, 0.0, 450.0},
        {"more than the first hit started from", {{100, 90}, {90, 150}}, 380.0, 640.0},
        {"a hit that costs nothing", {{100, 100}}, 380.0, 640.0},
    };
    for (const Case& entry : cases) {
        for (const auto& [previous, current] : entry.hits) {
            Hit(previous, current);
        }
        EXPECT_DOUBLE_EQ(FillingSprite()->CutoffWidth(), entry.width) << entry.what;
        EXPECT_DOUBLE_EQ(Named(Filling)->Transform().position.x, entry.x) << entry.what;
        // The scale comes from the first hit a bar sees, so each case needs a bar that has not
        // been hit yet.
        StartAfresh();
    }
}

TEST_F(BossBarTest, ShownOnlyInTheBossRoom) {
    const auto& floor = GameManager::Instance()->LevelData();
    EXPECT_TRUE(Hidden()) << "the first room is shown without a room change";

    Enter(floor.bossRoom);
    EXPECT_TRUE(Shown());
    Enter(floor.bossRoom);
    EXPECT_TRUE(Shown()) << "entering it again keeps it";

    Enter(floor.startRoom);
    EXPECT_TRUE(Hidden());
}

TEST_F(BossBarTest, ASwitchActivatedTwiceHearsNothingOnceDeactivated) {
    const auto title = Named(Title)->GetComponent<RoomTypeVisiblitySwitch>();
    ASSERT_TRUE(title);
    // The level scene has already activated the switch, so this is the second time. Were a second
    // listener registered and only one removed, the title would still appear in the boss room.
    title->OnActivate();
    title->OnDeactivate();
    Enter(GameManager::Instance()->LevelData().bossRoom);
    EXPECT_FALSE(Named(Title)->Active());
    EXPECT_TRUE(Named(Background)->Active()) << "the other parts still listen";
}

// The scale stays at 100 across the pause: 50 of 100 gives 190. Had the bar started again from the
// first hit after the pause, 50 of 60 would give about 317.
TEST_F(BossBarTest, PauseKeepsTheScaleAndMissesTheHitsMadeMeanwhile) {
    Hit(100, 75);
    PushTestScene();
    Hit(75, 60);
    Engine().PopScene();
    EXPECT_DOUBLE_EQ(FillingSprite()->CutoffWidth(), 285.0);
    Hit(60, 50);
    EXPECT_DOUBLE_EQ(FillingSprite()->CutoffWidth(), 190.0);
}

TEST_F(BossBarTest, HitsWhileHiddenAreTrackedToo) {
    ASSERT_TRUE(Hidden());
    // No room has been entered, so the parts are inactive, yet half the hit points must still give
    // half of 380.
    Hit(100, 50);
    EXPECT_DOUBLE_EQ(FillingSprite()->CutoffWidth(), 190.0);
}

TEST_F(BossBarTest, DrawnFillingKeepsItsLeftEdgeAndVanishesAtTheKillingBlow) {
    Enter(GameManager::Instance()->LevelData().bossRoom);
    // Reads red from bits 16 to 23 and green from bits 8 to 15. Strong red with little green tells
    // the filling from what lies around it.
    const auto red = [](std::uint32_t pixel) {
        const auto r = (pixel >> 16) & 0xFF;
        const auto g = (pixel >> 8) & 0xFF;
        return r > 120 && g < 90;
    };
    // The full bar spans 450 to 830, so the box leaves 20 pixels on either side to catch a filling
    // that strays.
    const testsupport::Box bar{430, 30, 850, 50};
    const auto draw = [] {
        Frames(1);
        return testsupport::ReadPicture(Engine().Renderer()->SDLRenderer(), nullptr);
    };

    Hit(380, 190);
    const testsupport::Picture half = draw();
    // Both start outside the scanned range, so a row without a red pixel fails the checks below.
    int left = WINDOW_WIDTH;
    int right = -1;
    for (int x = bar.left; x <= bar.right; ++x) {
        if (red(half.At(x, 40))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // Half of 380 is 190 pixels, from the fixed left edge at 450 to 640. Two pixels are allowed
    // for the edges of the picture.
    EXPECT_NEAR(left, 450, 2);
    EXPECT_NEAR(right, 640, 2);

    // Exactly -1 would mean the picture's own width to the sprite: the full bar again.
    Hit(190, -1);
    EXPECT_EQ(draw().CountWhere(red, bar), 0);
}

} // namespace
