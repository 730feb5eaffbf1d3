/*
 * Tests how the player swaps the weapon in hand for one lying on the floor. A touch reported by
 * physics makes the two trade places: the floor weapon becomes the player's child, while the old
 * one goes to the room object at the same spot and takes over the pick-up collider. A one-second
 * cooldown and the need for a new touch keep the pair from swapping back at once. The tests run
 * frames and then check parents, positions, colliders and the cooldown.
 */
#include "CombatFixture.h"

#include "scripts/PickupWeapon.h"
#include "scripts/PlayerMovement.h"

#include "quorl/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Key = quorl::Input::KeyCode;

// Holds the script and the knife as members, so that tests can ask about the cooldown and follow
// the knife after it has left the hand.
class PickupWeaponTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        room = MakeCurrentRoom();
        pickup = std::make_shared<PickupWeapon>();
        knife = weapons::CreateWeapon("Rusty knife");
    }

    // A weapon lying on the floor as the populator leaves it: with its trigger pick-up circle.
    std::shared_ptr<weapons::Weapon> FloorWeapon(const std::string& name, quorl::Point at) {
        auto weapon = weapons::CreateWeapon(name);
        quorl::GameObject::AddComponent(weapon, std::make_shared<quorl::CircleCollider>(12.0, true));
        return PlaceInRoom(weapon, at);
    }
    // Reads the player member, so a test has to spawn the player first. Returns null for empty
    // hands.
    std::shared_ptr<quorl::GameObject> Held() const { return player->GetChildOfType<weapons::Weapon>(false); }

    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<PickupWeapon> pickup;
    std::shared_ptr<weapons::Weapon> knife;
    // Left empty by SetUp, because each test spawns the player with its own components and weapon.
    std::shared_ptr<quorl::GameObject> player;
};

TEST_F(PickupWeaponTest, WalkingOntoAFloorWeaponSwapsItForTheOneInHand) {
    player = SpawnPlayer({0.0, 0.0}, {std::make_shared<PlayerMovement>(), pickup}, knife);
    const auto sword = FloorWeapon("Sword", {60.0, 20.0});
    // Fetched before the swap, since the sword no longer has it afterwards.
    const auto pickUpCollider = sword->GetComponent<quorl::CircleCollider>();
    Press(Key::D);
    // Walks right until the swap happens, for 144 frames at most; if it never does, the assertion
    // below fails.
    for (int frame = 0; frame < 144 && Held() == knife; ++frame) {
        Frames(1);
    }
    Release(Key::D);
    ASSERT_EQ(Held(), sword);
    EXPECT_EQ(sword->Parent().lock(), player);
    EXPECT_EQ(sword->Transform().position.x, 20.0);
    EXPECT_EQ(sword->Transform().position.y, 0.0);
    // A held weapon must not keep its pick-up circle. It is moved to the knife, not copied: the
    // checks below find the very same collider there, with the knife as its owner.
    EXPECT_FALSE(sword->GetComponent<quorl::CircleCollider>());
    // The knife lies exactly where the sword lay, and can be picked up in its turn.
    EXPECT_EQ(knife->Parent().lock(), room->roomObject);
    EXPECT_EQ(knife->Transform().position.x, 60.0);
    EXPECT_EQ(knife->Transform().position.y, 20.0);
    EXPECT_EQ(knife->GetComponent<quorl::CircleCollider>(), pickUpCollider);
    EXPECT_EQ(pickUpCollider->GameObject().lock(), knife);
    EXPECT_EQ(std::count(player->Children().begin(), player->Children().end(), knife), 0);
    // No room list changes.
    EXPECT_EQ(RoomEntries(sword), 1);
    EXPECT_EQ(RoomEntries(knife), 1);
    EXPECT_TRUE(pickup->OnCooldown());
}

TEST_F(PickupWeaponTest, OneTouchSwapsOnceHoweverLongThePlayerStandsThere) {
    player = SpawnPlayer({0.0, 0.0}, {pickup}, knife);
    const auto sword = FloorWeapon("Sword", {0.0, 20.0});
    Frames(1);
    ASSERT_EQ(Held(), sword);
    // The sword's old body still reports the collider now on the knife, and the knife gets a body
    // of its own on the same spot: neither swaps back.
    Frames(3 * 144);
    EXPECT_EQ(Held(), sword);
    EXPECT_EQ(knife->Parent().lock(), room->roomObject);
}

TEST_F(PickupWeaponTest, TheCooldownEndsInThe145thUpdateAtScale1AndThe73rdAtScale2) {
    const struct {
        double timeScale;
        // Counted from the first update after the swap. At scale 1, 144 updates add up to the full
        // second and the next one ends the cooldown; at scale 2, 72 are enough and the 73rd ends
        // it.
        int endingUpdate;
    } cases[] = {{1.0, 145}, {2.0, 73}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        quorl::Time::TimeScale(c.timeScale);
        player = SpawnPlayer({0.0, 0.0}, {pickup}, weapons::CreateWeapon("Katana"));
        FloorWeapon("Sword", {0.0, 20.0});
        Frames(1); // the swap comes after this frame's updates
        ASSERT_TRUE(pickup->OnCooldown());
        // Stops one update short of the end, so that the two checks pin down the exact update.
        Frames(c.endingUpdate - 1);
        EXPECT_TRUE(pickup->OnCooldown());
        Frames(1);
        EXPECT_FALSE(pickup->OnCooldown());
        StartAfresh();
    }
}

TEST_F(PickupWeaponTest, ANewTouchAfterTheCooldownSwapsBackButNotWithinIt) {
    player = SpawnPlayer({0.0, 0.0}, {pickup}, knife);
    const auto sword = FloorWeapon("Sword", {0.0, 20.0});
    const auto bow = FloorWeapon("Bow", {200.0, 20.0});
    Frames(1);
    ASSERT_EQ(Held(), sword);
    // Onto the bow within the second: nothing, and staying on it is no new touch.
    player->ForcePositionTo({200.0, 0.0});
    // Longer than the 145 updates the cooldown takes, so it runs out while the player is still
    // standing on the bow.
    Frames(150);
    EXPECT_EQ(Held(), sword);
    EXPECT_FALSE(pickup->OnCooldown());
    // Back onto the knife after the cooldown: a new touch, so it comes back into the hand.
    player->ForcePositionTo({0.0, 0.0});
    Frames(2);
    EXPECT_EQ(Held(), knife);
    // The sword now lies at the spot from which the knife was taken.
    EXPECT_EQ(sword->Transform().position.x, 0.0);
    EXPECT_EQ(bow->Parent().lock(), room->roomObject);
}

TEST_F(PickupWeaponTest, OnlyWeaponsStartTheCooldown) {
    player = SpawnPlayer({0.0, 0.0}, {pickup}, knife);
    // The lower-case "weapon" shows that the tag must match exactly.
    for (const std::string tag : {"Potion", "Enemy", "Wall", "weapon"}) {
        SpawnInRoom("Thing", tag, {0.0, 20.0}, {std::make_shared<quorl::CircleCollider>(12.0, true)});
    }
    Frames(3);
    EXPECT_FALSE(pickup->OnCooldown());
    EXPECT_EQ(Held(), knife);
}

TEST_F(PickupWeaponTest, TheLaterOfTwoHeldWeaponsIsLaidDown) {
    player = SpawnPlayer({0.0, 0.0}, {pickup}, knife);
    const auto second = weapons::CreateWeapon("Katana");
    // Attached after the knife, which makes it the later child. The checks below look at parents
    // instead of Held(), as the player has two weapons both before and after the swap.
    Hold(player, second, {18.0, 10.0});
    const auto sword = FloorWeapon("Sword", {0.0, 20.0});
    Frames(1);
    EXPECT_EQ(second->Parent().lock(), room->roomObject);
    EXPECT_EQ(knife->Parent().lock(), player);
    EXPECT_EQ(sword->Parent().lock(), player);
}

TEST_F(PickupWeaponTest, EmptyHandsStartTheCooldownAndSwapNothing) {
    player = SpawnPlayer({0.0, 0.0}, {pickup});
    const auto sword = FloorWeapon("Sword", {0.0, 20.0});
    Frames(1);
    // The cooldown starts with the touch of a weapon, even if there turns out to be nothing to
    // trade. The sword keeps its collider and its place in the room.
    EXPECT_TRUE(pickup->OnCooldown());
    EXPECT_EQ(sword->Parent().lock(), room->roomObject);
    EXPECT_TRUE(sword->GetComponent<quorl::CircleCollider>());
}

TEST_F(PickupWeaponTest, AWeaponOutsideTheRoomObjectIsStillSwappedWithTheEnginesComplaint) {
    player = SpawnPlayer({0.0, 0.0}, {pickup}, knife);
    const auto sword = FloorWeapon("Sword", {0.0, 20.0});
    // Only the parent link is cut. The sword still lies in the scene, so physics reports the
    // touch, and the swap then fails to find it among the room object's children, logs that once
    // and carries on.
    room->roomObject->RemoveChild(sword);
    testsupport::LogCapture log;
    Frames(1);
    EXPECT_EQ(log.Count("Could not find child"), 1);
    EXPECT_EQ(Held(), sword);
}

TEST_F(PickupWeaponTest, AGoneObjectIsLoggedAndSwapsNothing) {
    player = SpawnPlayer({0.0, 0.0}, {pickup}, knife);
    testsupport::LogCapture log;
    // Called directly with a collider that was never added to an object, so there is no game
    // object behind it. The script must return before it starts the cooldown.
    pickup->OnTriggerEnter2D(std::make_shared<quorl::CircleCollider>(12.0, true));
    EXPECT_EQ(log.Count("GameObject is null"), 1);
    EXPECT_FALSE(pickup->OnCooldown());
}

} // namespace
