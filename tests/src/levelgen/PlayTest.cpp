/*
 * Checks how objects enter and leave play through three separate records: the room's list, the
 * parent link to the room's root object, and the contents of the scene on top. Enter writes the
 * list and, for Lies::InRoom, the parent link, while the scene stays with the caller. Leave takes
 * entries out of the list only; Retire clears all three records and the object's children and
 * components with them. SetUp makes a current room for every test, and the tests then read each
 * record on its own to see which ones a call has touched.
 */
#include "GameFixture.h"
#include "LogCapture.h"

#include "levelgen/Play.h"

#include "quorl/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using levelgen::Lies;

// Objects entering and leaving play in a room shown in a test scene, as gameplay code does it.
class PlayTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        room = MakeCurrentRoom();
    }

    // The object is handed back with no parent and in neither a room list nor a scene, so whatever
    // a test finds there later was put there by the call under test.
    static std::shared_ptr<quorl::GameObject> Loose(const std::string& name) {
        return quorl::GameObject::Create<quorl::GameObject>(name, "Gadget", 3);
    }
    // Looks from the parent's side only. The child's own Parent() link is the other half of the
    // tie, which is why the tests check both.
    static bool ChildOf(const std::shared_ptr<quorl::GameObject>& parent, const std::shared_ptr<quorl::GameObject>& child) {
        const auto& children = parent->Children();
        return std::find(children.begin(), children.end(), child) != children.end();
    }
    // A bomb lying in the room with its blast as a child, both in room and scene as in play.
    std::shared_ptr<quorl::GameObject> BombWithBlast() {
        const auto bomb = SpawnInRoom("Bomb", "Gadget", {10.0, 20.0}, {std::make_shared<quorl::BoxCollider>(8.0, 8.0, true)});
        const auto blast = Loose("Blast");
        quorl::GameObject::AddChild(bomb, blast);
        // The blast already hangs under the bomb. Lies::InRoom would tie it to the room's root
        // instead, so it only gets its list entry here.
        levelgen::Enter(blast, Lies::OnItsOwn);
        // Enter does not touch the scene, so the blast is added to its contents by hand.
        Engine().PeekScene()->Contents().push_back(blast);
        return bomb;
    }

    std::shared_ptr<levelgen::Room> room;
};

TEST_F(PlayTest, InPlayMeansATopLevelObjectOfTheSceneOnTop) {
    const auto shown = SpawnInRoom("Shown", "Gadget", {0.0, 0.0}, {});
    const auto childOnly = Loose("Child");
    quorl::GameObject::AddChild(shown, childOnly);
    EXPECT_TRUE(levelgen::InPlay(shown));
    EXPECT_FALSE(levelgen::InPlay(childOnly)) << "reached through its parent only";
    EXPECT_FALSE(levelgen::InPlay(Loose("Nowhere")));
    EXPECT_FALSE(levelgen::InPlay(nullptr));
    // The object itself is unchanged; only the scene on top is now a different one.
    PushTestScene();
    EXPECT_FALSE(levelgen::InPlay(shown)) << "its floor covered";
    // The first pop uncovers the scene that holds the object, the second removes that scene too
    // and leaves the stack empty.
    Engine().PopScene();
    Engine().PopScene();
    EXPECT_FALSE(levelgen::InPlay(shown)) << "no scene at all";
}

TEST_F(PlayTest, EnterPutsIntoTheRoomsListAndUnderItsRootWhereItLiesInTheRoom) {
    const struct {
        Lies where;
        bool underRoot;
    } cases[] = {{Lies::InRoom, true}, {Lies::OnItsOwn, false}};
    // Not the current room, so the overload that is given a room can be told apart from the one
    // that looks the current room up.
    const auto other = MakeRoom();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.underRoot ? "in the room" : "on its own");
        const auto current = Loose("Current");
        levelgen::Enter(current, c.where);
        EXPECT_EQ(RoomEntries(current), 1);
        EXPECT_EQ(ChildOf(room->roomObject, current), c.underRoot);
        EXPECT_EQ(current->Parent().lock() == room->roomObject, c.underRoot);
        EXPECT_EQ(SceneEntries(current), 0) << "the scene is the caller's";

        const auto elsewhere = Loose("Elsewhere");
        levelgen::Enter(*other, elsewhere, c.where);
        EXPECT_EQ(std::count(other->gameObjects.begin(), other->gameObjects.end(), elsewhere), 1);
        EXPECT_EQ(ChildOf(other->roomObject, elsewhere), c.underRoot);
        EXPECT_EQ(RoomEntries(elsewhere), 0) << "not in the current room";
    }
}

TEST_F(PlayTest, EnterWithoutACurrentRoomWarnsAndKeepsNothing) {
    // Fresh level data names no current room. The fixture's handle keeps the old room alive, so
    // its list can still be shown to be empty at the end.
    GameManager::Instance()->LevelData(levelgen::LevelData{});
    const auto arrow = Loose("Arrow");
    testsupport::LogCapture log;
    levelgen::Enter(arrow, Lies::InRoom);
    EXPECT_EQ(log.Count("WARN"), 1);
    EXPECT_EQ(log.Count("No current room to enter Arrow in"), 1);
    EXPECT_TRUE(arrow->Parent().expired());
    EXPECT_TRUE(room->gameObjects.empty());
}

TEST_F(PlayTest, LeaveTakesTheObjectAndItsChildrenOutOfTheListAndNothingElse) {
    const auto bomb = BombWithBlast();
    // This copies the handle, so the blast outlives any change to the bomb's list of children.
    const auto blast = bomb->Children().front();
    const auto stays = SpawnInRoom("Stays", "Gadget", {0.0, 0.0}, {});
    // With two entries for the bomb, a Leave that erased just the first match would still leave
    // one behind.
    room->gameObjects.push_back(bomb); // listed twice
    levelgen::Leave(*room, bomb);
    EXPECT_EQ(RoomEntries(bomb), 0);
    EXPECT_EQ(RoomEntries(blast), 0);
    EXPECT_EQ(RoomEntries(stays), 1);
    // Leaving the list must not disturb the scene or the parent links, so both are checked for the
    // bomb and the blast alike.
    EXPECT_EQ(SceneEntries(bomb), 1);
    EXPECT_EQ(SceneEntries(blast), 1);
    EXPECT_EQ(bomb->Parent().lock(), room->roomObject);
    EXPECT_EQ(blast->Parent().lock(), bomb);
}

// Destroying detaches the children, so a list emptied afterwards would keep them: the list goes
// first. The handle may be the list's own entry, into whose place erasing moves the next one.
TEST_F(PlayTest, RetireTakesTheObjectAndItsChildrenOutOfTheRoomThenDestroysIt) {
    for (const bool throughTheRoomsEntry : {false, true}) {
        SCOPED_TRACE(throughTheRoomsEntry ? "handed the room's own entry" : "handed its own handle");
        const auto bomb = BombWithBlast();
        const auto blast = bomb->Children().front();
        // Comes after the bomb and the blast in the list. If Retire went on reading through a
        // reference to the bomb's entry after erasing it, it would act on a later object such as
        // this one.
        const auto next = SpawnInRoom("Next", "Gadget", {0.0, 0.0}, {});
        testsupport::LogCapture log;
        if (throughTheRoomsEntry) {
            levelgen::Retire(*std::find(room->gameObjects.begin(), room->gameObjects.end(), bomb));
        } else {
            levelgen::Retire(bomb);
        }
        for (const auto& gone : {bomb, blast}) {
            EXPECT_EQ(RoomEntries(gone), 0) << gone->Name();
            EXPECT_EQ(SceneEntries(gone), 0) << gone->Name();
            EXPECT_TRUE(gone->Parent().expired()) << gone->Name();
        }
        EXPECT_FALSE(ChildOf(room->roomObject, bomb));
        EXPECT_TRUE(bomb->Children().empty());
        EXPECT_EQ(bomb->GetComponent<quorl::BoxCollider>(), nullptr);
        EXPECT_EQ(RoomEntries(next), 1) << "the next entry stays";
        EXPECT_EQ(SceneEntries(next), 1);
        EXPECT_EQ(log.All(), "");
    }
}

TEST_F(PlayTest, RetireOutOfPlayDoesNothing) {
    // The callback brings the bomb out of play, and stillListed then says whether the list, scene,
    // parent link and collider must all be untouched or all be gone.
    const struct {
        const char* what;
        std::function<void(const std::shared_ptr<quorl::GameObject>&)> before;
        bool stillListed;
    } cases[] = {
        {"its floor covered by another screen", [this](const auto&) { PushTestScene(); }, true},
        {"already retired", [](const auto& bomb) { levelgen::Retire(bomb); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fetched before the callback runs, because a pushed scene would be the one on top
        // afterwards. The scene's contents and the clean-up loop both need the original.
        const auto floor = Engine().PeekScene();
        const auto bomb = BombWithBlast();
        const auto blast = bomb->Children().front();
        c.before(bomb);
        // Capturing starts after the callback, so only what the second call logs is counted.
        testsupport::LogCapture log;
        levelgen::Retire(bomb);
        EXPECT_EQ(log.All(), "") << "no complaint about an object the scene no longer holds";
        EXPECT_EQ(RoomEntries(bomb) == 1, c.stillListed);
        EXPECT_EQ(RoomEntries(blast) == 1, c.stillListed);
        EXPECT_EQ(std::count(floor->Contents().begin(), floor->Contents().end(), bomb) == 1, c.stillListed);
        EXPECT_EQ(bomb->Parent().lock() == room->roomObject, c.stillListed);
        EXPECT_EQ(bomb->GetComponent<quorl::BoxCollider>() != nullptr, c.stillListed);
        // Takes the covering scene off again so that the next case starts on the floor; where
        // nothing was pushed, the loop does not run.
        while (Engine().PeekScene() != floor) {
            Engine().PopScene();
        }
    }
}

} // namespace
