/*
 * Pins down how game objects are numbered, linked into trees, searched for, destroyed and given a
 * forced position. The helper that makes them puts them into no scene, so a test that needs an
 * object found or destroyed in one fills the scene's contents itself. Tests on the fixture run
 * with a fresh scene pushed on the engine; the others work on bare objects, and one of them counts
 * on there being no active scene. Refused or failed calls are checked by counting text in the
 * captured log.
 */
#include "EngineFixture.h"
#include "LogCapture.h"

#include "quorl/GameObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace {

using quorl::GameObject;
using Object = std::shared_ptr<GameObject>;

// Nothing but the returned pointer owns the new object, so it dies with that pointer unless a test
// puts it into a list. The checks on expired links rest on this.
Object Make(const std::string& name, const std::string& tag = "Untagged") {
    return GameObject::Create<GameObject>(name, tag, 0);
}

class GameObjectTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = std::make_shared<quorl::Scene>();
        Engine().PushScene(scene);
    }
    // The static searches look through this scene while it is on top; tests write its contents
    // directly.
    std::shared_ptr<quorl::Scene> scene;
};

TEST(GameObjectIds, EveryConstructedObjectTakesTheNextId) {
    const Object a = Make("a");
    { Make("thrown away"); }
    const Object b = Make("b");
    // If a got id n, the temporary got n + 1 and b gets n + 2, so the id of a dead object is not
    // handed out again.
    EXPECT_EQ(b->Id(), a->Id() + 2);
    EXPECT_TRUE(*a == *a);
    EXPECT_TRUE(*a != *b);
}

// Equality is identity by id, so ids must never repeat: an int counter would overflow (undefined,
// and then repeating) after 2^31 objects, which a long session of short-lived objects can reach.
TEST(GameObjectIds, IdsAreCountedInSixtyFourBits) {
    const Object a = Make("a");
    using Id = decltype(a->Id());
    EXPECT_TRUE(std::is_integral_v<Id>);
    // digits leaves out the sign bit: a signed 64-bit id has 63 and an unsigned one 64, while a
    // 32-bit int has 31 and fails.
    EXPECT_GE(std::numeric_limits<Id>::digits, 63);
}

// The parent's rotation and scale are set just to show that they are ignored: 100 + 10 = 110 and
// 50 - 5 = 45. Were the scale applied to the child's offset, the result would be (120, 40).
TEST(GameObjectLinks, WorldPositionIsAPlainSumOfOffsets) {
    const Object parent = Make("parent");
    const Object child = Make("child");
    parent->Transform().position = {100, 50};
    parent->Transform().rotation = 90;
    parent->Transform().scale = 2;
    child->Transform().position = {10, -5};
    GameObject::AddChild(parent, child);

    const quorl::Point world = child->RelativePosition();
    EXPECT_EQ(world.x, 110);
    EXPECT_EQ(world.y, 45);
    EXPECT_EQ(child->Parent().lock(), parent);
    ASSERT_EQ(parent->Children().size(), 1u);
}

// Removal takes the child out of the parent's list and leaves the link upwards, so the position
// still includes the parent's 7. A second removal finds no entry and logs it.
TEST(GameObjectLinks, RemovingAChildKeepsItsParentLink) {
    const Object parent = Make("parent");
    const Object child = Make("child");
    parent->Transform().position = {7, 0};
    GameObject::AddChild(parent, child);
    parent->RemoveChild(child);
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(child->RelativePosition().x, 7);

    testsupport::LogCapture capture;
    parent->RemoveChild(child);
    EXPECT_EQ(capture.Count("Could not find child"), 1);
}

// Unlike the static AddChild, the member one leaves the child without a parent link. Position and
// activity are worked out through that link, so neither the parent's offset of 7 nor its being
// inactive reaches the child.
TEST(GameObjectLinks, MemberAddChildSetsNoLink) {
    const Object parent = Make("parent");
    const Object child = Make("child");
    parent->Transform().position = {7, 0};
    parent->Active(false);
    parent->AddChild(child);
    EXPECT_EQ(child->RelativePosition().x, 0);
    EXPECT_TRUE(child->IsActiveInWorld());
}

TEST(GameObjectLinks, ActiveInWorldFollowsLivingAncestors) {
    const Object child = Make("child");
    {
        const Object parent = Make("parent");
        GameObject::AddChild(parent, child);
        parent->Active(false);
        EXPECT_FALSE(child->IsActiveInWorld());
        EXPECT_TRUE(child->Active());
        // The link survives this call, so it is the parent's death at the end of the block that
        // makes the child active again.
        parent->RemoveChild(child);
    }
    EXPECT_TRUE(child->IsActiveInWorld()); // the parent is gone, its link expired
}

// The chain is top, middle, bottom. Each of the five calls would close a loop, through either
// AddChild or the Parent setter, and has to leave the existing links as they were.
TEST(GameObjectLinks, CyclesAreRefusedWithAnError) {
    const Object top = Make("top");
    const Object middle = Make("middle");
    const Object bottom = Make("bottom");
    GameObject::AddChild(top, middle);
    GameObject::AddChild(middle, bottom);

    testsupport::LogCapture capture;
    GameObject::AddChild(bottom, top);
    GameObject::AddChild(top, top);
    bottom->AddChild(top);
    bottom->Parent(bottom);
    middle->Parent(bottom);
    EXPECT_EQ(capture.Count("ERROR"), 5);
    EXPECT_TRUE(bottom->Children().empty());
    EXPECT_TRUE(top->Parent().expired());
    EXPECT_EQ(middle->Parent().lock(), top);
    // The position is summed up the chain of parents, which would never end if a loop had got in.
    EXPECT_EQ(bottom->RelativePosition().x, 0); // terminates
}

TEST_F(GameObjectTest, FindsSeeTopLevelObjectsInListOrder) {
    const Object first = Make("twin", "Enemy");
    const Object second = Make("twin", "Enemy");
    const Object child = Make("child", "Child");
    first->Active(false);
    GameObject::AddChild(first, child);
    // The child is left out of the contents and hangs on first alone, which is why neither the
    // search by name nor the one by tag sees it.
    scene->Contents() = {first, second};

    EXPECT_EQ(GameObject::Find("twin"), first);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), first); // inactive objects are found by tag
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<Object>{first, second}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Child").empty());
}

TEST_F(GameObjectTest, DestroyTakesTheWholeTreeOutOfTheGame) {
    const Object parent = Make("parent");
    const Object root = Make("root");
    const Object victim = Make("victim");
    GameObject::AddChild(root, victim);
    auto component = std::make_shared<quorl::Component>();
    GameObject::AddComponent(victim, component);
    std::vector<Object> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(Make("kid"));
        GameObject::AddChild(victim, kids.back());
        GameObject::AddComponent(kids.back(), std::make_shared<quorl::Component>());
    }
    // Of the four objects to be destroyed, victim and the middle kid are listed in the scene. The
    // other two kids give the two log lines counted below.
    scene->Contents() = {victim, kids[1]};

    testsupport::LogCapture capture;
    GameObject::Destroy(victim);
    EXPECT_TRUE(victim->Children().empty());
    EXPECT_EQ(victim->GetComponent<quorl::Component>(), nullptr);
    EXPECT_TRUE(root->Children().empty());
    EXPECT_TRUE(victim->Parent().expired());
    EXPECT_TRUE(scene->Contents().empty());
    for (const auto& kid : kids) {
        EXPECT_EQ(kid->GetComponent<quorl::Component>(), nullptr);
    }
    // The two children that were only in their parent's list are reported as missing from the scene.
    EXPECT_EQ(capture.Count("GameObject not found in ActiveScene contents"), 2);
    EXPECT_EQ(component->GameObject().lock(), victim); // the owner link is not touched
}

// One call removes one entry, so an object listed twice stays in the scene once.
TEST_F(GameObjectTest, DestroyErasesOnlyTheFirstOfTwoEntries) {
    const Object twice = Make("twice");
    scene->Contents() = {twice, twice};
    GameObject::Destroy(twice);
    EXPECT_EQ(scene->Contents().size(), 1u);
}

TEST_F(GameObjectTest, DestroyFailuresAreLogged) {
    testsupport::LogCapture capture;
    GameObject::Destroy(Object{});
    EXPECT_EQ(capture.Count("Cannot destroy a nullptr GameObject"), 1);

    const Object stray = Make("stray");
    const auto component = std::make_shared<quorl::Component>();
    GameObject::AddComponent(stray, component);
    // Removal leaves the component's owner link on stray, so destroying it still reaches stray,
    // finds no such component there and logs that.
    stray->RemoveComponent(component);
    GameObject::Destroy(component.get());
    EXPECT_EQ(capture.Count("Could not find component to destroy"), 1);
    {
        const Object gone = Make("gone");
        // Adding the component here moves its owner link to gone, which dies at the end of the
        // block.
        GameObject::AddComponent(gone, component);
    }
    GameObject::Destroy(component.get()); // owner freed: silent
    EXPECT_EQ(capture.Count("Could not find component to destroy"), 1);
}

// This test does without the fixture, so it pushes no scene. The six calls log six errors between
// them, and the searches hand back nullptr or an empty vector.
TEST(GameObjectWithoutScene, SearchesAndDestroyLogTheMissingScene) {
    testsupport::LogCapture capture;
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("x"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("x").empty());
    EXPECT_EQ(GameObject::FindObjectOfType<GameObject>(false), nullptr);
    EXPECT_TRUE(GameObject::FindObjectsOfType<GameObject>(false).empty());
    GameObject::Destroy(Make("x"));
    EXPECT_EQ(capture.Count("ActiveScene is null."), 1);
    EXPECT_EQ(capture.Count("ERROR"), 6);
    EXPECT_EQ(capture.Count("GameObject FindObjectOfType: ActiveScene is null"), 1);
    EXPECT_EQ(capture.Count("GameObject FindObjectOfType vector: ActiveScene is null"), 1);
}

// Marking the point as read clears the flag and not the point, so y still reads 4 afterwards.
TEST(GameObjectForcedPosition, TheLastPointWinsAndIsReadOnce) {
    const Object mover = Make("mover");
    mover->ForcePositionTo({1, 2});
    mover->ForcePositionTo({3, 4});
    ASSERT_TRUE(mover->HasForcedPosition());
    EXPECT_EQ(mover->ForcedPosition().x, 3);
    mover->MarkForcedPositionRead();
    EXPECT_FALSE(mover->HasForcedPosition());
    EXPECT_EQ(mover->ForcedPosition().y, 4);
}

} // namespace
