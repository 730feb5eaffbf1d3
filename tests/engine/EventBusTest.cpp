/*
 * Exercises the event bus alone and inside a running engine: registering by event type,
 * dispatching, removing by id or handle, and changing the bus during a dispatch. Handlers write to
 * a journal or a counter, which the tests compare with the expected calls. The mid-dispatch cases
 * share one parameterised test, where the newest handler makes a change and a second dispatch
 * shows what lasted. The engine tests put listening scripts into scenes, so registration follows
 * the activate and deactivate hooks, and check what popping a scene does to the bus.
 */
#include "EngineFixture.h"

#include "quorl/BehaviourScript.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using quorl::EventBus;

// The value matters only where a handler prints it, as in "C7"; elsewhere it is filler.
struct Ping {
    int value;
};
// Laid out like Ping, so only the type tells them apart.
struct Pong {
    int value;
};

using Journal = std::vector<std::string>;

TEST(EventBusTest, HandlersOfOneTypeRunNewestFirstWithTheEvent) {
    EventBus bus;
    Journal journal;
    for (const std::string name : {"A", "B", "C"}) {
        // name is captured by value because the loop variable ends with each pass, before the
        // dispatch runs.
        bus.Register<Ping>(
            [&journal, name](const Ping& ping) { journal.push_back(name + std::to_string(ping.value)); });
    }
    bus.Dispatch(Ping{7});
    EXPECT_EQ(journal, (Journal{"C7", "B7", "A7"}));
}

TEST(EventBusTest, OnlyHandlersOfExactlyTheDispatchedTypeRun) {
    EventBus bus;
    Journal journal;
    bus.Register<Ping>([&](const Ping&) { journal.push_back("ping"); });
    bus.Register<Pong>([&](const Pong&) { journal.push_back("pong"); });
    bus.Dispatch(Pong{1});
    EXPECT_EQ(journal, (Journal{"pong"}));
    bus.Dispatch(Ping{1});
    EXPECT_EQ(journal, (Journal{"pong", "ping"}));
}

TEST(EventBusTest, AnEventNobodyListensToIsDropped) {
    EventBus bus;
    bus.Dispatch(Ping{1}); // no run for the type at all
    // FAIL() returns from the function it stands in, which works here because the lambda returns
    // void.
    const std::uint32_t id = bus.Register<Ping>([](const Ping&) { FAIL() << "removed handler was called"; });
    bus.Unregister(id);
    bus.Dispatch(Ping{2}); // the type's run was emptied
}

TEST(EventBusTest, IdsStartAtOneAndAreNeverReused) {
    EventBus bus;
    const auto noop = [](const Ping&) {};
    EXPECT_EQ(bus.Register<Ping>(noop), 1u);
    EXPECT_EQ(bus.Register<Pong>([](const Pong&) {}), 2u);
    // Id 2 is free from here on, yet the next registration gets 3, and the count also goes on
    // after UnregisterAll. An old id kept by mistake can therefore never remove somebody else's
    // handler.
    bus.Unregister(2);
    EXPECT_EQ(bus.Register<Ping>(noop), 3u);
    bus.UnregisterAll();
    EXPECT_EQ(bus.Register<Ping>(noop), 4u);
}

TEST(EventBusTest, UnregisteringNothingChangesNothing) {
    EventBus bus;
    int calls = 0;
    const std::uint32_t id = bus.Register<Ping>([&](const Ping&) { ++calls; });
    // The handlers add 1 and 10, so the total tells which ran: 1 means only the first, 11 would
    // mean both.
    const std::uint32_t other = bus.Register<Ping>([&](const Ping&) { calls += 10; });
    // Ids start at 1, so 0 names nothing, and other + 100 has not been handed out yet.
    bus.Unregister(0);
    bus.Unregister(other + 100);
    bus.Unregister(other);
    bus.Unregister(other); // already removed
    bus.Dispatch(Ping{0});
    EXPECT_EQ(calls, 1);
    bus.Unregister(id);
    bus.Dispatch(Ping{0});
    EXPECT_EQ(calls, 1);
}

TEST(EventBusTest, UnregisterAllSilencesEveryRegistration) {
    EventBus bus;
    int calls = 0;
    bus.Register<Ping>([&](const Ping&) { ++calls; });
    bus.Register<Pong>([&](const Pong&) { ++calls; });
    bus.UnregisterAll();
    bus.Dispatch(Ping{0});
    bus.Dispatch(Pong{0});
    EXPECT_EQ(calls, 0);
}

TEST(EventBusTest, IsRegisteredFollowsEachIdUntilItIsRemoved) {
    EventBus bus;
    EXPECT_FALSE(bus.IsRegistered(0));
    const std::uint32_t kept = bus.Register<Ping>([](const Ping&) {});
    const std::uint32_t dropped = bus.Register<Pong>([](const Pong&) {});
    EXPECT_TRUE(bus.IsRegistered(kept));
    EXPECT_TRUE(bus.IsRegistered(dropped));
    // This is the id the next registration would get; it counts as unregistered until then.
    EXPECT_FALSE(bus.IsRegistered(dropped + 1));
    bus.Unregister(dropped);
    EXPECT_TRUE(bus.IsRegistered(kept));
    EXPECT_FALSE(bus.IsRegistered(dropped));
    bus.UnregisterAll();
    EXPECT_FALSE(bus.IsRegistered(kept));
}

TEST(EventBusTest, RemoveHandlerReportsWhetherItRemovedOne) {
    EventBus bus;
    int calls = 0;
    EXPECT_FALSE(bus.RemoveHandler(quorl::HandlerRegistration{}));
    // A handler stored this way has a handle instead of an id and outlives UnregisterAll, so
    // whoever holds the handle has to remove it.
    const quorl::HandlerRegistration handle = bus.RegisterHandler<Ping>([&](const Ping&) { ++calls; });
    bus.UnregisterAll(); // handlers stored without an id are not registrations
    bus.Dispatch(Ping{0});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bus.RemoveHandler(handle));
    // Removal does not alter the caller's handle, so the bus itself must recognise that it is
    // spent.
    EXPECT_FALSE(bus.RemoveHandler(handle));
    bus.Dispatch(Ping{0});
    EXPECT_EQ(calls, 1);
}

TEST(EventBusTest, AStaleHandleNeverNamesALaterHandler) {
    EventBus bus;
    int calls = 0;
    const quorl::HandlerRegistration stale = bus.RegisterHandler<Ping>([](const Ping&) {});
    ASSERT_TRUE(bus.RemoveHandler(stale));
    bus.RegisterHandler<Ping>([&](const Ping&) { ++calls; }); // may well reuse the freed memory
    // If handles were matched by address alone, the old one could hit the new handler in the same
    // memory and remove it.
    EXPECT_FALSE(bus.RemoveHandler(stale));
    bus.Dispatch(Ping{0});
    EXPECT_EQ(calls, 1);
}

// The newest of three handlers A, B, C changes the bus while the dispatch runs.
struct MidDispatchCase {
    std::string name;
    // Runs once, inside C's first call. ids holds A, B and C in that order, so ids[2] is the
    // handler that is running.
    std::function<void(EventBus&, Journal&, const std::vector<std::uint32_t>& ids)> change;
    // Expected entries of the dispatch in which the change happens, those of a nested dispatch
    // included.
    Journal during;
    // Expected entries of a second dispatch, after the change has settled.
    Journal next;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const MidDispatchCase& c, std::ostream* out) { *out << c.name; }

class EventBusMidDispatchTest : public ::testing::TestWithParam<MidDispatchCase> {};

TEST_P(EventBusMidDispatchTest, TheRunningDispatchSeesOnlyWhatIsStillRegistered) {
    const MidDispatchCase& param = GetParam();
    EventBus bus;
    Journal journal;
    std::vector<std::uint32_t> ids;
    // Limits the change to one run. C is called again by the second dispatch and by a nested one,
    // which would otherwise recurse without end.
    bool changed = false;
    ids.push_back(bus.Register<Ping>([&](const Ping&) { journal.push_back("A"); }));
    ids.push_back(bus.Register<Ping>([&](const Ping&) { journal.push_back("B"); }));
    // The lambda refers to ids before C's own id is in it; that works because the id is added when
    // Register returns, ahead of the first dispatch.
    ids.push_back(bus.Register<Ping>([&](const Ping&) {
        journal.push_back("C");
        if (!changed) {
            changed = true;
            param.change(bus, journal, ids);
        }
    }));
    bus.Dispatch(Ping{0});
    EXPECT_EQ(journal, param.during);
    journal.clear();
    bus.Dispatch(Ping{0});
    EXPECT_EQ(journal, param.next);
}

// A removed handler whose turn has not come is skipped: without B the running dispatch gives C, A.
// In DispatchesAgain, C starts a nested dispatch that runs C, B, A to the end, and then the outer
// one goes on with B, A, which makes C, C, B, A, B, A.
INSTANTIATE_TEST_SUITE_P(
    Changes, EventBusMidDispatchTest,
    ::testing::Values(
        MidDispatchCase{"Nothing", [](EventBus&, Journal&, const std::vector<std::uint32_t>&) {},
                        {"C", "B", "A"}, {"C", "B", "A"}},
        MidDispatchCase{"UnregistersItself",
                        [](EventBus& bus, Journal&, const std::vector<std::uint32_t>& ids) { bus.Unregister(ids[2]); },
                        {"C", "B", "A"}, {"B", "A"}},
        MidDispatchCase{"UnregistersTheNext",
                        [](EventBus& bus, Journal&, const std::vector<std::uint32_t>& ids) { bus.Unregister(ids[1]); },
                        {"C", "A"}, {"C", "A"}},
        MidDispatchCase{"UnregistersTheLast",
                        [](EventBus& bus, Journal&, const std::vector<std::uint32_t>& ids) { bus.Unregister(ids[0]); },
                        {"C", "B"}, {"C", "B"}},
        MidDispatchCase{"UnregistersAll",
                        [](EventBus& bus, Journal&, const std::vector<std::uint32_t>&) { bus.UnregisterAll(); },
                        {"C"}, {}},
        MidDispatchCase{"RegistersAnother",
                        [](EventBus& bus, Journal& journal, const std::vector<std::uint32_t>&) {
                            // D is now the newest handler, but the dispatch under way does not
                            // pick it up, so it first shows in the second journal, at the front.
                            bus.Register<Ping>([&journal](const Ping&) { journal.push_back("D"); });
                        },
                        {"C", "B", "A"}, {"D", "C", "B", "A"}},
        MidDispatchCase{"DispatchesAgain",
                        [](EventBus& bus, Journal&, const std::vector<std::uint32_t>&) { bus.Dispatch(Ping{1}); },
                        {"C", "C", "B", "A", "B", "A"}, {"C", "B", "A"}}),
    [](const ::testing::TestParamInfo<MidDispatchCase>& info) { return info.param.name; });

TEST(EventBusTest, AHandlerThatRemovesItselfStaysAliveUntilItReturns) {
    EventBus bus;
    auto state = std::make_shared<std::string>("captured");
    const std::weak_ptr<std::string> watch = state;
    std::uint32_t id = 0;
    std::string seenAfterRemoval;
    // state moves into the handler, which becomes its only owner, so watch tells when the handler
    // is destroyed. id is captured by reference because its value is known only after Register
    // returns.
    id = bus.Register<Ping>([&bus, &id, &seenAfterRemoval, state = std::move(state)](const Ping&) {
        bus.Unregister(id);
        seenAfterRemoval = *state; // the capture must still be there
    });
    bus.Dispatch(Ping{0});
    EXPECT_EQ(seenAfterRemoval, "captured");
    EXPECT_TRUE(watch.expired()); // and is released once the dispatch lets go
}

// A script that registers in its activate hook and unregisters in its deactivate hook, as the game's do.
class ListeningScript : public quorl::BehaviourScript {
public:
    // The journal is held by reference and must outlive the script. The reaction may be left out;
    // an empty std::function tests as false.
    ListeningScript(Journal& journal, std::string name, std::function<void()> reaction = {})
        : journal(journal), name(std::move(name)), reaction(std::move(reaction)) {}
    void OnActivate() override {
        // The handler captures this, so the registration has to end before the script does;
        // OnDeactivate takes care of that.
        id = quorl::Engine::Instance().EventBus()->Register<Ping>([this](const Ping&) {
            journal.push_back(name);
            if (reaction) {
                // This comes last in the handler, because the reaction may pop the scene that
                // holds this script.
                reaction();
            }
        });
    }
    void OnDeactivate() override {
        // Popping a scene also clears the bus, so the id may already be unknown here, and then
        // this call changes nothing.
        quorl::Engine::Instance().EventBus()->Unregister(id);
        id = 0;
    }

private:
    Journal& journal;
    std::string name;
    std::function<void()> reaction;
    std::uint32_t id = 0;
};

class ListeningScene : public quorl::Scene {
public:
    explicit ListeningScene(std::vector<std::shared_ptr<quorl::Component>> scripts) : scripts(std::move(scripts)) {}
    // The scripts arrive ready-made through the constructor and are attached to one global object
    // only when the engine calls this hook.
    void OnCreate() override {
        quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>("listener", "Untagged", 0, scripts);
    }

private:
    std::vector<std::shared_ptr<quorl::Component>> scripts;
};

// Sends one event from its first update, as gameplay scripts do.
class SendingScript : public quorl::BehaviourScript {
public:
    void OnUpdate() override {
        if (!sent) {
            // The flag is set before the dispatch, since a handler may pop this script's scene
            // while it runs.
            sent = true;
            quorl::Engine::Instance().EventBus()->Dispatch(Ping{0});
        }
    }

private:
    bool sent = false;
};

class EventBusEngineTest : public testsupport::EngineFixture {};

TEST_F(EventBusEngineTest, AHandlerThatPopsItsSceneEndsTheDispatchSafely) {
    Journal journal;
    const auto below = std::make_shared<ListeningScene>(
        std::vector<std::shared_ptr<quorl::Component>>{std::make_shared<ListeningScript>(journal, "below")});
    Engine().PushScene(below);
    // popper comes after "older on top" and so registers later, which makes it the first to run.
    // SendingScript starts the dispatch from its update.
    auto top = std::make_shared<ListeningScene>(std::vector<std::shared_ptr<quorl::Component>>{
        std::make_shared<ListeningScript>(journal, "older on top"),
        std::make_shared<ListeningScript>(journal, "popper", [] { quorl::Engine::Instance().PopScene(); }),
        std::make_shared<SendingScript>()});
    Engine().PushScene(top);
    const std::weak_ptr<quorl::Scene> popped = top;
    top.reset(); // from now on only the stack and the frame's script update hold it

    // One frame covers the whole chain: the update sends the event, popper pops the scene, and the
    // last holder lets go of it before Frame returns.
    Frame();
    // The pop cleared the bus, so the older handler on top was skipped; the revealed scene
    // registered again during the pop but hears only later events.
    EXPECT_EQ(journal, (Journal{"popper"}));
    EXPECT_EQ(Engine().PeekScene(), below);
    EXPECT_TRUE(popped.expired());
    journal.clear();
    Engine().EventBus()->Dispatch(Ping{0});
    EXPECT_EQ(journal, (Journal{"below"}));
}

TEST_F(EventBusEngineTest, APopRemovesEveryRegistrationAndTheIdsGoOn) {
    Engine().PushScene(std::make_shared<quorl::Scene>());
    int calls = 0;
    const std::uint32_t before = Engine().EventBus()->Register<Ping>([&](const Ping&) { ++calls; });
    Engine().PopScene();
    Engine().EventBus()->Dispatch(Ping{0});
    EXPECT_EQ(calls, 0);
    const std::uint32_t after = Engine().EventBus()->Register<Ping>([](const Ping&) {});
    // The pop emptied the bus but did not restart its numbering.
    EXPECT_EQ(after, before + 1);
    Engine().EventBus()->Unregister(after);
}

} // namespace
