/*
 * Runs a bomb through two timed phases, fuse and explosion, and then removes it. One clock serves
 * both: OnUpdate advances it, and Explode sets it back to zero as it raises the exploded flag. The
 * explosion is a separate object hung under the ball, carrying the trigger circle and the damage
 * numbers, so retiring the ball ends both.
 */
#include "scripts/TennisBallBehaviour.h"

#include "levelgen/DataTables.h"
#include "levelgen/Play.h"
#include "scripts/OneHitEach.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"

#include "quorl/AudioSource.h"
#include "quorl/CircleCollider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"
#include "quorl/Time.h"

#include <vector>

namespace {

constexpr double BOMB_RADIUS = 16.0;
constexpr double BOMB_MASS = 2.0;
constexpr float BOMB_DAMPING = 3.0f;

} // namespace

std::shared_ptr<quorl::GameObject> TennisBallBehaviour::CreateBomb(const std::string& name,
                                                                   const std::string& picture) {
    return quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        name, ui::tags::Gadget, static_cast<int>(ui::Layers::Objects),
        std::vector<std::shared_ptr<quorl::Component>>{
            std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(picture), false, false, 0, 0),
            std::make_shared<quorl::CircleCollider>(BOMB_RADIUS, false, 0.0, 0.0),
            std::make_shared<quorl::RigidBody>(BOMB_MASS, 1.0, quorl::BodyType::dynamicBody, BOMB_DAMPING),
            std::make_shared<TennisBallBehaviour>()});
}

void TennisBallBehaviour::OnStart() { elapsed = 0.0; }

void TennisBallBehaviour::OnUpdate() {
    // Tested before this frame's time is added, so an explosion whose clock goes from 0.49 to 0.51
    // lasts until the following update.
    if (exploded && elapsed > EXPLOSION_SECONDS) {
        levelgen::Retire(GameObject().lock()); // the explosion, its child, goes with it
        return;
    }
    elapsed += quorl::Time::ScaledDeltaTime();
    if (exploded || elapsed < FUSE_SECONDS) {
        return;
    }
    // The numbers come from the first gadget entry, whatever name and picture the bomb was created
    // with.
    Explode(GameObject().lock(), levelgen::gadgetOptions.front());
}

void TennisBallBehaviour::Explode(const std::shared_ptr<quorl::GameObject>& bomb, const levelgen::WeaponStats& gadget) {
    // A bomb whose level scene was popped earlier in this frame leaves the new screen alone.
    if (!levelgen::InPlay(bomb)) {
        // Leaving here, or below when no explosion could be made, keeps exploded false and the
        // clock past the fuse, so the next update tries again.
        return;
    }
    const auto explosion = quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        gadget.name, ui::tags::Neutral, static_cast<int>(ui::Layers::Objects),
        std::vector<std::shared_ptr<quorl::Component>>{
            std::make_shared<quorl::CircleCollider>(gadget.range, true, 0.0, 0.0),
            std::make_shared<WeaponStatsComponent>(gadget.damage, gadget.range, gadget.attackSpeed),
            std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("gadgets/explosion.png"), false, false, 3, 1),
            std::make_shared<quorl::AudioSource>("assets/music/explosion.wav", true, false, 0.05, false),
            std::make_shared<OneHitEach>()});
    if (!explosion) {
        return;
    }
    // At the ball's own position, wherever it was pushed meanwhile.
    quorl::GameObject::AddChild(bomb, explosion);
    // Entered only after it has become the ball's child, so its place is already tied to the ball.
    levelgen::Enter(explosion, levelgen::Lies::OnItsOwn);
    // Flag and clock change together: with the fuse's two seconds still on the clock, the next
    // update would retire the bomb at once.
    exploded = true;
    elapsed = 0.0;
}
