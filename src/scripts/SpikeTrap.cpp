#include "scripts/SpikeTrap.h"

#include "events/Events.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"

#include "quorl/BoxCollider.h"
#include "quorl/Debug.h"
#include "quorl/Time.h"

#include <string>

namespace {

constexpr double SPIKE_SIZE = 28.0;
constexpr int STATE_COUNT = 4;

} // namespace

std::shared_ptr<quorl::GameObject> SpikeTrap::Create(int id, quorl::Point position) {
    auto spike = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
        {std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(SPIKE_TRAP_STATE_SPRITES.at(0)), false, false, 0, 10),
         std::make_shared<quorl::BoxCollider>(SPIKE_SIZE, SPIKE_SIZE, true),
         std::make_shared<WeaponStatsComponent>(0.0, 0.0, 0.0), std::make_shared<SpikeTrap>(id)},
        "Spike", ui::tags::Neutral, ui::Layers::Floor);
    spike->Transform().position = position;
    return spike;
}

void SpikeTrap::OnStart() {
    if (const auto owner = GameObject().lock()) {
        sprite = owner->GetComponent<quorl::Sprite>();
        weaponStats = owner->GetComponent<WeaponStatsComponent>();
    }
}

void SpikeTrap::OnUpdate() {
    // A pop removes every registration, and the level scene tells only the shown room's scripts
    // when it is revealed again: a trap that was elsewhere then must listen anew.
    if (!plateToggles.Listening()) {
        Listen();
    }
    if (!armed) {
        return;
    }
    if (timer >= SPIKE_TRAP_STATE_TIMES.at(state)) {
        EnterState((state + 1) % STATE_COUNT);
    }
    timer += quorl::Time::ScaledDeltaTime();
}

void SpikeTrap::OnActivate() { Listen(); }

void SpikeTrap::OnDeactivate() { plateToggles.Stop(); }

void SpikeTrap::Listen() {
    const auto owner = GameObject().lock();
    if (!owner) {
        return;
    }
    // The handler reaches the trap weakly, so a trap destroyed while still registered is never called.
    std::weak_ptr<SpikeTrap> self;
    for (const auto& trap : owner->GetComponents<SpikeTrap>()) {
        if (trap.get() == this) {
            self = trap;
        }
    }
    plateToggles.Listen([self, trapId = id](const events::PressurePlateToggledEvent& event) {
        if (event.id != trapId) {
            return;
        }
        if (const auto trap = self.lock()) {
            trap->OnPlate(event.pressed);
        }
    });
}

void SpikeTrap::OnPlate(bool pressed) {
    if (pressed && armed) {
        armed = false;
        EnterState(0);
        QUORL_LOG("Deactivating spike trap with id: " + std::to_string(id));
    } else if (!pressed && !armed) {
        // State and timer are still 0: the cycle starts over with the whole harmless first state.
        armed = true;
        QUORL_LOG("Activating spike trap with id: " + std::to_string(id));
    }
}

void SpikeTrap::EnterState(int newState) {
    state = newState;
    timer = 0.0;
    // The handler can run before OnStart when the plate is pressed in the frame the scene is pushed.
    if (sprite) {
        sprite->Texture(ui::theme::ThemedSprite(SPIKE_TRAP_STATE_SPRITES.at(state)));
    }
    if (weaponStats) {
        weaponStats->damage = state == HURTING_STATE ? HURTING_DAMAGE : 0.0;
    }
}
