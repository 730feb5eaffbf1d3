/*
 * Checks that a subscription holds at most one handler for its event type, and what becomes of
 * that handler when its scene is popped or the engine has no bus. The tests send Ping values
 * through events::Send and the handlers append to the fixture's list, so the content and order of
 * that list show which handler ran. SetUp pushes a scene for the handlers to belong to.
 */
#include "GameFixture.h"

#include "events/Send.h"
#include "events/Subscription.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Ping {
    int value = 0;
};

class SubscriptionTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PushTestScene();
    }

    // Takes the engine's bus away for as long as it lives.
    class NoBus {
    public:
        // Moving from the unique_ptr leaves the engine's own pointer null, so the bus is really
        // absent until the destructor moves it back.
        NoBus() : kept(std::move(Engine().EventBus())) {}
        ~NoBus() { Engine().EventBus() = std::move(kept); }
        NoBus(const NoBus&) = delete;
        NoBus& operator=(const NoBus&) = delete;

    private:
        std::unique_ptr<quorl::EventBus> kept;
    };

    std::vector<std::string> heard;
};

TEST_F(SubscriptionTest, ListenReplacesTheEarlierHandlerAndStopEndsIt) {
    events::Subscription<Ping> pings;
    EXPECT_FALSE(pings.Listening());
    pings.Listen([this](const Ping& ping) { heard.push_back("first " + std::to_string(ping.value)); });
    events::Send(Ping{1});
    pings.Listen([this](const Ping& ping) { heard.push_back("second " + std::to_string(ping.value)); });
    EXPECT_TRUE(pings.Listening());
    events::Send(Ping{2});
    pings.Stop();
    EXPECT_FALSE(pings.Listening());
    // An id of 0 stands for no subscription.
    EXPECT_EQ(pings.Id(), 0u);
    events::Send(Ping{3});
    pings.Stop(); // stopping twice is harmless
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 2"}));
}

TEST_F(SubscriptionTest, APopTakesTheHandlerAwayAndListenComesBack) {
    events::Subscription<Ping> pings;
    pings.Listen([this](const Ping&) { heard.push_back("ping"); });
    const std::uint32_t first = pings.Id();
    Engine().PopScene();
    EXPECT_FALSE(pings.Listening());
    // The old id outlives the handler, so a nonzero id alone does not prove that anything is
    // listening.
    EXPECT_EQ(pings.Id(), first) << "the subscription is not told";
    pings.Listen([this](const Ping&) { heard.push_back("ping"); });
    events::Send(Ping{});
    EXPECT_EQ(heard.size(), 1u);
    pings.Stop(); // no scene is left whose pop would end it
}

TEST_F(SubscriptionTest, WithoutABusNothingIsSentOrHeardAndNothingBreaks) {
    events::Subscription<Ping> pings;
    {
        const NoBus none;
        pings.Listen([this](const Ping&) { heard.push_back("ping"); });
        EXPECT_FALSE(pings.Listening());
        events::Send(Ping{});
        pings.Stop();
    }
    // The bus is back by now, so this shows that a Listen made without one is not registered
    // later.
    events::Send(Ping{});
    EXPECT_TRUE(heard.empty());
}

} // namespace
