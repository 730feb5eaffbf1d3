/*
 * Checks how game objects are built from components, get their ids, join the active scene and are
 * found again by type. Small marker and gadget types make each search result tell which object was
 * hit. The scene searches read the scene that was pushed last, so those tests push one before they
 * create or look up anything, while the template and child tests work on objects that belong to no
 * scene.
 */
#include "EngineFixture.h"
#include "LogCapture.h"

#include "quorl/BehaviourScript.h"
#include "quorl/GameObject.h"

#include <gtest/gtest.h>

namespace {

using quorl::Component;
using quorl::GameObject;
using Components = std::vector<std::shared_ptr<Component>>;

class Marker : public Component {};
class SpecialMarker : public Marker {};
class Gadget : public GameObject {
public:
    // Tag and layer are fixed here, so only a name and a power are left for the creation templates
    // to forward.
    Gadget(const std::string& name, int power) : GameObject(name, "Gadget", 3), power(power) {}
    int power;
};

class CreateAndFindTest : public testsupport::EngineFixture {};

TEST(CreateTemplates, ComponentsKeepTheirOrderAndNameTheirOwner) {
    const auto first = std::make_shared<Marker>();
    const auto second = std::make_shared<SpecialMarker>();
    const auto made = GameObject::Create_ComponentsFirst<GameObject>({first, second}, "made", "Tag", 2);
    EXPECT_EQ(made->GetComponents<Marker>(), (std::vector<std::shared_ptr<Marker>>{first, second}));
    EXPECT_EQ(made->GetComponent<SpecialMarker>(), second);
    EXPECT_EQ(first->GameObject().lock(), made);
    EXPECT_EQ(made->Layer(), 2);

    // The index sequence picks tuple elements 0 and 1, the name and the power, as constructor
    // arguments; the component list stays last. The tuple holds references to temporaries, so it
    // must be built within this call.
    const auto direct = GameObject::Create_GameObjectArgsWithIndices<Gadget>(
        std::forward_as_tuple("gadget", 7, Components{first}), std::make_index_sequence<2>{});
    EXPECT_EQ(direct->power, 7);
    EXPECT_EQ(direct->GetComponent<Marker>(), first);
    // Handing a component to a second object moves its owner link from the first object to the new
    // one.
    EXPECT_EQ(first->GameObject().lock(), direct);

    const auto plain = GameObject::Create<Gadget>("plain", 1);
    EXPECT_EQ(plain->GetComponent<Component>(), nullptr);
    EXPECT_TRUE(plain->GetComponents<Component>().empty());
}

TEST(CreateTemplates, CreatingWithoutASceneWarnsAndUsesNoId) {
    const auto marker = std::make_shared<Marker>();
    // This object's id is the baseline: the next successful creation must get exactly one more,
    // which shows that the refused one used none up.
    const auto before = GameObject::Create<GameObject>("probe", "", 0)->Id();
    testsupport::LogCapture capture;
    EXPECT_EQ(GameObject::CreateGlobalWithComponents<GameObject>("refused", "", 0, Components{marker}), nullptr);
    EXPECT_EQ(capture.Count("WARN  "), 1);
    EXPECT_EQ(capture.Count("Can not create game object without scene"), 1);
    EXPECT_TRUE(marker->GameObject().expired());
    EXPECT_EQ(GameObject::Create<GameObject>("next", "", 0)->Id(), before + 1);
}

TEST_F(CreateAndFindTest, GlobalCreationAppendsToTheActiveScene) {
    const auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    const auto a = GameObject::CreateGlobalWithComponents<Gadget>("a", 1, Components{});
    const auto b = GameObject::CreateGlobalWithComponents<GameObject>("b", "Tag", 0, Components{});
    EXPECT_EQ(scene->Contents(), (std::vector<std::shared_ptr<GameObject>>{a, b}));
}

TEST_F(CreateAndFindTest, TypeSearchesSkipInactiveObjectsUnlessAskedAndNeverSeeChildren) {
    const auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    const auto sleeping = GameObject::Create<Gadget>("sleeping", 1);
    sleeping->Active(false);
    const auto awake = GameObject::Create<Gadget>("awake", 2);
    const auto inactiveParent = GameObject::Create<GameObject>("parent", "", 0);
    inactiveParent->Active(false);
    // The awake gadget is both a child of an inactive parent and a scene entry of its own, so
    // finding it shows that the parent's flag is not consulted.
    GameObject::AddChild(inactiveParent, awake);
    const auto hiddenChild = GameObject::Create<Gadget>("child only", 3);
    GameObject::AddChild(inactiveParent, hiddenChild);
    // Order matters: with inactive objects included, the sleeping gadget comes before the awake
    // one and is the first hit.
    scene->Contents() = {inactiveParent, sleeping, awake};

    EXPECT_EQ(GameObject::FindObjectOfType<Gadget>(false), awake); // own flag only
    EXPECT_EQ(GameObject::FindObjectOfType<Gadget>(true), sleeping);
    EXPECT_EQ(GameObject::FindObjectsOfType<Gadget>(false), (std::vector<std::shared_ptr<Gadget>>{awake}));
    EXPECT_EQ(GameObject::FindObjectsOfType<Gadget>(true), (std::vector<std::shared_ptr<Gadget>>{sleeping, awake}));
    // Parent and sleeping gadget are inactive and the active hidden child is no scene entry, which
    // leaves one.
    EXPECT_EQ(GameObject::FindObjectsOfType<GameObject>(false).size(), 1u);
}

TEST(ChildSearch, DepthFirstOnlyWhenRecursive) {
    const auto root = GameObject::Create<GameObject>("root", "", 0);
    const auto a = GameObject::Create<GameObject>("A", "", 0);
    const auto g = GameObject::Create<Gadget>("G", 1);
    const auto b = GameObject::Create<Gadget>("B", 2);
    GameObject::AddChild(a, g);
    // The recursive search enters A and meets G before it reaches B; the flat search sees just A
    // and B.
    GameObject::AddChildren(root, {a, b});
    EXPECT_EQ(root->GetChildOfType<Gadget>(true), g);
    EXPECT_EQ(root->GetChildOfType<Gadget>(false), b);
    EXPECT_EQ(a->GetChildOfType<Marker>(false), nullptr);
}

} // namespace
