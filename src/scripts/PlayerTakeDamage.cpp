/*
 * Lowers the player's hp when something hostile overlaps it, and runs the death sequence. A hit
 * resets timeSinceHit, which OnUpdate counts up again; until it reaches invulnerabilityTime,
 * further hits are ignored whoever deals them. Hp at zero leads to PlayerDied, which sets the dead
 * flag, makes the player a ghost and puts up the death screen. From then on OnUpdate counts
 * deathDelay down and finally changes scenes.
 */
#include "scripts/PlayerTakeDamage.h"

#include "Constants.h"
#include "GameManager.h"
#include "events/Events.h"
#include "events/Send.h"
#include "scenes/GameOverScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/OneHitEach.h"
#include "scripts/PickupWeapon.h"
#include "scripts/PlayerAttack.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/DamageIndicator.h"
#include "ui/Layers.h"
#include "ui/Tags.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/Collider.h"
#include "quorl/Color.h"
#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"
#include "quorl/Time.h"
#include "quorl/UIObject.h"

#include <algorithm>

namespace {

constexpr double DEATH_LABEL_WIDTH = 400.0;
constexpr char MINIMAP_CAMERA[] = "Minimap";

template <typename T>
void RemoveFirst(const std::shared_ptr<quorl::GameObject>& object) {
    if (const auto component = object->GetComponent<T>()) {
        object->RemoveComponent(component);
    }
}

} // namespace

bool PlayerTakeDamage::ShouldDealDamage(const std::string& tag) {
    return tag == ui::tags::Neutral || tag == ui::tags::Enemy || tag == ui::tags::EnemyAttack ||
           tag == ui::tags::Boss || tag == ui::tags::EnemyProjectile;
}

// The result depends on what the attacker carries: weapon damage 10 with attackDamage 2 gives 20,
// the weapon alone 10, the character alone 2, neither 0. The contact flag is tested first, so a
// character without it does no harm even if it has weapon stats.
double PlayerTakeDamage::DamageFrom(const quorl::GameObject& attacker) {
    const auto character = attacker.GetComponent<CharacterStatsComponent>();
    const auto weapon = attacker.GetComponent<WeaponStatsComponent>();
    // A character's body hurts only when it is meant to; attack objects always do.
    if (character && !character->dealsContactDamage) {
        return 0.0;
    }
    if (character && weapon) {
        return weapon->damage * character->attackDamage;
    }
    if (weapon) {
        return weapon->damage;
    }
    if (character) {
        return character->attackDamage;
    }
    return 0.0;
}

void PlayerTakeDamage::SpawnDamageIndicator(quorl::Point position, double amount, const std::string& tag) {
    DamageIndicator::Spawn(position, amount, tag);
}

void PlayerTakeDamage::OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) {
    if (dead || timeSinceHit < invulnerabilityTime || !other) {
        return;
    }
    const std::shared_ptr<quorl::GameObject> attacker = other->GameObject().lock();
    const std::shared_ptr<quorl::GameObject> player = GameObject().lock();
    if (!attacker || !player || !ShouldDealDamage(attacker->Tag())) {
        return;
    }
    const auto stats = player->GetComponent<CharacterStatsComponent>();
    const double damage = DamageFrom(*attacker);
    // MayHit comes last because it notes the player as hurt; a touch that deals nothing must not
    // use up the attack's single hit.
    if (!stats || damage <= 0.0 || !OneHitEach::MayHit(*attacker, player)) {
        return;
    }
    timeSinceHit = 0.0;
    // Hp stops at zero, but the indicator shows the full blow: 8 damage on 5 hp leaves 0 and
    // displays 8.
    stats->hp = std::max(0.0, stats->hp - damage);
    SpawnDamageIndicator(player->RelativePosition(), damage, ui::tags::Player);
    if (const auto hurtSound = player->GetComponent<quorl::AudioSource>()) {
        hurtSound->Play(false);
    }
    // Sent before the death handling, so listeners hear of zero hp first.
    events::Send(events::HpStatChangedEvent{stats->hp});
    if (stats->hp <= 0.0) {
        PlayerDied();
    }
}

void PlayerTakeDamage::PlayerDied() {
    // From here on OnTriggerStay2D returns at once, so a ghost cannot be hurt or die a second
    // time.
    dead = true;
    // The object this script sits on is the player that died, whichever one the game holds now.
    const std::shared_ptr<quorl::GameObject> player = GameObject().lock();
    if (!player) {
        QUORL_LOG_WARNING("The dead player is gone already, skipping its ghost");
    } else {
        if (const auto animator = player->GetComponent<quorl::Animator>()) {
            animator->CurrentState("ghost");
        }
        // The ghost walks through walls and bodies.
        if (const auto collider = player->GetComponent<quorl::Collider>()) {
            collider->IsTrigger(true);
        }
        // Hides the sprites of direct children, such as the weapon in hand; the objects themselves
        // stay attached.
        for (const auto& child : player->Children()) {
            if (const auto sprite = child ? child->GetComponent<quorl::Sprite>() : nullptr) {
                sprite->Active(false);
            }
        }
        // The ghost can no longer attack or swap weapons. PlayerMovement is left in place, so it
        // can still walk about.
        RemoveFirst<PlayerAttack>(player);
        RemoveFirst<PickupWeapon>(player);
    }
    ShowDeathScreen();
    // Done at the moment of death, not after deathDelay, so leaving during the death screen does
    // not skip it.
    GameManager::Instance()->GetSaveManager().DeleteSave();
}

// Asks the player the game holds now, which need not be the one a given script sits on; having no
// player counts as not dead.
bool PlayerTakeDamage::CurrentPlayerDead() {
    const std::shared_ptr<quorl::GameObject> player = GameManager::Instance()->Player();
    const auto damage = player ? player->GetComponent<PlayerTakeDamage>() : nullptr;
    return damage && damage->Dead();
}

void PlayerTakeDamage::ShowDeathScreen() const {
    const auto overlay = quorl::GameObject::CreateGlobalWithComponents<quorl::UIObject>(
        "deathOverlay", ui::tags::Background, ui::Layers::Overlay, static_cast<double>(WINDOW_WIDTH),
        static_cast<double>(WINDOW_HEIGHT),
        std::vector<std::shared_ptr<quorl::Component>>{
            std::make_shared<quorl::Sprite>("assets/menu/deathoverlay.png", false, false, 1, 1)});
    if (overlay) {
        overlay->Transform().position = {WINDOW_WIDTH / 2.0, WINDOW_HEIGHT / 2.0};
    }
    const auto label = quorl::GameObject::CreateGlobalWithComponents<quorl::Text>(
        "deathlabel", ui::tags::UI, ui::Layers::UI, DEATH_LABEL_WIDTH, 70.0, "YOU DIED", "assets/font/dungeonfont.ttf",
        90, quorl::Alignment::center, quorl::Color::red(), quorl::FontStyle::normal,
        std::vector<std::shared_ptr<quorl::Component>>{});
    if (label) {
        // Half the label's width is taken off, so a label 400 wide starts 200 pixels left of the
        // window's middle, while the overlay is placed by the middle itself.
        label->Transform().position = {WINDOW_WIDTH / 2.0 - DEATH_LABEL_WIDTH * 0.5, 325.0};
    }
    // The minimap's camera copies its picture over the level's, overlay and all: it would stay
    // bright on the darkened screen.
    if (const auto minimap = quorl::GameObject::Find(MINIMAP_CAMERA)) {
        minimap->Active(false);
    }
}

void PlayerTakeDamage::OnUpdate() {
    const double elapsed = quorl::Time::ScaledDeltaTime();
    timeSinceHit += elapsed;
    if (!dead) {
        return;
    }
    // Uses scaled time like the hit timer, so the death screen lasts longer when the game is
    // slowed.
    deathDelay -= elapsed;
    if (deathDelay > 0.0) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    game.CreatePlayer("Rusty knife");
    // The level has to be popped before the game-over scene is pushed; the other way round, the
    // pop would take away the new scene.
    game.GetSceneManager().PopScene();
    game.GetSceneManager().PushScene(std::make_shared<GameOverScene>());
}
