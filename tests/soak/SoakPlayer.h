#pragma once

#include "InputEvents.h"

#include "quorl/Input.h"
#include "quorl/Point.h"

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace levelgen {
struct Room;
}
namespace quorl {
class GameObject;
class Scene;
} // namespace quorl

// What a soak reached.
struct SoakCounts {
    std::map<std::string, int> sceneEntries; // by scene kind: how often one came on top
    int floorsEntered = 0;
    int deepestFloor = 0;
    int roomChanges = 0;
    int bossRoomsEntered = 0;
    int deaths = 0;
    int floorsWon = 0;
    int clicks = 0;
    int keyPresses = 0;
};

// A random player for long runs: each frame it presses, holds and releases keys and clicks the
// mouse as a restless person would, biased by the screen on top so that every screen is reached
// (it clicks where the buttons are, walks into open doors, uses the developer keys now and then and
// sometimes stands among the enemies until it dies). Seeded: the same seed gives the same input
// for the same screens.
class SoakPlayer {
public:
    explicit SoakPlayer(unsigned seed);
    // Lets go of every key and button still held.
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    // Queues this frame's input; call before the frame runs.
    void BeforeFrame();
    // Notes what the frame brought on screen; call after it ran.
    void AfterFrame();

    const SoakCounts& Counts() const { return counts; }
    // One line per count, for the test's output.
    std::string Summary() const;

private:
    using KeyCode = quorl::Input::KeyCode;

    enum class Screen { MainMenu, Help, Credits, ChooseSave, Transition, Level, Pause, GameOver, LevelComplete, Other };
    enum class Goal { None, Door, Enemy };

    // What the player means to do for the next frames.
    struct Intent {
        int frames = 1;
        std::set<KeyCode> keys;            // held throughout
        std::optional<quorl::Point> click; // pressed in the first frame, released in the next
        Goal goal = Goal::None;            // steered towards with W, A, S and D every frame
    };

    // Counts a screen that came on top and a room the player entered since the last look.
    void Observe();
    static Screen OnTop();
    static const char* Name(Screen screen);

    Intent Choose(Screen screen);
    Intent ChooseOnFloor();
    Intent ChooseInMenu(const std::vector<std::pair<int, quorl::Point>>& buttons);
    Intent RandomInput();

    // The keys that walk the player towards the intent's target; none without one.
    std::set<KeyCode> SteeringKeys();
    static std::shared_ptr<quorl::GameObject> PickDoor(std::mt19937& random);
    static std::shared_ptr<quorl::GameObject> NearestEnemy();
    void HoldOnly(const std::set<KeyCode>& wanted);

    // Whether the screen (by its name in the counts) never came on top so far.
    bool Unseen(const char* screen) const;
    int Between(int low, int high);
    bool Chance(double probability);

    std::mt19937 random;
    testsupport::MouseAt mouse{{0.0, 0.0}};
    Intent intent;
    int frameInIntent = 0;
    bool mouseHeld = false;
    bool bossJustCalled = false;
    std::set<KeyCode> held;

    SoakCounts counts;
    std::shared_ptr<quorl::Scene> lastTop;
    std::shared_ptr<levelgen::Room> lastRoom;
    // The door being walked to, fixed for the intent.
    std::weak_ptr<quorl::GameObject> door;
};
