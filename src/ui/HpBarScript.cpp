/*
 * Turns each boss damage event into a new width and position for the filling. The first event
 * fixes the full hit points and the left edge, and later events reuse both.
 */
#include "ui/HpBarScript.h"

#include "quorl/GameObject.h"
#include "quorl/Sprite.h"

#include <algorithm>

void HpBarScript::OnActivate() {
    bossDamage.Listen([this](const events::BossDamageEvent& event) { OnBossDamage(event); });
}

void HpBarScript::OnDeactivate() { bossDamage.Stop(); }

void HpBarScript::OnBossDamage(const events::BossDamageEvent& event) {
    if (maxHp == -1.0) {
        maxHp = event.previousHp;
        const auto owner = GameObject().lock();
        if (!owner) {
            return;
        }
        // Must be taken before UpdateBar first moves the owner: 640 - 380 / 2 = 450.
        barLeft = owner->Transform().position.x - width / 2.0;
    }
    UpdateBar(event.currentHp);
}

double HpBarScript::BarWidthFor(double currentHp) const {
    // Written as a negation so that NaN also ends up here.
    if (!(maxHp > 0.0)) {
        return 0.0;
    }
    const double share = currentHp / maxHp * width;
    // A negative width, or exactly -1 (the picture's own width), must never reach the sprite.
    return share > 0.0 ? std::min(share, width) : 0.0;
}

void HpBarScript::UpdateBar(double currentHp) {
    const auto owner = GameObject().lock();
    if (!owner) {
        return;
    }
    const auto sprite = owner->GetComponent<quorl::Sprite>();
    if (!sprite) {
        return;
    }
    const double drawn = BarWidthFor(currentHp);
    sprite->CutoffWidth(drawn);
    // Cutting the width alone would shrink both ends; at half the hit points, 190 is drawn around
    // 450 + 95 = 545.
    owner->Transform().position.x = barLeft + drawn / 2.0;
}
