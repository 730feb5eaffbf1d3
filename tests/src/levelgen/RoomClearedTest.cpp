#include "EngineFixture.h"
#include "EventBus.h"
#include "events/Events.h"
#include "levelgen/Room.h"

#include <gtest/gtest.h>

#include <cstdint>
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

    room->IsCleared(true);
    EXPECT_EQ(clearedEvents, 2);

    room->IsCleared(false);
    EXPECT_FALSE(room->cleared);
    EXPECT_EQ(clearedEvents, 2);
}

TEST_F(RoomClearedTest, HandlersHaveRunWhenTheCallReturns) {
    auto room = std::make_shared<levelgen::Room>(levelgen::Room{0, 0, levelgen::RoomType::Normal, false, false});
    bool clearedSeenByHandler = false;
    const std::uint32_t second = Engine().EventBus()->Register<events::RoomClearedEvent>(
        [&](const events::RoomClearedEvent&) { clearedSeenByHandler = room->cleared; });
    room->IsCleared(true);
    EXPECT_TRUE(clearedSeenByHandler);
    EXPECT_EQ(clearedEvents, 1);
    Engine().EventBus()->Unregister(second);
}

} // namespace
