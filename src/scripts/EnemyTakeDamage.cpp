/*
 * Takes hit points from an enemy while an attacking collider overlaps it. Each trigger report is
 * filtered by tag, stats, cooldown and positive damage before hp changes; then the amount is
 * shown, and an enemy out of hp is retired. The cooldown map is shared with OnUpdate, which counts
 * its entries down so that a collider may hit again.
 */
#include "scripts/EnemyTakeDamage.h"

#include "events/Events.h"
#include "events/Send.h"
#include "levelgen/Play.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/OneHitEach.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/DamageIndicator.h"
#include "ui/Tags.h"

#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

bool EnemyTakeDamage::ShouldDealDamage(const std::string& tag) {
    using namespace ui::tags;
    return tag == Neutral || tag == Player || tag == PlayerAttack || tag == PlayerProjectile;
}

bool EnemyTakeDamage::IsOnCooldown(const std::shared_ptr<quorl::Collider>& collider) {
    if (colliderTimers.count(collider) > 0) {
        return true;
    }
    colliderTimers[collider] = cooldown;
    return false;
}

void EnemyTakeDamage::TickTimers() {
    const double elapsed = quorl::Time::ScaledDeltaTime();
    for (auto entry = colliderTimers.begin(); entry != colliderTimers.end();) {
        entry->second -= elapsed;
        // Erasing yields the following entry, so the walk goes on while finished cooldowns drop
        // out.
        entry = entry->second <= 0.0 ? colliderTimers.erase(entry) : std::next(entry);
    }
}

void EnemyTakeDamage::OnUpdate() { TickTimers(); }

void EnemyTakeDamage::OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) {
    const auto attacker = other ? other->GameObject().lock() : nullptr;
    const auto enemy = GameObject().lock();
    if (!attacker || !enemy || !ShouldDealDamage(attacker->Tag())) {
        return;
    }
    const auto attackerCharacter = attacker->GetComponent<CharacterStatsComponent>();
    const auto attackerWeapon = attacker->GetComponent<WeaponStatsComponent>();
    if (!attackerCharacter && !attackerWeapon) {
        return;
    }
    // The cooldown starts before the damage is known, so a collider that turns out to deal nothing
    // still waits it out.
    if (IsOnCooldown(other)) {
        return;
    }
    // A character's attackDamage only multiplies a weapon's: 10 times 1.5 gives 15, while a
    // character without weapon stats multiplies zero and does no harm.
    double damage = attackerWeapon ? attackerWeapon->damage : 0.0;
    if (attackerCharacter) {
        damage *= attackerCharacter->attackDamage;
    }
    if (damage <= 0.0) {
        return;
    }
    const auto stats = enemy->GetComponent<CharacterStatsComponent>();
    if (!stats) {
        QUORL_LOG_ERROR("Enemy " + enemy->Name() + " has no stats to take damage with");
        return;
    }
    // Asked last because a yes also marks the enemy as hurt; earlier, a hit dropped by a later
    // check would use up the attack's one chance.
    if (!OneHitEach::MayHit(*attacker, enemy)) {
        return;
    }
    stats->hp -= damage;
    if (enemy->Tag() == ui::tags::Boss) {
        // Hp is already lowered, so the old value is rebuilt: 50 hp and 20 damage send 50 and 30.
        events::Send(events::BossDamageEvent{stats->hp + damage, stats->hp});
    }
    SpawnDamageIndicator(enemy->RelativePosition(), damage, ui::tags::Enemy);
    if (stats->hp > 0.0) {
        return;
    }
    levelgen::Retire(enemy);
}

void EnemyTakeDamage::SpawnDamageIndicator(quorl::Point position, double amount, const std::string& tag) {
    DamageIndicator::Spawn(position, amount, tag);
}
