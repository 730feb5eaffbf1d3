/*
 * Counts a timer down and, when it runs out, fires the boss's arrows and on higher floors adds a
 * bomb. Arrows are placed from the boss's world position because they are top-level objects, while
 * the bomb takes its room-relative position and is entered into the room. Below the first armed
 * floor the update returns before the timer moves.
 */
#include "scripts/MorvekDralAttacks.h"

#include "levelgen/Play.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemyProjectile.h"
#include "scripts/TennisBallBehaviour.h"
#include "utils/MathUtils.h"

#include "quorl/AudioSource.h"
#include "quorl/Collider.h"
#include "quorl/Time.h"

#include <cmath>

namespace {

constexpr int FIRST_ARMED_FLOOR = 2;
constexpr int FIRST_BOMB_FLOOR = 4;
constexpr double ARROW_RADIUS = 5.0;
constexpr double ARROW_DAMAGE_SHARE = 0.5;

struct Direction {
    int dx;
    int dy; // y up
};
constexpr Direction VOLLEY[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

} // namespace

void MorvekDralAttacks::OnUpdate() {
    if (level < FIRST_ARMED_FLOOR) {
        return;
    }
    attackTimer -= quorl::Time::ScaledDeltaTime();
    const auto self = GameObject().lock();
    const auto stats = self ? self->GetComponent<CharacterStatsComponent>() : nullptr;
    if (!stats || attackTimer > 0.0) {
        return;
    }
    // Restarted before the check for being in play, so a boss out of play waits a full interval
    // too; an attackSpeed of 0.5 means 2 seconds.
    attackTimer = 1.0 / stats->attackSpeed;
    // A boss updated after its level scene was popped in this frame attacks nothing.
    if (!levelgen::InPlay(self)) {
        return;
    }
    const auto collider = self->GetComponent<quorl::Collider>();
    // Shifts the arrows to the height of the collider's centre; without a collider they start
    // level with the boss's position.
    const double offsetY = collider ? collider->OffsetY() : 0.0;
    const quorl::Point world = self->RelativePosition();
    for (const Direction& direction : VOLLEY) {
        const auto arrow =
            EnemyProjectile::Create("BossArrow", "weapons/arrow.png", {1.0 * direction.dx, 1.0 * direction.dy},
                                    ARROW_RADIUS, ARROW_DAMAGE_SHARE * stats->attackDamage);
        // Ends the whole attack, the remaining arrows and the bomb included.
        if (!arrow) {
            return;
        }
        const auto sound =
            std::make_shared<quorl::AudioSource>("assets/music/bow_attack.wav", false, false, 0.1, false);
        quorl::GameObject::AddComponent(arrow, sound);
        // Directions are y-up and positions y-down, hence the minus: the upward arrow starts 90
        // pixels above the collider's height, the downward one 90 below.
        arrow->Transform().position = {world.x + SIDE_ARROW_DISTANCE * direction.dx,
                                       world.y + offsetY - VERTICAL_ARROW_DISTANCE * direction.dy};
        // The negated dy brings the angle into the y-down frame. Right gives 0 + 90 = 90 degrees,
        // up gives -90 + 90 = 0, so the upward arrow shows the picture unturned.
        arrow->Transform().rotation = utils::MathUtils::Degrees(std::atan2(-direction.dy, direction.dx)) + 90.0;
        sound->Play(false);
    }
    if (level >= FIRST_BOMB_FLOOR) {
        const auto bomb = TennisBallBehaviour::CreateBomb("KINGBOMB", "weapons/kingbomb.png");
        if (!bomb) {
            return;
        }
        // Where the upward arrow starts, in the room's frame like the boss itself.
        const quorl::Point at = self->Transform().position;
        bomb->Transform().position = {at.x, at.y + offsetY - VERTICAL_ARROW_DISTANCE};
        levelgen::Enter(bomb, levelgen::Lies::InRoom);
    }
}
