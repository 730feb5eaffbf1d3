/*
 * Tests what happens when the player touches a potion: the effect reaches his stats, and the
 * potion leaves both the room's list and the scene. SetUp shows a room and spawns Tamblo with the
 * PickUpPotion script, then each test lays potions at his feet and runs a few frames so that
 * physics reports the contact. The outcome is read from his stats, from the two lists and from the
 * captured log.
 */
#include "GameFixture.h"
#include "LogCapture.h"

#include "potions/PotionFactory.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/PickUpPotion.h"

#include "quorl/CircleCollider.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using potions::PotionType;

// Tamblo walks into potions lying in a shown room, with the real physics reporting the touch.
class PickUpPotionTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        room = ShowRoom();
        tamblo = SpawnPlayer({0, 0}, {std::make_shared<PickUpPotion>()});
        // Kept so that tests can read the values directly and hand the same component to
        // RemoveComponent.
        stats = tamblo->GetComponent<CharacterStatsComponent>();
    }

    // A potion as the room populator lays one out, on Tamblo's feet unless told otherwise.
    std::shared_ptr<quorl::GameObject> Potion(PotionType type, const std::string& tag = "Potion",
                                              quorl::Point at = {0, PLAYER_FEET_OFFSET}) {
        std::vector<std::shared_ptr<quorl::Component>> components{
            std::make_shared<quorl::Sprite>("assets/sprites/default/potions/flask_big_red.png", false, false, 0, 0),
            std::make_shared<quorl::CircleCollider>(20.0, true)};
        // A type for which the factory makes nothing gives an object that looks and is tagged like
        // a potion but has no potion component, which the last test relies on.
        if (auto potion = potions::PotionFactory().CreatePotion(type)) {
            components.push_back(potion);
        }
        return SpawnInRoom("Health potion", tag, at, components);
    }

    bool InRoom(const std::shared_ptr<quorl::GameObject>& object) const {
        const auto& objects = room->gameObjects;
        // Compares pointers, so another object with the same name does not count.
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }
    static bool InScene(const std::shared_ptr<quorl::GameObject>& object) {
        const auto& contents = Engine().PeekScene()->Contents();
        return std::find(contents.begin(), contents.end(), object) != contents.end();
    }

    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<quorl::GameObject> tamblo;
    std::shared_ptr<CharacterStatsComponent> stats;
};

TEST_F(PickUpPotionTest, ATouchedPotionIsDrunkOnceAndLeavesRoomSceneAndParent) {
    const auto potion = Potion(PotionType::Health);
    testsupport::LogCapture log;
    // More frames than the touch needs, so that a potion drunk again in a later frame would add a
    // second healing line to the log.
    Frames(3);
    EXPECT_DOUBLE_EQ(stats->hp, 8.0);
    EXPECT_EQ(log.Count("Healing: Tamblo from: 5 HP to 8 HP"), 1);
    EXPECT_FALSE(InRoom(potion));
    EXPECT_FALSE(InScene(potion));
    EXPECT_EQ(room->roomObject->Children().size(), 1u); // Tamblo alone
}

TEST_F(PickUpPotionTest, TwoPotionsTouchedInOneStepAreEachDrunkOnce) {
    const auto first = Potion(PotionType::Health);
    // Only 4 px away from the first with a radius of 20, so Tamblo touches both circles in the
    // same step. Removing the first must not make the script skip the second.
    const auto second = Potion(PotionType::AttackSpeed, "Potion", {4, PLAYER_FEET_OFFSET});
    Frames(3);
    EXPECT_DOUBLE_EQ(stats->hp, 8.0);
    EXPECT_DOUBLE_EQ(stats->attackSpeed, 1.25);
    EXPECT_FALSE(InRoom(first) || InRoom(second));
}

TEST_F(PickUpPotionTest, APotionIsUsedUpEvenWhenTheDrinkerHasNoStats) {
    // Taken off before the potion is laid down, so the touch already finds no stats.
    tamblo->RemoveComponent(stats);
    const auto potion = Potion(PotionType::Speed);
    testsupport::LogCapture log;
    Frames(2);
    // Logged once in two frames, as the potion is gone after the first touch.
    EXPECT_EQ(log.Count("picked up a speed potion but does not have a CharacterStatsComponent"), 1);
    EXPECT_FALSE(InRoom(potion));
    EXPECT_FALSE(InScene(potion));
}

TEST_F(PickUpPotionTest, OtherTagsAreIgnoredAndAPotionTagWithoutPotionIsLeftWithAWarning) {
    // These two carry a real health potion, so the unchanged 5 hit points show that the tag alone,
    // in its exact spelling, decides whether it is drunk.
    const auto lowerCase = Potion(PotionType::Health, "potion");
    const auto weapon = Potion(PotionType::Health, "Weapon");
    // The value 9 yields no potion from the factory, which leaves only the tag.
    const auto empty = Potion(static_cast<PotionType>(9));
    testsupport::LogCapture log;
    Frames(3);
    EXPECT_DOUBLE_EQ(stats->hp, 5.0);
    // The object stays under Tamblo's feet for all three frames, yet the warning comes once: it
    // belongs to the start of the touch, not to each frame of it.
    EXPECT_EQ(log.Count("Health potion is tagged Potion but carries no potion"), 1);
    for (const auto& object : {lowerCase, weapon, empty}) {
        EXPECT_TRUE(InRoom(object));
        EXPECT_TRUE(InScene(object));
    }
}

} // namespace
