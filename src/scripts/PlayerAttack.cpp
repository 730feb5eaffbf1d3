#include "scripts/PlayerAttack.h"

#include "levelgen/Play.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/WeaponStatsComponent.h"
#include "utils/MathUtils.h"
#include "weapons/Weapon.h"

#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/Time.h"

namespace {

double Held(quorl::Input::KeyCode key) { return quorl::Input::GetKey(key) ? 1.0 : 0.0; }

} // namespace

void PlayerAttack::OnUpdate() {
    const auto player = GameObject().lock();
    const auto stats = player ? player->GetComponent<CharacterStatsComponent>() : nullptr;
    if (!stats) {
        QUORL_LOG_ERROR("Player missing stats component, cancelling attack");
        return;
    }
    // The stats of the weapon that attacks: right after a swap another child may carry weapon
    // stats too, a slash still alive among them.
    const auto weapon = player->GetChildOfType<weapons::Weapon>(false);
    const auto weaponStats = weapon ? weapon->GetComponent<WeaponStatsComponent>() : nullptr;
    if (!weaponStats) {
        QUORL_LOG_ERROR("Player weapon missing stats component, cancelling attack");
        return;
    }
    cooldown = 1.0 / stats->attackSpeed / weaponStats->attackSpeed;
    timer += quorl::Time::ScaledDeltaTime();
    if (timer < cooldown) {
        return;
    }
    using quorl::Input::KeyCode;
    const double x = Held(KeyCode::RIGHT) - Held(KeyCode::LEFT);
    const double y = Held(KeyCode::UP) - Held(KeyCode::DOWN);
    // After its floor was popped earlier in this frame, an attack would land on the next screen.
    if ((x == 0.0 && y == 0.0) || !levelgen::InPlay(player)) {
        return;
    }
    Attack(x, y);
    timer = 0.0;
}

void PlayerAttack::Attack(double x, double y) {
    const quorl::Point aim = utils::MathUtils::ShortenDiagonal({x, y});
    const auto player = GameObject().lock();
    if (!player) {
        QUORL_LOG_ERROR("Player does not exist");
        return;
    }
    if (const auto weapon = player->GetChildOfType<weapons::Weapon>(false)) {
        weapon->Attack(aim.x, aim.y);
    }
}
