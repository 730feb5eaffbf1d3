#include "potions/PotionFactory.h"

#include "potions/AttackDamagePotion.h"
#include "potions/AttackSpeedPotion.h"
#include "potions/HealthPotion.h"
#include "potions/SpeedPotion.h"

namespace potions {
namespace {

constexpr int HEALTH_AMOUNT = 3;
constexpr double SPEED_AMOUNT = 0.3;
constexpr double ATTACK_DAMAGE_AMOUNT = 0.25;
constexpr double ATTACK_SPEED_AMOUNT = 0.25;

} // namespace

// A member rather than a static so that the room populator can hold its own factory.
std::shared_ptr<Potion> PotionFactory::CreatePotion(PotionType type) {
    switch (type) {
    case PotionType::Health:
        return std::make_shared<HealthPotion>(HEALTH_AMOUNT);
    case PotionType::Speed:
        return std::make_shared<SpeedPotion>(SPEED_AMOUNT);
    case PotionType::AttackDamage:
        return std::make_shared<AttackDamagePotion>(ATTACK_DAMAGE_AMOUNT);
    case PotionType::AttackSpeed:
        return std::make_shared<AttackSpeedPotion>(ATTACK_SPEED_AMOUNT);
    }
    return nullptr;
}

} // namespace potions
