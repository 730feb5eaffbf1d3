/*
 * Applies each kind of potion to a game object and follows the effect along three paths: the
 * changed stat, the event on the bus and the line in the log. The fixture subscribes to the four
 * stat events and notes, for each one heard, its value and how many debug lines had been logged by
 * then, which proves that the event is sent before the log line. A table of kinds holds the
 * expected texts, and the tests for success and for a target without stats both walk through it.
 */
#include "GameFixture.h"
#include "GlobalLocale.h"
#include "LogCapture.h"

#include "events/Events.h"
#include "potions/AttackDamagePotion.h"
#include "potions/AttackSpeedPotion.h"
#include "potions/HealthPotion.h"
#include "potions/PotionFactory.h"
#include "potions/SpeedPotion.h"
#include "scripts/CharacterStatsComponent.h"

#include "quorl/EventBus.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using potions::PotionType;

class PotionTest : public testsupport::GameFixture {
protected:
    // The base class goes first because the engine and its event bus are needed here. The handlers
    // capture this, so their ids are kept to remove them before the fixture goes away.
    void SetUp() override {
        GameFixture::SetUp();
        auto& bus = *Engine().EventBus();
        ids = {bus.Register<events::HpStatChangedEvent>([this](const auto& e) { Heard("hp", e.value); }),
               bus.Register<events::MovementSpeedStatChangedEvent>([this](const auto& e) { Heard("speed", e.value); }),
               bus.Register<events::AttackDamageStatChangedEvent>([this](const auto& e) { Heard("damage", e.value); }),
               bus.Register<events::AttackSpeedChangedEvent>([this](const auto& e) { Heard("rate", e.value); })};
    }
    // The reverse order of SetUp: the handlers leave the bus while the base class still keeps the
    // engine up.
    void TearDown() override {
        for (const std::uint32_t id : ids) {
            Engine().EventBus()->Unregister(id);
        }
        GameFixture::TearDown();
    }

    // Only the log lines written before the event count: the HUD must have its value first.
    void Heard(const std::string& kind, double value) {
        // std::to_string writes six decimals, so a speed of 1.3 is heard as "speed=1.300000". The
        // expected events in the table are spelled that way.
        heard.push_back(kind + "=" + std::to_string(value));
        // Without a capture the entry is -1, which cannot be mistaken for an event that came
        // before any debug line, recorded as 0.
        linesBeforeEvent.push_back(log ? log->Count("DEBUG") : -1);
    }

    // Starts with hp 5 and the other three stats at 1, and the expected texts in the table are
    // worked out from these numbers. Without stats the object gets an empty component list.
    static std::shared_ptr<quorl::GameObject> Tamblo(bool withStats = true) {
        return Spawn("Tamblo", "Player", {0, 0},
                     withStats
                         ? std::vector<std::shared_ptr<quorl::Component>>{std::make_shared<CharacterStatsComponent>(
                               5.0, 1.0, 1.0, 1.0, false)}
                         : std::vector<std::shared_ptr<quorl::Component>>{});
    }

    std::vector<std::uint32_t> ids;
    std::vector<std::string> heard;
    std::vector<int> linesBeforeEvent;
    // Not owned. It points to a capture local to a test and must be set back to null before that
    // capture is destroyed, or a later event would read a dead object.
    testsupport::LogCapture* log = nullptr;
};

TEST_F(PotionTest, TheFactoryMakesEachKindWithItsAmountAndNothingForOtherValues) {
    potions::PotionFactory factory;
    const auto health = std::dynamic_pointer_cast<potions::HealthPotion>(factory.CreatePotion(PotionType::Health));
    const auto speed = std::dynamic_pointer_cast<potions::SpeedPotion>(factory.CreatePotion(PotionType::Speed));
    const auto damage =
        std::dynamic_pointer_cast<potions::AttackDamagePotion>(factory.CreatePotion(PotionType::AttackDamage));
    const auto rate =
        std::dynamic_pointer_cast<potions::AttackSpeedPotion>(factory.CreatePotion(PotionType::AttackSpeed));
    // The casts give null for a potion of another class, so this checks the kind of each one
    // before its amount is read.
    ASSERT_TRUE(health && speed && damage && rate);
    EXPECT_EQ(health->amount, 3);
    EXPECT_DOUBLE_EQ(speed->amount, 0.3);
    EXPECT_DOUBLE_EQ(damage->amount, 0.25);
    EXPECT_DOUBLE_EQ(rate->amount, 0.25);
    // 4 and -1 lie just outside the known kinds, and the factory answers with a null pointer that
    // a caller has to expect.
    EXPECT_EQ(factory.CreatePotion(static_cast<PotionType>(4)), nullptr);
    EXPECT_EQ(factory.CreatePotion(static_cast<PotionType>(-1)), nullptr);
}

struct Kind {
    PotionType type;
    double CharacterStatsComponent::*field;
    std::string event;
    std::string message;
    std::string noun;
};

// The numbers follow from the starting stats plus one potion: 5 + 3 = 8 hp, 1 + 0.3 = 1.3 speed
// and 1 + 0.25 = 1.25 for both attack stats. The nouns are compared letter by letter with the
// warning, article included.
const std::vector<Kind> KINDS{
    {PotionType::Health, &CharacterStatsComponent::hp, "hp=8.000000", "Healing: Tamblo from: 5 HP to 8 HP",
     "a health potion"},
    {PotionType::Speed, &CharacterStatsComponent::movementSpeed, "speed=1.300000", "Speeding up: Tamblo from: 1 to 1.3",
     "a speed potion"},
    {PotionType::AttackDamage, &CharacterStatsComponent::attackDamage, "damage=1.250000",
     "Increasing attack damage for: Tamblo from: 1 to 1.25", "a attack damage potion"},
    {PotionType::AttackSpeed, &CharacterStatsComponent::attackSpeed, "rate=1.250000",
     "Increasing attack speed for: Tamblo from: 1 to 1.25", "a attack speed potion"},
};

TEST_F(PotionTest, EachKindRaisesItsFieldSendsItsEventFirstAndLogsTheChange) {
    PushTestScene();
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.message);
        heard.clear();
        linesBeforeEvent.clear();
        // A new target for every kind, so no raise carries over into the numbers of the next one.
        const auto tamblo = Tamblo();
        const auto stats = tamblo->GetComponent<CharacterStatsComponent>();
        // Picks a stat that the potion must leave alone: movement speed for the health potion, hp
        // for the other three.
        const double untouched = kind.field == &CharacterStatsComponent::hp ? stats->movementSpeed : stats->hp;
        testsupport::LogCapture capture;
        log = &capture;
        potions::PotionFactory().CreatePotion(kind.type)->ApplyTo(tamblo);
        log = nullptr;
        EXPECT_EQ(heard, std::vector<std::string>{kind.event});
        // One entry of 0 says that exactly one event came and that no debug line had been written
        // when it did.
        EXPECT_EQ(linesBeforeEvent, std::vector<int>{0});
        EXPECT_EQ(capture.Count("DEBUG"), 1);
        EXPECT_EQ(capture.Count(kind.message), 1) << capture.All();
        EXPECT_EQ(kind.field == &CharacterStatsComponent::hp ? stats->movementSpeed : stats->hp, untouched);
    }
}

TEST_F(PotionTest, RepeatedPotionsRaiseAStatWithoutLimit) {
    PushTestScene();
    const auto tamblo = Tamblo();
    const auto stats = tamblo->GetComponent<CharacterStatsComponent>();
    potions::PotionFactory factory;
    testsupport::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        factory.CreatePotion(PotionType::Health)->ApplyTo(tamblo);
    }
    factory.CreatePotion(PotionType::Speed)->ApplyTo(tamblo);
    factory.CreatePotion(PotionType::Speed)->ApplyTo(tamblo);
    // Three health potions give 5 + 3 * 3 = 14 and two speed potions 1 + 2 * 0.3 = 1.6. The
    // comparison allows for the tiny error of adding 0.3 in binary. The log lines below belong to
    // the last potion of each kind, which starts from the values already raised.
    EXPECT_DOUBLE_EQ(stats->hp, 14.0);
    EXPECT_DOUBLE_EQ(stats->movementSpeed, 1.6);
    EXPECT_EQ(capture.Count("Healing: Tamblo from: 11 HP to 14 HP"), 1);
    EXPECT_EQ(capture.Count("Speeding up: Tamblo from: 1.3 to 1.6"), 1);
}

TEST_F(PotionTest, TheLogWritesNumbersWithAPointWhateverTheGlobalLocale) {
    PushTestScene();
    const auto tamblo = Tamblo();
    // Four digits let a thousands separator show up in the log, and the speed of 1.3 does the same
    // for the decimal sign.
    tamblo->GetComponent<CharacterStatsComponent>()->hp = 1000.0;
    potions::PotionFactory factory;
    testsupport::LogCapture capture;
    {
        const testsupport::GlobalLocale comma(testsupport::GlobalLocale::Comma());
        factory.CreatePotion(PotionType::Health)->ApplyTo(tamblo);
        factory.CreatePotion(PotionType::Speed)->ApplyTo(tamblo);
    }
    EXPECT_EQ(capture.Count("Healing: Tamblo from: 1000 HP to 1003 HP"), 1) << capture.All();
    EXPECT_EQ(capture.Count("Speeding up: Tamblo from: 1 to 1.3"), 1) << capture.All();
}

TEST_F(PotionTest, ATargetWithoutStatsIsWarnedAboutAndNothingIsSent) {
    PushTestScene();
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.noun);
        heard.clear();
        testsupport::LogCapture capture;
        potions::PotionFactory().CreatePotion(kind.type)->ApplyTo(Tamblo(false));
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(capture.Count("DEBUG"), 0);
        EXPECT_EQ(capture.Count("WARN"), 1);
        // The warning ends with an empty line, so both line breaks are part of the text searched
        // for in the captured output.
        const std::string warning =
            "GameObject: Tamblo picked up " + kind.noun + " but does not have a CharacterStatsComponent\n\n";
        EXPECT_NE(capture.Out().find(warning), std::string::npos) << capture.Out();
    }
}

} // namespace
