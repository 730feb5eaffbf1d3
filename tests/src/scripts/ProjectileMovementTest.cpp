#include "CombatFixture.h"

#include "scripts/ProjectileMovement.h"

#include "quorl/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProjectileMovementTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeCurrentRoom();
    }

    // A projectile as the weapons make them: dynamic body, small trigger circle, a damage value.
    std::shared_ptr<quorl::GameObject> Shoot(const std::string& tag, quorl::Point at, double dx, double dy,
                                             bool ignoreEnemies = false) {
        flight = std::make_shared<ProjectileMovement>(dx, dy, ignoreEnemies);
        probe = std::make_shared<testsupport::ForceProbe>();
        return SpawnInRoom("Shot", tag, at,
                           {flight, probe, Body(), std::make_shared<quorl::CircleCollider>(5.0, true),
                            std::make_shared<WeaponStatsComponent>(1.0, 0.0, 0.0)});
    }
    // A solid block that tells touching triggers about itself, as walls do.
    std::shared_ptr<quorl::GameObject> Block(const std::string& name, const std::string& tag, quorl::Point at) {
        return SpawnInRoom(name, tag, at, {std::make_shared<quorl::BoxCollider>(20.0, 20.0, false, 0.0, 0.0, true)});
    }

    std::shared_ptr<ProjectileMovement> flight;
    std::shared_ptr<testsupport::ForceProbe> probe;
};

TEST(ProjectilePassRules, OwnTagOtherTagAndIgnoreEnemies) {
    const std::string others[] = {"Decoration", "Neutral", "Weapon", "Potion", "PlayerProjectile", "EnemyProjectile",
                                  "Enemy", "EnemyAttack", "PlayerAttack", "Player", "Boss", "Gadget",
                                  "Wall", "Door", "Room", "Movable", "Untagged"};
    // One row per projectile kind: 'p' passes through the column's tag, 'x' is stopped by it.
    const struct {
        const char* own;
        bool ignoreEnemies;
        const char* passes;
    } rows[] = {
        {"PlayerProjectile", false, "pppppp" "xxxxxxxxxxx"}, // the player's arrows and blasts
        {"EnemyProjectile", true, "ppppxp" "ppp" "xxxxxxxx"},   // fireballs and the boss's arrows
        {"EnemyProjectile", false, "ppppxp" "xxp" "xxxxxxxx"},
        {"PlayerAttack", false, "ppppxx" "xpp" "pxxxxxxx"},
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < std::size(others); ++i) {
            SCOPED_TRACE(std::string(row.own) + (row.ignoreEnemies ? " ignoring enemies" : "") + " meets " + others[i]);
            EXPECT_EQ(ProjectileMovement::PassesThrough(row.own, others[i], row.ignoreEnemies), row.passes[i] == 'p');
        }
    }
}

TEST_F(ProjectileMovementTest, PushesAlongItsDirectionEveryFrameADiagonalShortenedOnce) {
    const struct {
        double dx, dy;
        quorl::Point force;
    } cases[] = {
        {1.0, 0.0, {100.0, 0.0}},
        {0.0, -1.0, {0.0, -100.0}},
        {1.0, 1.0, {70.71067811865474, 70.71067811865474}},
        {0.7071067811865476, 0.7071067811865476, {50.0, 50.0}}, // the player's diagonal arrow
        {-0.2, 0.0, {-20.0, 0.0}},
        {0.0, 0.0, {0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Shoot("PlayerProjectile", {0.0, 0.0}, c.dx, c.dy);
        Frames(3);
        ASSERT_EQ(probe->forces.size(), 3u);
        for (const auto& force : probe->forces) {
            EXPECT_NEAR(force.x, c.force.x, 1e-9);
            EXPECT_NEAR(force.y, c.force.y, 1e-9);
        }
        StartAfresh();
    }
}

TEST_F(ProjectileMovementTest, FliesThroughWhatItPassesAndGoesAtTheFirstHitInItsNextUpdate) {
    const auto shot = Shoot("PlayerProjectile", {0.0, 0.0}, 1.0, 0.0);
    Block("Rug", "Decoration", {30.0, 0.0});
    const auto wall = Block("Wall", "Wall", {120.0, 0.0});
    int frames = 0;
    while (!flight->HasHit() && frames < 144) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(flight->HasHit());
    EXPECT_GT(shot->RelativePosition().x, ROOM_CENTRE.x + 90.0); // past the rug, at the wall
    // Still whole for the touched object's scripts after the step that saw the hit...
    EXPECT_EQ(SceneEntries(shot), 1);
    EXPECT_TRUE(shot->GetComponent<WeaponStatsComponent>());
    Frames(1);
    // ...and gone from scene and room in the next update.
    EXPECT_EQ(SceneEntries(shot), 0);
    EXPECT_EQ(RoomEntries(shot), 0);
    EXPECT_EQ(SceneEntries(wall), 1);
}

TEST_F(ProjectileMovementTest, TwoContactsInOneStepRemoveItOnce) {
    Block("Wall", "Wall", {0.0, 0.0});
    Block("Crate", "Movable", {10.0, 0.0});
    testsupport::LogCapture log;
    const auto shot = Shoot("EnemyProjectile", {5.0, 0.0}, 1.0, 0.0, true);
    // Entered twice, as a second maker might have done; both entries go, once each.
    GameManager::Instance()->LevelData().currentRoom->gameObjects.push_back(shot);
    Frames(3);
    EXPECT_EQ(SceneEntries(shot), 0);
    EXPECT_EQ(RoomEntries(shot), 0);
    EXPECT_EQ(log.Count("ERROR"), 0) << log.All();
}

TEST_F(ProjectileMovementTest, EnemyProjectileCrossesEnemiesAndStopsAtThePlayer) {
    const auto shot = Shoot("EnemyProjectile", {0.0, 0.0}, 1.0, 0.0, true);
    Block("Knight", "Enemy", {40.0, 0.0});
    Block("Tamblo", "Player", {140.0, 0.0});
    while (!flight->HasHit() && Engine().PeekScene()) {
        Frames(1);
        ASSERT_LT(shot->RelativePosition().x, ROOM_CENTRE.x + 200.0);
    }
    EXPECT_GT(shot->RelativePosition().x, ROOM_CENTRE.x + 110.0);
}

TEST_F(ProjectileMovementTest, AProjectileThatHitsNothingFliesOn) {
    const auto shot = Shoot("PlayerProjectile", {0.0, 0.0}, 0.0, 1.0);
    Frames(60);
    EXPECT_FALSE(flight->HasHit());
    EXPECT_EQ(SceneEntries(shot), 1);
    EXPECT_LT(shot->RelativePosition().y, ROOM_CENTRE.y - 100.0); // y up: toward the top
}

} // namespace
