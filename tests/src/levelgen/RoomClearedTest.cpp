/*
 * Checks that setting a room's cleared state through IsCleared stores the flag and sends
 * RoomClearedEvent on the engine's bus. The fixture registers a handler that counts events, and
 * the tests compare that count with the flag after each call. The last test uses no fixture, since
 * it needs an engine without a bus.
 */
#include "EngineFixture.h"

#include "events/Events.h"
#include "levelgen/Room.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class RoomClearedTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        id = Engine().EventBus()->Register<events::RoomClearedEvent>(
            [this](const events::RoomClearedEvent&) { ++clearedEvents; });
    }
    void TearDown() override {
        // The handler captures the fixture, so it is removed before the fixture goes away and
        // while the engine is still set up to hand out its bus.
        Engine().EventBus()->Unregister(id);
        EngineFixture::TearDown();
    }

    std::uint32_t id = 0;
    int clearedEvents = 0;
};

TEST_F(RoomClearedTest, ClearingSendsTheEventEveryTimeAndUnclearingNever) {
    auto room = std::make_shared<levelgen::Room>(levelgen::Room{3, 1, levelgen::RoomType::Normal, false, false});

    room->IsCleared(true);
    EXPECT_TRUE(room->cleared);
    EXPECT_EQ(clearedEvents, 1);

    // The room is already cleared here, yet the event is sent again: it follows the call and not a
    // change of the flag.
    room->IsCleared(true);
    EXPECT_EQ(clearedEvents, 2);

    room->IsCleared(false);
    EXPECT_FALSE(room->cleared);
    EXPECT_EQ(clearedEvents, 2);
}

TEST_F(RoomClearedTest, HandlersHaveRunWhenTheCallReturns) {
    auto room = std::make_shared<levelgen::Room>(levelgen::Room{0, 0, levelgen::RoomType::Normal, false, false});
    bool clearedSeenByHandler = false;
    // The flag is read inside the handler, which shows that it is stored before the event goes
    // out. The handler refers to locals, so it must be unregistered before the test ends.
    const std::uint32_t second = Engine().EventBus()->Register<events::RoomClearedEvent>(
        [&](const events::RoomClearedEvent&) { clearedSeenByHandler = room->cleared; });
    room->IsCleared(true);
    EXPECT_TRUE(clearedSeenByHandler);
    EXPECT_EQ(clearedEvents, 1);
    Engine().EventBus()->Unregister(second);
}

// Clears and unclears a room while the engine has no event bus; whether only the flag changed.
bool ClearingStoresOnlyTheFlag() {
    levelgen::Room room{1, 2, levelgen::RoomType::Normal, false, false};
    room.IsCleared(true);
    const bool cleared = room.cleared;
    room.IsCleared(false);
    quorl::Engine& engine = quorl::Engine::Instance();
    return cleared && !room.cleared && !engine.Initialised() && !engine.EventBus();
}

TEST(RoomClearedBeforeInit, ClearingWithoutAnEventBusOnlyStoresTheFlag) {
    // A fresh process, so that the engine is surely not initialised and has no event bus.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The function runs in the child process only, and its result comes back as the exit code, 0
    // for success.
    EXPECT_EXIT(std::exit(ClearingStoresOnlyTheFlag() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace
