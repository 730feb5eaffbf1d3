/*
 * Fills a room with walls, triggers and dynamic bodies, repeats one kind of physics work thousands
 * of times and checks that the heap stays within a small limit. FillRoom sets the scene;
 * GrowthOver runs the given round, first as a warm-up and then measured, and returns the
 * difference in heap bytes. One test resets the world in each round, the other spawns and destroys
 * a projectile. Both rounds end by clearing the journal, whose lines would otherwise pile up and
 * count as growth.
 */
#include "HeapUsage.h"
#include "PhysicsFixture.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace {

using quorl::BoxCollider;
using quorl::CircleCollider;
using quorl::GameObject;
using quorl::RigidBody;

class PhysicsMemoryTest : public testsupport::PhysicsFixture {
protected:
    // A room's worth of objects: walls, doors, decorations, enemies and the player.
    void FillRoom() {
        // Makes new components on each call, so the two walls do not share a collider or a body.
        const auto wall = [] {
            return std::vector<std::shared_ptr<quorl::Component>>{
                std::make_shared<BoxCollider>(704, 96, false, 0, 0, true),
                std::make_shared<RigidBody>(1.0, 1.0, quorl::BodyType::staticBody, 0.0f)};
        };
        Spawn("NorthWall", {640, 56}, wall());
        Spawn("SouthWall", {640, 664}, wall());
        Spawn("Door_North", {640, 56}, {std::make_shared<BoxCollider>(96, 96, true, 0, 2)});
        Spawn("Door_South", {640, 664}, {std::make_shared<BoxCollider>(96, 96, true, 0, 2)});
        Spawn("Potion", {600, 360}, {std::make_shared<CircleCollider>(20, true)});
        Spawn("Broken", {500, 360}, {std::make_shared<CircleCollider>(0, false, 0, 0, false)});
        // Centres run from x = 560 to 680 in steps of 30, so circles of radius 8 start without
        // touching.
        for (int i = 0; i < 5; ++i) {
            Spawn("Slime", {560.0 + 30 * i, 300}, {Dynamic(2.0, 10.0f), std::make_shared<CircleCollider>(8, false)});
        }
        auto player =
            Spawn("Player", {640, 360}, {Dynamic(2.0, 25.0f), std::make_shared<CircleCollider>(8, false, 0, 20, true)});
        Listen(player);
    }

    // Heap growth between the end of a warm-up and the end of many more rounds of `round`.
    static std::ptrdiff_t GrowthOver(int rounds, const std::function<void()>& round) {
        const testsupport::LogDiscard quiet;
        // For 3000 rounds this is 300, leaving 2700 measured. Fewer than 10 rounds would give no
        // warm-up.
        const int warmUp = rounds / 10;
        for (int i = 0; i < warmUp; ++i) {
            round();
        }
        const std::size_t before = testsupport::HeapBytesInUse();
        for (int i = warmUp; i < rounds; ++i) {
            round();
        }
        // Both sizes become signed before the subtraction, so a heap that shrank gives a negative
        // growth and not a huge unsigned one.
        return static_cast<std::ptrdiff_t>(testsupport::HeapBytesInUse()) - static_cast<std::ptrdiff_t>(before);
    }

    // Far below what one fixture kept per reset, or one removed body's bookkeeping kept, would add up to.
    static constexpr std::ptrdiff_t ALLOWED_GROWTH = 4096;
    // Over the 2700 measured rounds, even 2 bytes kept per round add up to 5400 and fail the
    // limit.
    static constexpr int ROUNDS = 3000;
};

TEST_F(PhysicsMemoryTest, ResettingTheWorldOverAndOverKeepsMemoryFlat) {
    FillRoom();
    const std::ptrdiff_t growth = GrowthOver(ROUNDS, [this] {
        Physics().ResetWorld();
        Step();
        Step();
        journal.clear();
    });
    RecordProperty("heapGrowthBytes", std::to_string(growth));
    EXPECT_LT(growth, ALLOWED_GROWTH);
}

TEST_F(PhysicsMemoryTest, ShootingAndDestroyingProjectilesKeepsMemoryFlat) {
    FillRoom();
    Step();
    const std::ptrdiff_t growth = GrowthOver(ROUNDS, [this] {
        // The arrow appears where the first slime was spawned, so a round also covers a contact
        // that begins and ends.
        auto arrow = Spawn("Arrow", {560, 300}, {Dynamic(2.0), std::make_shared<CircleCollider>(5, true)});
        Step();
        GameObject::Destroy(arrow);
        // Destroying only queues the removal, so this step carries it out within the same round.
        Step();
        journal.clear();
    });
    RecordProperty("heapGrowthBytes", std::to_string(growth));
    EXPECT_LT(growth, ALLOWED_GROWTH);
}

} // namespace
