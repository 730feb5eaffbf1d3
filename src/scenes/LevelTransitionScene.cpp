/*
 * Fills a timed transition with one line of text and two walking figures. The duration and the
 * scene to follow go to the base class, and nothing here ends the screen. OnCreate lets the base
 * class set itself up, then creates the objects one by one and places each only after checking
 * that it was made. The walkers are moved by their own script and physics body, so this code gives
 * them just a starting point.
 */
#include "scenes/LevelTransitionScene.h"

#include "Constants.h"
#include "scripts/LevelTransitionMoveScript.h"
#include "ui/Layers.h"
#include "ui/MenuScreen.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "utils/StringUtils.h"

#include "quorl/Animator.h"
#include "quorl/CircleCollider.h"
#include "quorl/GameObject.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Components = std::vector<std::shared_ptr<quorl::Component>>;

constexpr double WALKER_SCALE = 2.0;
constexpr double WALKER_Y = 600;

// A walker or its bone, on the floor layer of the scene on top.
std::shared_ptr<quorl::GameObject> AddToTopScene(const Components& components, const std::string& name,
                                                 const std::string& tag) {
    return quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(name, tag, ui::Layers::Floor, components);
}

// A walking figure pushed to the right; its radius-0 collider only earns it a physics body.
std::shared_ptr<quorl::GameObject> CreateWalker(const std::string& name, const std::string& tag,
                                                const std::string& framePrefix, double x) {
    // The prefix serves twice: "enemies/King_Walk_" gives the still picture
    // "enemies/King_Walk_0.png" and is also what the four animation frames are looked up by. A new
    // walker therefore needs its frames numbered from 0.
    auto walker = AddToTopScene(
        Components{
            std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(framePrefix + "0.png"), false, false, 0, 1),
            std::make_shared<quorl::Animator>(10, utils::StringUtils::GetAnimationAsSprites(framePrefix, 4)),
            std::make_shared<quorl::CircleCollider>(0, false, 0, 0, false),
            std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 25.0f),
            std::make_shared<LevelTransitionMoveScript>(),
        },
        name, tag);
    if (walker) {
        walker->Transform().scale = WALKER_SCALE;
        walker->Transform().position = {x, WALKER_Y};
    }
    // Null when the walker could not be made, so a caller that goes on using it has to check.
    return walker;
}

} // namespace

LevelTransitionScene::LevelTransitionScene(const LevelTransitionData& data, unsigned long long duration,
                                           std::shared_ptr<quorl::Scene> next)
    : quorl::TransitionScene(duration, std::move(next)), data(data) {}

void LevelTransitionScene::OnCreate() {
    quorl::TransitionScene::OnCreate();
    auto text = quorl::GameObject::CreateGlobalWithComponents<quorl::Text>(
        "Level transition text", ui::tags::UI, ui::Layers::UI, static_cast<double>(WINDOW_WIDTH), 40.0,
        "Going to level " + std::to_string(data.level), MenuScreen::FONT, 72, quorl::Alignment::center,
        quorl::Color::white(), quorl::FontStyle::normal, Components{});
    // A text that could not be made is left out, and the walkers still appear.
    if (text) {
        text->Transform().position = {0, 312};
    }
    // The boss starts at -50 and the player at -150, so the player follows 100 units behind.
    auto boss = CreateWalker("Morvek", ui::tags::WalkerMorvek, "enemies/King_Walk_", -50);
    auto bone = AddToTopScene(
        Components{std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("bone.png"), false, false, 0, 2)}, "Bone",
        ui::tags::WalkerBone);
    // The bone has no body or script and moves only as the boss's child; its position is therefore
    // an offset from the boss, not a place in the window. Without a boss it is left unplaced.
    if (boss && bone) {
        bone->Transform().scale = 0.9;
        bone->Transform().rotation = -70;
        bone->Transform().position = {30, 20};
        quorl::GameObject::AddChild(boss, bone);
    }
    CreateWalker("Tamblo", ui::tags::WalkerPlayer, "tamblo/tamblo_walk_", -150);
}
