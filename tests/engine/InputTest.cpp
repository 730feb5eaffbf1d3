/*
 * Checks how queued window events turn into key and mouse state, listener calls and button clicks.
 * A typical test queues events, runs an update of its handler and compares the state, or a journal
 * that listeners and clicks write to, so the order of calls is tested too. Later tests step whole
 * engine frames and read the engine's own handler through the quorl::Input functions. Key state
 * lasts from one update to the next, so a test must queue a release before another press of the
 * same key is new to listeners.
 */
#include "EngineFixture.h"
#include "InputEvents.h"
#include "LogCapture.h"
#include "Recorders.h"

#include "quorl/BehaviourScript.h"
#include "quorl/Button.h"
#include "quorl/GameObject.h"
#include "quorl/IKeyListener.h"
#include "quorl/IMouseListener.h"
#include "quorl/Input.h"
#include "quorl/InputHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using quorl::GameObject;
using quorl::Input::InputHandler;
using quorl::Input::KeyCode;
using quorl::Input::MouseButton;
using namespace testsupport;

// A handler of its own per test (so no key stays held across tests), fed through the window
// system's event queue like the engine's.
class InputTest : public EngineFixture {
protected:
    // Events left in the queue by an earlier test would be read by the first update here, so they
    // are dropped first. The mouse position then comes from the member below: a test moves the
    // mouse by assigning to it.
    void SetUp() override {
        EngineFixture::SetUp();
        DropPendingEvents();
        handler.SampleMouseWith([this] { return mouse; });
    }
    // The queue is shared by the whole process, so whatever a test did not read is thrown away
    // before the next one starts.
    void TearDown() override {
        DropPendingEvents();
        EngineFixture::TearDown();
    }

    InputHandler handler;
    quorl::Point mouse{0.0, 0.0};
    // Listeners and button clicks all write here, which makes their order relative to one another
    // visible.
    Journal journal;
};

// One frame's events and what the key or button reads afterwards.
struct FrameStep {
    // Runs before the update, so everything it queues belongs to one frame.
    std::function<void()> events;
    bool held;
    bool down;
    bool up;
    int pressedCalls; // listener calls so far
    int releasedCalls;
};

struct KeyStateCase {
    std::string name;
    std::vector<FrameStep> frames;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages, where it would otherwise dump the bytes of the struct. The other case types below have
// one for the same reason.
void PrintTo(const KeyStateCase& c, std::ostream* out) { *out << c.name; }

class KeyStateTest : public InputTest, public ::testing::WithParamInterface<KeyStateCase> {};

// State is read for W alone, but the listener is told of every key. That is why the case with
// another key expects calls while W reads as untouched.
TEST_P(KeyStateTest, StatesAndNotificationsFollowTheFrames) {
    int pressed = 0;
    int released = 0;
    // The counts live outside the listener and are running totals, so a row repeats the earlier
    // number when its frame should bring no call.
    struct Counter : quorl::IKeyListener {
        Counter(int& pressed, int& released) : pressed(pressed), released(released) {}
        void OnKeyPressed() override { ++pressed; }
        void OnKeyReleased() override { ++released; }
        int& pressed;
        int& released;
    } counter(pressed, released);
    handler.RegisterKeyListener(counter);
    int frame = 0;
    for (const FrameStep& step : GetParam().frames) {
        step.events();
        handler.Update();
        EXPECT_EQ(handler.GetKey(KeyCode::W), step.held) << "frame " << frame;
        EXPECT_EQ(handler.GetKeyDown(KeyCode::W), step.down) << "frame " << frame;
        EXPECT_EQ(handler.GetKeyUp(KeyCode::W), step.up) << "frame " << frame;
        EXPECT_EQ(pressed, step.pressedCalls) << "frame " << frame;
        EXPECT_EQ(released, step.releasedCalls) << "frame " << frame;
        ++frame;
    }
}

const auto nothing = [] {};
const auto pressW = [] { PressKey(KeyCode::W); };
const auto repeatW = [] { RepeatKey(KeyCode::W); };
const auto releaseW = [] { ReleaseKey(KeyCode::W); };

// An auto-repeat of a held key sets the down state again but does not call listeners: the press
// count stays at 1 through both repeat frames. A repeat for a key that was not held counts as a
// press, and a release without a press is still told. A press and release in one frame leave the
// key up, with both down and up true for that frame.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStateTest,
    ::testing::Values(
        KeyStateCase{"NeverTouched", {{nothing, false, false, false, 0, 0}}},
        KeyStateCase{"HeldWithAutoRepeat",
                     {{pressW, true, true, false, 1, 0},
                      {nothing, true, false, false, 1, 0},
                      {repeatW, true, true, false, 1, 0},
                      {repeatW, true, true, false, 1, 0},
                      {releaseW, false, false, true, 1, 1},
                      {nothing, false, false, false, 1, 1}}},
        KeyStateCase{"PressedAndReleasedInOneFrame",
                     {{[] { PressKey(KeyCode::W); ReleaseKey(KeyCode::W); }, false, true, true, 1, 1},
                      {nothing, false, false, false, 1, 1}}},
        KeyStateCase{"TwoPresses",
                     {{pressW, true, true, false, 1, 0},
                      {releaseW, false, false, true, 1, 1},
                      {pressW, true, true, false, 2, 1}}},
        KeyStateCase{"ARepeatFlagIsNotLookedAt", {{repeatW, true, true, false, 1, 0}}},
        KeyStateCase{"AReleaseWithoutAPress", {{releaseW, false, false, true, 0, 1}}},
        KeyStateCase{"OtherKeysLeaveItAlone",
                     {{[] { PressKey(KeyCode::A); }, false, false, false, 1, 0},
                      {[] { ReleaseKey(KeyCode::A); }, false, false, false, 1, 1}}}),
    [](const ::testing::TestParamInfo<KeyStateCase>& info) { return info.param.name; });

TEST_F(InputTest, MouseButtonsKeepStateAcrossFrames) {
    struct Expect {
        std::function<void()> events;
        bool held;
        bool down;
        bool up;
    };
    // Down and up last for the one frame in which the event came, while held lasts from the press
    // to the release. LEFT is read in each frame to show that RIGHT does not spill over into it.
    const std::vector<Expect> frames{{[] { PressMouse(MouseButton::RIGHT); }, true, true, false},
                                     {nothing, true, false, false},
                                     {[] { ReleaseMouse(MouseButton::RIGHT); }, false, false, true},
                                     {nothing, false, false, false}};
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        frames[frame].events();
        handler.Update();
        EXPECT_EQ(handler.GetMouseButton(MouseButton::RIGHT), frames[frame].held) << frame;
        EXPECT_EQ(handler.GetMouseButtonDown(MouseButton::RIGHT), frames[frame].down) << frame;
        EXPECT_EQ(handler.GetMouseButtonUp(MouseButton::RIGHT), frames[frame].up) << frame;
        EXPECT_FALSE(handler.GetMouseButton(MouseButton::LEFT)) << frame;
    }
    // Buttons without a name pass through as their index.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 5);
    handler.Update();
    EXPECT_TRUE(handler.GetMouseButtonDown(static_cast<MouseButton>(5)));
}

// Held and newly down are separate questions: in the second frame of the press AnyKey stays true
// and AnyKeyDown falls back to false.
TEST_F(InputTest, AnyKeyCoversKeysAndMouseButtons) {
    handler.Update();
    EXPECT_FALSE(handler.AnyKey());
    EXPECT_FALSE(handler.AnyKeyDown());
    PressMouse(MouseButton::LEFT);
    handler.Update();
    EXPECT_TRUE(handler.AnyKey());
    EXPECT_TRUE(handler.AnyKeyDown());
    handler.Update();
    EXPECT_TRUE(handler.AnyKey());
    EXPECT_FALSE(handler.AnyKeyDown());
    // The mouse button goes up and the space key goes down in the same frame, so AnyKey has to
    // look at both kinds of input to stay true.
    ReleaseMouse(MouseButton::LEFT);
    PressKey(KeyCode::SPACE);
    handler.Update();
    EXPECT_TRUE(handler.AnyKey());
    EXPECT_TRUE(handler.AnyKeyDown());
    ReleaseKey(KeyCode::SPACE);
    handler.Update();
    EXPECT_FALSE(handler.AnyKey());
    EXPECT_FALSE(handler.AnyKeyDown()); // a release is not a key going down
}

// The numbers are SDL's own scancodes and mouse button indices, so values can be cast between the
// enums and SDL's events without a table. Renumbering an enumerator would make it read another
// key.
TEST_F(InputTest, KeyCodesAreScanCodes) {
    const std::vector<std::pair<KeyCode, int>> named{
        {KeyCode::A, 4},         {KeyCode::D, 7},      {KeyCode::S, 22},    {KeyCode::W, 26},
        {KeyCode::ESCAPE, 41},   {KeyCode::SPACE, 44}, {KeyCode::F1, 58},   {KeyCode::F4, 61},
        {KeyCode::F11, 68},      {KeyCode::F12, 69},   {KeyCode::HOME, 74}, {KeyCode::PAGEUP, 75},
        {KeyCode::PAGEDOWN, 78}, {KeyCode::RIGHT, 79}, {KeyCode::LEFT, 80}, {KeyCode::DOWN, 81},
        {KeyCode::UP, 82}};
    for (const auto& [key, value] : named) {
        EXPECT_EQ(static_cast<int>(key), value);
    }
    EXPECT_EQ(static_cast<int>(MouseButton::LEFT), 1);
    EXPECT_EQ(static_cast<int>(MouseButton::MIDDLE), 2);
    EXPECT_EQ(static_cast<int>(MouseButton::RIGHT), 3);
    // A key without a name still has its state.
    PushKey(SDL_KEYDOWN, static_cast<KeyCode>(SDL_SCANCODE_KP_5));
    handler.Update();
    EXPECT_TRUE(handler.GetKey(static_cast<KeyCode>(SDL_SCANCODE_KP_5)));
}

// Each event goes to all listeners before the next event is handled, which is why both presses
// come before both releases.
TEST_F(InputTest, KeyListenersAreToldNewestFirst) {
    KeyListener a(journal, "A");
    KeyListener b(journal, "B");
    handler.RegisterKeyListener(a);
    handler.RegisterKeyListener(b);
    PressKey(KeyCode::W);
    ReleaseKey(KeyCode::W);
    handler.Update();
    EXPECT_EQ(journal, (Journal{"B pressed", "A pressed", "B released", "A released"}));
}

TEST_F(InputTest, UnregisteringRemovesOneEntryAndKeepsTheOrder) {
    KeyListener a(journal, "A");
    KeyListener b(journal, "B");
    KeyListener stranger(journal, "stranger");
    handler.RegisterKeyListener(a);
    handler.RegisterKeyListener(b);
    handler.RegisterKeyListener(a); // held twice, told twice
    // Removing a listener that was not registered changes nothing, as the three calls below show.
    handler.UnregisterKeyListener(stranger);
    PressKey(KeyCode::W);
    handler.Update();
    EXPECT_EQ(journal, (Journal{"A pressed", "B pressed", "A pressed"}));
    journal.clear();
    handler.UnregisterKeyListener(a); // the older entry goes: B, A remain
    ReleaseKey(KeyCode::W);
    handler.Update();
    EXPECT_EQ(journal, (Journal{"A released", "B released"}));
}

// The newest of three key listeners A, B, C changes the list while it is told of a press.
struct WalkCase {
    std::string name;
    // Called from inside C's press call, while the handler is still walking its listeners.
    std::function<void(InputHandler&, KeyListener& a, KeyListener& b, KeyListener& c, KeyListener& d)> change;
    // The lines written by the press during which the list changes.
    Journal during;
    // The lines written by the next press, when the change has taken full effect.
    Journal next;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class ListenerWalkTest : public InputTest, public ::testing::WithParamInterface<WalkCase> {};

// Listeners are walked newest first, so C is told first and its change meets A and B while they
// still wait for their turn. D is the spare that a case may register.
TEST_P(ListenerWalkTest, TheWalkTellsOnlyListenersRegisteredBeforeItAndStillRegistered) {
    KeyListener a(journal, "A");
    KeyListener b(journal, "B");
    KeyListener c(journal, "C");
    KeyListener d(journal, "D");
    handler.RegisterKeyListener(a);
    handler.RegisterKeyListener(b);
    handler.RegisterKeyListener(c);
    c.onPressed = [&] {
        // Clearing the hook first makes the change happen once; otherwise the second press would
        // apply it again.
        c.onPressed = nullptr;
        GetParam().change(handler, a, b, c, d);
    };
    PressKey(KeyCode::W);
    handler.Update();
    EXPECT_EQ(journal, GetParam().during);
    journal.clear();
    // W is still held from the first press, and a press of a held key calls no listener. The
    // release makes the next press a new one, and the lines it writes are filtered out below.
    ReleaseKey(KeyCode::W);
    PressKey(KeyCode::W);
    handler.Update();
    Journal pressesOnly;
    for (const std::string& line : journal) {
        if (line.find("pressed") != std::string::npos) {
            pressesOnly.push_back(line);
        }
    }
    EXPECT_EQ(pressesOnly, GetParam().next);
}

// With A, B and C registered, replacing C by D during the walk still gives C, B, A, because D came
// after the walk began; the next press gives D, B, A. Removing A and B gives C alone even in the
// first walk, so a removed listener is not told although the walk had yet to reach it.
INSTANTIATE_TEST_SUITE_P(
    Changes, ListenerWalkTest,
    ::testing::Values(
        WalkCase{"ReplacesItself",
                 [](InputHandler& h, KeyListener&, KeyListener&, KeyListener& c, KeyListener& d) {
                     h.UnregisterKeyListener(c);
                     h.RegisterKeyListener(d);
                 },
                 {"C pressed", "B pressed", "A pressed"},
                 {"D pressed", "B pressed", "A pressed"}},
        WalkCase{"RemovesTheOlderOnes",
                 [](InputHandler& h, KeyListener& a, KeyListener& b, KeyListener&, KeyListener&) {
                     h.UnregisterKeyListener(a);
                     h.UnregisterKeyListener(b);
                 },
                 {"C pressed"},
                 {"C pressed"}},
        WalkCase{"RemovesEveryone",
                 [](InputHandler& h, KeyListener& a, KeyListener& b, KeyListener& c, KeyListener&) {
                     h.UnregisterKeyListener(c);
                     h.UnregisterKeyListener(b);
                     h.UnregisterKeyListener(a);
                 },
                 {"C pressed"},
                 {}},
        WalkCase{"AddsOne",
                 [](InputHandler& h, KeyListener&, KeyListener&, KeyListener&, KeyListener& d) {
                     h.RegisterKeyListener(d);
                 },
                 {"C pressed", "B pressed", "A pressed"},
                 {"D pressed", "C pressed", "B pressed", "A pressed"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// A script that listens to the keys and the mouse on its object, and whose reaction takes the
// object (and with it the script) out of the game.
class ListeningScript : public quorl::BehaviourScript, public quorl::IKeyListener, public quorl::IMouseListener {
public:
    void OnKeyPressed() override { React(); }
    void OnKeyReleased() override {}
    void OnMouseMoved() override {}
    void OnMousePressed() override { React(); }
    void OnMouseHeld() override {}
    void OnMouseReleased() override {}

    std::function<void()> reaction;

private:
    // The reaction may end the script's life, and the member function object with it. Running a
    // local copy keeps the code being run, and what it captured, alive until it returns.
    void React() {
        const auto keep = reaction; // the reaction outlives nothing of the script
        keep();
    }
};

// A scene that listens to the keys, as the pause scene does.
class ListeningScene : public quorl::Scene, public quorl::IKeyListener {
public:
    void OnKeyPressed() override {
        // Copied for the same reason as in the script above: the reaction pops this scene, which
        // may be the last thing to own it.
        const auto keep = reaction;
        keep();
    }
    void OnKeyReleased() override {}

    std::function<void()> reaction;
};

struct ListenerLifetimeCase {
    std::string name;
    // Lets a case choose between the key list and the mouse list for the same script.
    std::function<void(InputHandler&, ListeningScript&)> registerScript; // empty: the scene listens
    std::function<void()> event;
};

void PrintTo(const ListenerLifetimeCase& c, std::ostream* out) { *out << c.name; }

class ListenerLifetimeTest : public InputTest, public ::testing::WithParamInterface<ListenerLifetimeCase> {};

// Update hooks, trigger hooks and buttons hold what they call; listeners are held the same way, so
// one that ends its own life finishes its call on living memory.
TEST_P(ListenerLifetimeTest, AListenerThatEndsItsOwnLifeLivesUntilItsCallReturns) {
    const ListenerLifetimeCase& c = GetParam();
    bool aliveAfterwards = false;
    // A weak_ptr to void can watch the script or the scene alike, and it adds no owner that would
    // keep either alive.
    std::weak_ptr<void> watch;
    // The strong pointers in both branches are locals that end with their block. By the time the
    // event is handled the test owns neither the listener nor its object, so if the listener
    // outlives its own removal, that is not the test's doing.
    if (c.registerScript) {
        Engine().PushScene(std::make_shared<quorl::Scene>());
        auto script = std::make_shared<ListeningScript>();
        watch = script;
        const auto owner = GameObject::CreateGlobalWithComponents<GameObject>(
            "listener", "Untagged", 0, std::vector<std::shared_ptr<quorl::Component>>{script});
        c.registerScript(handler, *script);
        // The script is captured as a plain pointer and its object as a weak one. A shared_ptr
        // stored in the script's own reaction would make it own itself, and the check would pass
        // for the wrong reason.
        script->reaction = [this, &watch, &aliveAfterwards, listener = script.get(),
                            weakOwner = std::weak_ptr<GameObject>(owner)] {
            handler.UnregisterKeyListener(*listener);
            handler.UnregisterMouseListener(*listener);
            GameObject::Destroy(weakOwner.lock());
            // Read while the listener's call is still running, after its registration and its
            // place in the game are gone. If the watch has not expired here, something still holds
            // the listener for the length of the call.
            aliveAfterwards = !watch.expired();
        };
    } else {
        auto scene = std::make_shared<ListeningScene>();
        watch = scene;
        handler.RegisterKeyListener(*scene);
        scene->reaction = [this, &watch, &aliveAfterwards, listener = scene.get()] {
            handler.UnregisterKeyListener(*listener);
            // Popping takes the scene off the engine, so what is left to hold it is whatever the
            // handler keeps during the call.
            Engine().PopScene();
            aliveAfterwards = !watch.expired();
        };
        Engine().PushScene(scene);
    }
    c.event();
    handler.Update();
    EXPECT_TRUE(aliveAfterwards);
    // One more update with events of both kinds shows that the handler can go on walking its lists
    // after the listener has left them.
    ReleaseKey(KeyCode::Q);
    ReleaseMouse(MouseButton::LEFT);
    handler.Update();
}

// The null function in the last case selects the branch in which a scene is the listener.
INSTANTIATE_TEST_SUITE_P(
    Listeners, ListenerLifetimeTest,
    ::testing::Values(
        ListenerLifetimeCase{"KeyListenerScriptDestroysItsObject",
                             [](InputHandler& h, ListeningScript& l) { h.RegisterKeyListener(l); },
                             [] { PressKey(KeyCode::Q); }},
        ListenerLifetimeCase{"MouseListenerScriptDestroysItsObject",
                             [](InputHandler& h, ListeningScript& l) { h.RegisterMouseListener(l); },
                             [] { PressMouse(MouseButton::LEFT); }},
        ListenerLifetimeCase{"KeyListenerScenePopsItself", nullptr, [] { PressKey(KeyCode::Q); }}),
    [](const ::testing::TestParamInfo<ListenerLifetimeCase>& info) { return info.param.name; });

// The two directions differ by kind of call: presses and releases run B then A, moves and holds
// run A then B. Within a frame the move comes first, then the presses in event order, and the hold
// last.
TEST_F(InputTest, MouseListenersHearPressesNewestFirstAndMovesAndHoldsOldestFirst) {
    MouseListener a(journal, "A");
    MouseListener b(journal, "B");
    handler.RegisterMouseListener(a);
    handler.RegisterMouseListener(b);
    handler.Update();
    EXPECT_TRUE(journal.empty()); // the mouse has not moved from (0, 0)

    mouse = {10.0, 20.0};
    PressMouse(MouseButton::LEFT);
    PressMouse(MouseButton::RIGHT);
    handler.Update();
    EXPECT_EQ(journal, (Journal{"A moved", "B moved", "B pressed", "A pressed", "B pressed", "A pressed", "A held",
                                "B held"})); // held once a frame, however many buttons
    EXPECT_EQ(handler.MousePosition().x, 10.0);
    EXPECT_EQ(handler.MousePosition().y, 20.0);
    journal.clear();

    ReleaseMouse(MouseButton::LEFT);
    ReleaseMouse(MouseButton::RIGHT);
    // With both buttons up and the mouse at rest there are neither holds nor moves, so the
    // releases stand alone.
    handler.Update();
    EXPECT_EQ(journal, (Journal{"B released", "A released", "B released", "A released"}));
    journal.clear();

    handler.UnregisterMouseListener(a);
    // A change in y alone is enough to count as a move.
    mouse = {10.0, 21.0};
    handler.Update();
    EXPECT_EQ(journal, (Journal{"B moved"}));
}

// Buttons in the top scene, each logging its clicks.
class ButtonClickTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Needed before any button is made, since AddButton passes no scene and relies on the one
        // on top.
        Engine().PushScene(std::make_shared<quorl::Scene>());
    }
    // Buttons are searched in the order in which they were added, so the order of these calls
    // decides which of two overlapping ones is clicked.
    std::shared_ptr<quorl::Button> AddButton(const std::string& name, quorl::Point centre, double width,
                                             double height) {
        auto button = quorl::GameObject::CreateGlobalWithComponents<quorl::Button>(
            name, "Button", 4, width, height, std::vector<std::shared_ptr<quorl::Component>>{});
        button->Transform().position = centre;
        // A later OnClick on the same button replaces this handler and does not add to it. Tests
        // that set their own therefore write the name to the journal themselves.
        button->OnClick([this, name] { journal.push_back(name); });
        return button;
    }
    // The press and the release get an update each, so the button is up again afterwards and the
    // next call is a fresh press. The position is set first because the handler samples it during
    // the update.
    void ClickAt(quorl::Point position, MouseButton button = MouseButton::LEFT) {
        mouse = position;
        PressMouse(button);
        handler.Update();
        ReleaseMouse(button);
        handler.Update();
    }
};

struct HitCase {
    quorl::Point mouse;
    bool clicked;
};

TEST_F(ButtonClickTest, TheBoxIsCentredOnTheButtonWithItsEdgesIncluded) {
    AddButton("play", {100.0, 100.0}, 40.0, 20.0); // x 80..120, y 90..110
    const std::vector<HitCase> cases{
        {{100.0, 100.0}, true},  {{80.0, 90.0}, true},    {{120.0, 110.0}, true}, {{80.0, 110.0}, true},
        {{120.0, 90.0}, true},   {{79.9, 100.0}, false},  {{120.1, 100.0}, false}, {{100.0, 89.9}, false},
        {{100.0, 110.1}, false}, {{0.0, 0.0}, false}};
    for (const HitCase& c : cases) {
        // Cleared for each point, so the size is the number of clicks from that one point.
        journal.clear();
        ClickAt(c.mouse);
        EXPECT_EQ(journal.size(), c.clicked ? 1u : 0u) << c.mouse.x << ", " << c.mouse.y;
    }
}

// Locked and hidden come first in order but are passed over, and elsewhere covers 275..325 on both
// axes. First covers x 85..135 and y 75..125, so it takes the click at (100, 100), and second,
// which lies there too, gets nothing. Once locked is interactable again it wins by its place in
// the order.
TEST_F(ButtonClickTest, TheFirstInteractableActiveButtonUnderTheMouseIsTheOnlyOneClicked) {
    const auto locked = AddButton("locked", {100.0, 100.0}, 50.0, 50.0);
    locked->Interactable(false);
    const auto hidden = AddButton("hidden", {100.0, 100.0}, 50.0, 50.0);
    hidden->Active(false);
    AddButton("elsewhere", {300.0, 300.0}, 50.0, 50.0);
    AddButton("first", {110.0, 100.0}, 50.0, 50.0);
    AddButton("second", {100.0, 100.0}, 50.0, 50.0);
    ClickAt({100.0, 100.0});
    EXPECT_EQ(journal, (Journal{"first"}));
    journal.clear();
    locked->Interactable(true);
    ClickAt({100.0, 100.0});
    EXPECT_EQ(journal, (Journal{"locked"}));
}

TEST_F(ButtonClickTest, EveryMouseButtonClicksOncePerPress) {
    AddButton("play", {100.0, 100.0}, 40.0, 20.0);
    for (const MouseButton button : {MouseButton::LEFT, MouseButton::MIDDLE, MouseButton::RIGHT}) {
        ClickAt({100.0, 100.0}, button);
    }
    EXPECT_EQ(journal, (Journal{"play", "play", "play"}));
    journal.clear();
    mouse = {100.0, 100.0};
    PressMouse(MouseButton::LEFT);
    handler.Update();
    handler.Update(); // holding does not click again
    ReleaseMouse(MouseButton::LEFT);
    handler.Update(); // nor does letting go
    EXPECT_EQ(journal, (Journal{"play"}));
}

// The panel's offset of (200, 0) moves the button's centre to (300, 100), so its box spans x
// 280..320 and y 90..110. The old place at (100, 100) no longer hits it.
TEST_F(ButtonClickTest, AButtonCountsAtItsWorldPositionUnderAParent) {
    const auto panel = quorl::GameObject::Create<quorl::GameObject>("panel", "UI", 4);
    panel->Transform().position = {200.0, 0.0};
    const auto button = AddButton("nested", {100.0, 100.0}, 40.0, 20.0);
    quorl::GameObject::AddChild(panel, button);
    ClickAt({100.0, 100.0});
    EXPECT_TRUE(journal.empty());
    ClickAt({300.0, 100.0});
    EXPECT_EQ(journal, (Journal{"nested"}));
}

// The search through the buttons must end with the click: the handler has taken away the scene
// they were in, and a button lying at the same place must not be clicked after it.
TEST_F(ButtonClickTest, AHandlerMayReplaceTheSceneItsButtonIsIn) {
    const auto quit = AddButton("back", {100.0, 100.0}, 40.0, 20.0);
    AddButton("below", {100.0, 100.0}, 40.0, 20.0);
    quit->OnClick([this] {
        journal.push_back("back");
        quorl::Engine::Instance().PopScene();
        quorl::Engine::Instance().PushScene(std::make_shared<quorl::Scene>());
    });
    ClickAt({100.0, 100.0});
    EXPECT_EQ(journal, (Journal{"back"}));
}

// The presses that follow a click on "opener", at its place; the window system counts each one's
// clicks. When `opens`, that click shows a new screen whose "opened" button lies under the mouse,
// taking `openingMs` to do so.
struct RepeatClickCase {
    std::string name;
    bool opens;
    Uint32 openingMs;
    // The click count that each press event carries: 1 for a single press, 2 for the second press
    // of a double click, 3 for the third of a triple.
    std::vector<int> laterClicks;
    Uint32 pauseMs; // before each later press
    Journal clicked;
};

void PrintTo(const RepeatClickCase& c, std::ostream* out) { *out << c.name; }

class RepeatClickTest : public ButtonClickTest, public ::testing::WithParamInterface<RepeatClickCase> {};

// A repeated press must not act on a button the player had not seen when the clicking began. What
// counts is whether the screen changed: on one that stays, the same double click clicks twice.
TEST_P(RepeatClickTest, TheRestOfADoubleClickClicksNothingOnTheScreenItsFirstClickOpened) {
    const RepeatClickCase& c = GetParam();
    const auto opener = AddButton("opener", {100.0, 100.0}, 40.0, 20.0);
    if (c.opens) {
        opener->OnClick([this, &c] {
            journal.push_back("opener");
            Engine().PushScene(std::make_shared<quorl::Scene>());
            AddButton("opened", {100.0, 100.0}, 40.0, 20.0);
            // Stands for a screen that is slow to load: the time passes inside the click handler,
            // before it returns.
            SDL_Delay(c.openingMs);
        });
    }
    MouseListener listener(journal, "mouse");
    ClickAt({100.0, 100.0});
    // Registered after the opening click, so the presses it hears are the later ones alone and can
    // be compared with their number.
    handler.RegisterMouseListener(listener);
    for (const int clicks : c.laterClicks) {
        SDL_Delay(c.pauseMs);
        PressMouse(MouseButton::LEFT, {}, clicks);
        handler.Update();
        ReleaseMouse(MouseButton::LEFT, {}, clicks);
        handler.Update();
    }
    // The listener is a local that dies before the handler, so it has to leave the list first.
    handler.UnregisterMouseListener(listener);
    Journal clicked;
    int pressesHeard = 0;
    // The journal mixes two sources. Lines beginning with "mouse " come from the listener, of
    // which the presses are counted and the holds and releases skipped; what remains are the names
    // of clicked buttons.
    for (const std::string& entry : journal) {
        if (entry == "mouse pressed") {
            ++pressesHeard;
        } else if (entry.rfind("mouse ", 0) != 0) {
            clicked.push_back(entry);
        }
    }
    EXPECT_EQ(clicked, c.clicked);
    EXPECT_EQ(pressesHeard, static_cast<int>(c.laterClicks.size())) << "listeners hear every press";
}

// The slow case shows that the 300 ms spent opening do not use up the protection, while a pause of
// 300 ms after the screen is up does end it. A press with a click count of 1 goes through at once,
// since it belongs to no earlier click.
INSTANTIATE_TEST_SUITE_P(
    Presses, RepeatClickTest,
    ::testing::Values(RepeatClickCase{"DoubleClickOnAScreenThatStays", false, 0, {2}, 0, {"opener", "opener"}},
                      RepeatClickCase{"DoubleClickIntoTheOpenedScreen", true, 0, {2}, 0, {"opener"}},
                      RepeatClickCase{"DoubleClickIntoAScreenSlowToOpen", true, 300, {2}, 0, {"opener"}},
                      RepeatClickCase{"TripleClickIntoTheOpenedScreen", true, 0, {2, 3}, 0, {"opener"}},
                      RepeatClickCase{"ARepeatAMomentLater", true, 0, {2}, 300, {"opener", "opened"}},
                      RepeatClickCase{"AQuickPressThatIsNoRepeat", true, 0, {1}, 0, {"opener", "opened"}}),
    [](const ::testing::TestParamInfo<RepeatClickCase>& info) { return info.param.name; });

// ClickAt runs two updates, yet the search for buttons fails and logs once: the press looks for a
// button and the release does not.
TEST_F(ButtonClickTest, WithoutASceneNothingIsClicked) {
    Engine().PopScene();
    testsupport::LogCapture capture;
    ClickAt({100.0, 100.0});
    EXPECT_EQ(capture.Count("GameObject FindObjectOfType vector: ActiveScene is null"), 1);
}

// The window system's own mouse: positions come only with its events.
class EventMouseClickTest : public ButtonClickTest {
protected:
    // Has to follow the base set-up, which installs the sampler that is taken away here. Assigning
    // to the mouse member has no effect in these tests, so their events carry the positions.
    void SetUp() override {
        ButtonClickTest::SetUp();
        handler.SampleMouseWith(nullptr);
    }
};

struct FrameEventsCase {
    std::string name;
    std::function<void()> events; // all in one frame
    Journal clicks;
    // Where the pointer rests after the whole frame, which need not be where the click was.
    quorl::Point endsAt;
};

void PrintTo(const FrameEventsCase& c, std::ostream* out) { *out << c.name; }

class EventMouseFrameTest : public EventMouseClickTest, public ::testing::WithParamInterface<FrameEventsCase> {};

// A player who moves onto a button and clicks before the next frame clicks that button.
TEST_P(EventMouseFrameTest, AButtonIsClickedWhereTheMouseIsWhenItGoesDown) {
    const FrameEventsCase& c = GetParam();
    AddButton("play", {400.0, 240.0}, 100.0, 40.0);
    AddButton("quit", {400.0, 465.0}, 100.0, 40.0);
    c.events();
    handler.Update();
    EXPECT_EQ(journal, c.clicks);
    EXPECT_EQ(handler.MousePosition().x, c.endsAt.x);
    EXPECT_EQ(handler.MousePosition().y, c.endsAt.y);
    // Lets the button go at the final place, so the press does not stay held in the handler.
    ReleaseMouse(MouseButton::LEFT, c.endsAt);
    handler.Update();
}

// Each press is judged at the position it came with, not at the one the frame ends on. In
// ClickThenMoveAway the press at (400, 240) still clicks play, although the mouse reads (10, 10)
// once the update is over.
INSTANTIATE_TEST_SUITE_P(
    Frames, EventMouseFrameTest,
    ::testing::Values(
        FrameEventsCase{"MoveThenClick",
                        [] {
                            MoveMouse({400.0, 240.0});
                            PressMouse(MouseButton::LEFT, {400.0, 240.0});
                        },
                        {"play"},
                        {400.0, 240.0}},
        FrameEventsCase{"ClickWithoutAMoveEvent", [] { PressMouse(MouseButton::LEFT, {400.0, 465.0}); }, {"quit"},
                        {400.0, 465.0}},
        FrameEventsCase{"ClickThenMoveAway",
                        [] {
                            PressMouse(MouseButton::LEFT, {400.0, 240.0});
                            MoveMouse({10.0, 10.0});
                        },
                        {"play"},
                        {10.0, 10.0}},
        FrameEventsCase{"MoveAcrossThenClickOnTheOther",
                        [] {
                            MoveMouse({400.0, 240.0});
                            MoveMouse({400.0, 465.0});
                            PressMouse(MouseButton::LEFT, {400.0, 465.0});
                        },
                        {"quit"},
                        {400.0, 465.0}}),
    [](const ::testing::TestParamInfo<FrameEventsCase>& info) { return info.param.name; });

// The first event moves the mouse to (5, 5), the second repeats that place and is ignored, and the
// third goes to (6, 5), which makes two moves within one update.
TEST_F(EventMouseClickTest, EachMotionEventIsOneMove) {
    MouseListener listener(journal, "mouse");
    handler.RegisterMouseListener(listener);
    MoveMouse({5.0, 5.0});
    MoveMouse({5.0, 5.0}); // no change
    MoveMouse({6.0, 5.0});
    handler.Update();
    handler.Update(); // no events, no moves
    handler.UnregisterMouseListener(listener);
    EXPECT_EQ(journal, (Journal{"mouse moved", "mouse moved"}));
}

// A script that counts its updates, to see whether the frame's script step ran.
class CountingScript : public quorl::BehaviourScript {
public:
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

// These tests go through the engine's own handler, which is not made anew for each of them. They
// therefore let go of the keys they pressed before they end.
class EngineInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DropPendingEvents();
    }
    void TearDown() override {
        DropPendingEvents();
        EngineFixture::TearDown();
    }
};

// The quit does not cut the poll short: D, queued behind it, is still read. The frame then stops
// before its script step, hence no update.
TEST_F(EngineInputTest, AQuitRequestStopsTheFrameAfterTheWholePoll) {
    Engine().PushScene(std::make_shared<quorl::Scene>());
    const auto script = std::make_shared<CountingScript>();
    quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        "counter", "Untagged", 0, std::vector<std::shared_ptr<quorl::Component>>{script});
    testsupport::LogCapture capture;
    RequestQuit();
    PressKey(KeyCode::D); // after the quit, still in the same poll
    EXPECT_FALSE(Engine().StepFrame(1.0));
    EXPECT_EQ(script->updates, 0);
    EXPECT_TRUE(quorl::Input::GetKeyDown(KeyCode::D));
    EXPECT_EQ(capture.Count("Engine shutdown"), 1);
    ReleaseKey(KeyCode::D);
    // The request holds for one frame only; the next one runs its scripts and reports that the
    // engine goes on.
    EXPECT_TRUE(Engine().StepFrame(1.0));
    EXPECT_EQ(script->updates, 1);
}

// Everything is compared with the values found at the start, so the test does not depend on the
// defaults. Each display is toggled twice, which leaves both as they were.
TEST_F(EngineInputTest, EngineKeysToggleTheirDisplaysOncePerKeyDown) {
    const bool fps = Engine().ShowFps();
    const bool colliders = Engine().ShowColliders();
    PressKey(KeyCode::F12);
    Frame();
    EXPECT_NE(Engine().ShowFps(), fps);
    EXPECT_EQ(Engine().ShowColliders(), colliders);
    Frame(); // still held, no new key-down
    EXPECT_NE(Engine().ShowFps(), fps);
    RepeatKey(KeyCode::F12); // an auto-repeat toggles again
    PressKey(KeyCode::F11);
    Frame();
    EXPECT_EQ(Engine().ShowFps(), fps);
    EXPECT_NE(Engine().ShowColliders(), colliders);
    ReleaseKey(KeyCode::F12);
    ReleaseKey(KeyCode::F11);
    // F11 goes up and down again within one poll; that is a new key-down, so the colliders switch
    // back.
    PressKey(KeyCode::F11);
    Frame();
    EXPECT_EQ(Engine().ShowColliders(), colliders);
    ReleaseKey(KeyCode::F11);
    Frame();
}

TEST_F(EngineInputTest, TheFacadeReadsTheEnginesHandler) {
    MouseAt mouse({640.0, 360.0});
    PressKey(KeyCode::UP);
    Frame();
    EXPECT_TRUE(quorl::Input::GetKey(KeyCode::UP));
    EXPECT_TRUE(quorl::Input::GetKeyDown(KeyCode::UP));
    EXPECT_FALSE(quorl::Input::GetKeyUp(KeyCode::UP));
    EXPECT_TRUE(quorl::Input::AnyKey());
    EXPECT_EQ(quorl::Input::MousePosition().x, 640.0);
    EXPECT_EQ(quorl::Input::MousePosition().y, 360.0);
    ReleaseKey(KeyCode::UP);
    Frame();
    EXPECT_FALSE(quorl::Input::GetKey(KeyCode::UP));
    EXPECT_TRUE(quorl::Input::GetKeyUp(KeyCode::UP));
}

// The level scene and the pause scene both listen for Escape: the first pushes the pause scene,
// the second pops itself. Each registers on activation and unregisters on deactivation.
class EscapeScene : public quorl::Scene, public quorl::IKeyListener {
public:
    // The journal is held by reference and has to outlive the scene.
    EscapeScene(Journal& journal, std::string name, std::function<void()> onEscape)
        : journal(journal), name(std::move(name)), onEscape(std::move(onEscape)) {}
    // Pushing and popping run these two in the middle of a key walk, so the tests depend on the
    // handler coping with a list that changes under it.
    void OnActivate() override { quorl::Input::RegisterKeyListener(*this); }
    void OnDeactivate() override { quorl::Input::UnregisterKeyListener(*this); }
    void OnKeyPressed() override {
        // The listener call does not say which key went down, so the scene asks for Escape itself
        // and ignores other keys.
        if (quorl::Input::GetKeyDown(KeyCode::ESCAPE)) {
            journal.push_back(name + " escape");
            onEscape();
        }
    }
    void OnKeyReleased() override {}

private:
    Journal& journal;
    std::string name;
    std::function<void()> onEscape;
};

// Both scenes want the same key, so a press must not be heard by the one it brings to the front;
// otherwise the pause scene would close in the frame that opened it.
TEST_F(EngineInputTest, EscapeOpensAndClosesThePauseSceneOncePerPress) {
    Journal journal;
    KeyListener developerKeys(journal, "developer keys"); // the oldest listener, alive all along
    quorl::Input::RegisterKeyListener(developerKeys);
    const auto pause = std::make_shared<EscapeScene>(journal, "pause", [] { quorl::Engine::Instance().PopScene(); });
    const auto level = std::make_shared<EscapeScene>(journal, "level",
                                                     [&] { quorl::Engine::Instance().PushScene(pause); });
    Engine().PushScene(level);

    PressKey(KeyCode::ESCAPE);
    Frame();
    EXPECT_EQ(journal, (Journal{"level escape", "developer keys pressed"})); // the new pause scene stays deaf
    EXPECT_EQ(Engine().PeekScene(), pause);
    // Without a frame in which Escape is up, the next press would count as a repeat of a held key
    // and reach no listener. The journal is cleared after that frame because the release writes a
    // line too.
    ReleaseKey(KeyCode::ESCAPE);
    Frame();
    journal.clear();

    PressKey(KeyCode::ESCAPE);
    Frame();
    EXPECT_EQ(journal, (Journal{"pause escape", "developer keys pressed"})); // the level scene does not reopen it
    EXPECT_EQ(Engine().PeekScene(), level);
    ReleaseKey(KeyCode::ESCAPE);
    Frame();

    // Popping the level scene makes it unregister. The engine's handler lives on after the test,
    // so no listener that refers to the local journal may stay in its list.
    Engine().PopScene();
    quorl::Input::UnregisterKeyListener(developerKeys);
}

} // namespace
