/*
 * Checks the weapon factory against the game's own weapon table. Each case asks for a weapon by
 * name, then compares its class, object settings and components with the table row that the case
 * names, so stats, sprite and sound follow the table while volumes and classes are spelled out
 * here. A second test checks that two weapons of one name share no stats.
 */
#include "CombatFixture.h"

#include "levelgen/DataTables.h"
#include "ui/Theme.h"
#include "weapons/Bow.h"
#include "weapons/MagicStaff.h"
#include "weapons/MeleeWeapon.h"

#include "quorl/AudioSource.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

using WeaponFactoryTest = testsupport::CombatFixture;

struct FactoryCase {
    std::string asked;
    std::string row; // the table row the weapon is made from
    // A reference because std::type_info cannot be copied; the objects typeid yields live until
    // the program ends.
    const std::type_info& kind;
    double volume;
    bool logsFallback;
};

// Finds a row by exact name and returns a reference into the table itself. A name without a row
// throws, so a mistyped case fails its test instead of comparing against a wrong row.
const levelgen::WeaponStats& Row(const std::string& name) {
    for (const auto& row : levelgen::weaponOptions) {
        if (row.name == name) {
            return row;
        }
    }
    throw std::invalid_argument(name);
}

TEST_F(WeaponFactoryTest, EveryNameGivesItsClassRowAndVolume) {
    const FactoryCase cases[] = {
        {"Rusty knife", "Rusty knife", typeid(weapons::MeleeWeapon), 0.08, false},
        {"Sword", "Sword", typeid(weapons::MeleeWeapon), 0.08, false},
        {"Morning star", "Morning star", typeid(weapons::MeleeWeapon), 0.08, false},
        {"Katana", "Katana", typeid(weapons::MeleeWeapon), 0.08, false},
        {"Magic staff", "Magic staff", typeid(weapons::MagicStaff), 0.05, false},
        {"Bow", "Bow", typeid(weapons::Bow), 0.1, false},
        // Case matters: an unknown name is the first row's weapon, and always a melee one.
        {"bow", "Rusty knife", typeid(weapons::MeleeWeapon), 0.08, true},
        {"", "Rusty knife", typeid(weapons::MeleeWeapon), 0.08, true},
    };
    // The scene starts empty, so the check below that it still is shows that creating a weapon
    // does not put it there.
    PushTestScene();
    for (const auto& c : cases) {
        SCOPED_TRACE("asked for \"" + c.asked + "\"");
        // Made anew for each case and before the factory call, so that a fallback message counts
        // only for the name that caused it.
        testsupport::LogCapture log;
        const auto weapon = weapons::CreateWeapon(c.asked);
        ASSERT_TRUE(weapon);
        // Compares the exact dynamic type: a class derived from the expected one would fail too.
        EXPECT_EQ(typeid(*weapon), c.kind);
        EXPECT_EQ(log.Count("Could not create weapon on factory " + c.asked), c.logsFallback ? 1 : 0);
        EXPECT_EQ(log.Count("DEBUG"), c.logsFallback ? 1 : 0);

        const auto& row = Row(c.row);
        EXPECT_EQ(weapon->Name(), row.name);
        EXPECT_EQ(weapon->Tag(), "Weapon");
        EXPECT_EQ(weapon->Layer(), 3);
        EXPECT_TRUE(weapon->Parent().expired());
        EXPECT_TRUE(Engine().PeekScene()->Contents().empty());

        const auto components = weapon->GetComponents<quorl::Component>();
        // Stops the test on a wrong count, since the indexing below relies on three components in
        // the order sprite, stats, sound.
        ASSERT_EQ(components.size(), 3u);
        const auto sprite = std::dynamic_pointer_cast<quorl::Sprite>(components[0]);
        const auto stats = std::dynamic_pointer_cast<WeaponStatsComponent>(components[1]);
        const auto sound = std::dynamic_pointer_cast<quorl::AudioSource>(components[2]);
        ASSERT_TRUE(sprite && stats && sound);
        EXPECT_EQ(sprite->Texture(), ui::theme::ThemedSprite(row.sprite));
        EXPECT_FALSE(sprite->FlipX());
        EXPECT_FALSE(sprite->FlipY());
        EXPECT_EQ(sprite->SortingLayer(), 0);
        EXPECT_EQ(sprite->OrderInLayer(), 100);
        EXPECT_EQ(stats->damage, row.damage);
        EXPECT_EQ(stats->range, row.range);
        EXPECT_EQ(stats->attackSpeed, row.attackSpeed);
        EXPECT_EQ(sound->AudioClip(), row.sound);
        EXPECT_DOUBLE_EQ(sound->Volume(), c.volume);
        EXPECT_FALSE(sound->PlayOnAwake());
        EXPECT_FALSE(sound->Loop());
        EXPECT_FALSE(sound->Music());
    }
}

TEST_F(WeaponFactoryTest, EachCallMakesAWeaponOfItsOwn) {
    const auto first = weapons::CreateWeapon("Sword");
    const auto second = weapons::CreateWeapon("Sword");
    EXPECT_NE(first, second);
    // If both weapons shared one stats component, the second would now read 99 instead of its
    // table damage.
    first->GetComponent<WeaponStatsComponent>()->damage = 99.0;
    EXPECT_EQ(second->GetComponent<WeaponStatsComponent>()->damage, Row("Sword").damage);
}

} // namespace
