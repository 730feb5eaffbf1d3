#pragma once

#include "potions/Potion.h"
#include "potions/PotionType.h"

#include <memory>

namespace potions {

// Knows how strong each kind of potion is.
class PotionFactory {
public:
    // Null for a value outside the four kinds.
    std::shared_ptr<Potion> CreatePotion(PotionType type);
};

} // namespace potions
