/*
 * Plays the game unattended, frame by frame, with simulated keys and clicks. BeforeFrame picks a
 * new intent when the last one has run its frames, then turns it into input; a goal is steered
 * towards afresh in each frame. Observe runs on both sides of the frame and counts scenes, rooms
 * and endings, and those counts flow back into the choices, which favour screens not seen yet.
 * Random choices all draw on one seeded generator, so adding, dropping or reordering a draw
 * changes what a seed plays from there on. The record of held keys and of the mouse button has to
 * match what was really pressed, or inputs would stay down.
 */
#include "SoakPlayer.h"

#include "GameManager.h"
#include "levelgen/Room.h"
#include "scenes/ChooseSaveScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/HelpScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PauseScene.h"
#include "ui/MenuScreen.h"
#include "ui/Tags.h"

#include "quorl/Engine.h"
#include "quorl/GameObject.h"

#include <limits>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using quorl::Point;
using KeyCode = quorl::Input::KeyCode;
using Buttons = std::vector<std::pair<int, Point>>; // weight and centre

constexpr double FEET_BELOW_CENTRE = 20.0;
// Closer than this on an axis, the player stops pushing along it.
constexpr double STEERING_SLACK = 6.0;

// Every key a restless hand reaches, the developer keys and the engine's overlays among them.
const KeyCode ANY_KEYS[] = {
    KeyCode::W,    KeyCode::A,      KeyCode::S,         KeyCode::D,      KeyCode::UP,     KeyCode::DOWN,
    KeyCode::LEFT, KeyCode::RIGHT,  KeyCode::SPACE,     KeyCode::ESCAPE, KeyCode::RETURN, KeyCode::TAB,
    KeyCode::E,    KeyCode::Q,      KeyCode::NUM_1,     KeyCode::F1,     KeyCode::F2,     KeyCode::F3,
    KeyCode::F4,   KeyCode::F5,     KeyCode::F11,       KeyCode::F12,    KeyCode::PAGEUP, KeyCode::PAGEDOWN,
    KeyCode::HOME, KeyCode::LSHIFT, KeyCode::BACKSPACE,
};
const KeyCode WALKING_KEYS[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
const KeyCode ATTACK_KEYS[] = {KeyCode::UP, KeyCode::DOWN, KeyCode::LEFT, KeyCode::RIGHT};

const Point SAVE_SLOTS[] = {{245, 390}, {640, 390}, {1035, 390}};

// What the player does on a floor when nothing more pressing is due, and how often (out of 100).
enum class FloorMove {
    Door, Wander, AtEnemies, AmongEnemies, ClearRoom, ToBoss, NextFloor, OtherWeapon, Bomb, Pause, Speed, Idle
};
// The weights add up to 100. Their order counts as well as their size: a roll of 1 to 34 is Door,
// 35 to 52 Wander and so on, so moving a row changes the moves of every seed.
const std::pair<int, FloorMove> FLOOR_MOVES[] = {
    {34, FloorMove::Door},         // through an open door, when the room has one
    {18, FloorMove::Wander},       // wander and fight
    {10, FloorMove::AtEnemies},    // at the enemies
    {2, FloorMove::AmongEnemies},  // stand among them until something happens, death most of all
    {12, FloorMove::ClearRoom},    // clear the room (F2)
    {7, FloorMove::ToBoss},        // to the boss (F1)
    {3, FloorMove::NextFloor},     // the next floor (F4)
    {2, FloorMove::OtherWeapon},   // another weapon (F3)
    {4, FloorMove::Bomb},          // a bomb
    {3, FloorMove::Pause},         // pause
    {2, FloorMove::Speed},         // game speed
    {3, FloorMove::Idle},          // idle
};

int TotalWeight() {
    int total = 0;
    for (const auto& entry : FLOOR_MOVES) {
        total += entry.first;
    }
    return total;
}

// The move whose share of the weights holds `roll`, a number from 1 to their total.
FloorMove MoveAt(int roll) {
    // A roll of 60 passes Door (60 - 34 = 26) and Wander (26 - 18 = 8) and stops at AtEnemies, as
    // 8 is within its 10.
    for (const auto& [weight, move] : FLOOR_MOVES) {
        if (roll <= weight) {
            return move;
        }
        roll -= weight;
    }
    // Reached only by a roll above the total of the weights.
    return FloorMove::Idle;
}

// A null scene gives false, and a scene derived from the one asked for gives true.
template <typename Scene>
bool Is(const std::shared_ptr<quorl::Scene>& scene) {
    return std::dynamic_pointer_cast<Scene>(scene) != nullptr;
}

Point Feet(const quorl::GameObject& player) { return player.RelativePosition() + Point{0.0, FEET_BELOW_CENTRE}; }

} // namespace

// With no frames to run, the first BeforeFrame finds this intent used up and chooses a real one.
SoakPlayer::SoakPlayer(unsigned seed) : random(seed) { intent.frames = 0; }

// The presses were made outside this object and would outlast it, so whatever is still down is let
// go here.
SoakPlayer::~SoakPlayer() {
    HoldOnly({});
    if (mouseHeld) {
        testsupport::ReleaseMouse(quorl::Input::MouseButton::LEFT);
    }
}

// The name must be spelled exactly as Name() gives it; any other would count as unseen for good.
bool SoakPlayer::Unseen(const char* screen) const {
    const auto entries = counts.sceneEntries.find(screen);
    return entries == counts.sceneEntries.end() || entries->second == 0;
}

// Both ends are included, so an index into an array needs its size less one as the upper end.
int SoakPlayer::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

bool SoakPlayer::Chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < probability;
}

SoakPlayer::Screen SoakPlayer::OnTop() {
    // The casts also accept derived scenes, so a scene derived from another in this list has to be
    // tested before its base. With no scene at all the answer is Other.
    const auto top = quorl::Engine::Instance().PeekScene();
    if (Is<MainMenuScene>(top)) return Screen::MainMenu;
    if (Is<HelpScene>(top)) return Screen::Help;
    if (Is<CreditsScene>(top)) return Screen::Credits;
    if (Is<ChooseSaveScene>(top)) return Screen::ChooseSave;
    if (Is<LevelTransitionScene>(top)) return Screen::Transition;
    if (Is<LevelScene>(top)) return Screen::Level;
    if (Is<PauseScene>(top)) return Screen::Pause;
    if (Is<GameOverScene>(top)) return Screen::GameOver;
    if (Is<LevelCompleteScene>(top)) return Screen::LevelComplete;
    return Screen::Other;
}

const char* SoakPlayer::Name(Screen screen) {
    switch (screen) {
    case Screen::MainMenu: return "main menu";
    case Screen::Help: return "help";
    case Screen::Credits: return "credits";
    case Screen::ChooseSave: return "save choice";
    case Screen::Transition: return "transition";
    case Screen::Level: return "floor";
    case Screen::Pause: return "pause";
    case Screen::GameOver: return "game over";
    case Screen::LevelComplete: return "level complete";
    case Screen::Other: break;
    }
    return "other";
}

void SoakPlayer::BeforeFrame() {
    Observe();
    if (frameInIntent >= intent.frames) {
        // Letting go of everything between two intents makes a key that both want a fresh press
        // instead of one long hold.
        HoldOnly({});
        // Still down when a random intent with a click lasted a single frame, as the release is
        // due only in the second.
        if (mouseHeld) {
            testsupport::ReleaseMouse(quorl::Input::MouseButton::LEFT);
            mouseHeld = false;
        }
        intent = Choose(OnTop());
        frameInIntent = 0;
    }
    if (intent.click) {
        // The press falls in the intent's first frame and the release in the next, so the button
        // is down for one whole frame. The mouse has to move first for the press to land on the
        // target.
        if (frameInIntent == 0) {
            mouse.MoveTo(*intent.click);
            testsupport::PressMouse(quorl::Input::MouseButton::LEFT);
            mouseHeld = true;
            ++counts.clicks;
        } else if (frameInIntent == 1) {
            testsupport::ReleaseMouse(quorl::Input::MouseButton::LEFT);
            mouseHeld = false;
        }
    }
    // The steering keys are worked out anew each frame and kept out of the intent, since the
    // player and the enemies move while it lasts.
    std::set<KeyCode> wanted = intent.keys;
    const std::set<KeyCode> steering = SteeringKeys();
    wanted.insert(steering.begin(), steering.end());
    HoldOnly(wanted);
    ++frameInIntent;
}

void SoakPlayer::AfterFrame() { Observe(); }

// Counts only differences from the last scene and room noted, so calling it both before and after
// a frame counts nothing twice.
void SoakPlayer::Observe() {
    const auto top = quorl::Engine::Instance().PeekScene();
    if (top != lastTop && top) {
        const Screen screen = OnTop();
        ++counts.sceneEntries[Name(screen)];
        if (screen == Screen::Level) {
            const auto level = std::dynamic_pointer_cast<LevelScene>(top);
            // Revealed again after the pause screen, it is still the same floor.
            if (!lastTop || !Is<PauseScene>(lastTop)) {
                ++counts.floorsEntered;
                // The room a floor starts in is noted as already known, or it would count as a
                // room change below.
                lastRoom = GameManager::Instance()->LevelData().currentRoom;
            }
            counts.deepestFloor = std::max(counts.deepestFloor, level->Level());
        } else if (screen == Screen::GameOver) {
            ++counts.deaths;
        } else if (screen == Screen::LevelComplete) {
            ++counts.floorsWon;
        }
    }
    lastTop = top;
    if (OnTop() == Screen::Level) {
        const levelgen::LevelData& floor = GameManager::Instance()->LevelData();
        if (floor.currentRoom != lastRoom) {
            ++counts.roomChanges;
            // The null check matters: without it, a floor with neither a current room nor a boss
            // room would count as a boss room entered.
            if (floor.currentRoom && floor.currentRoom == floor.bossRoom) {
                ++counts.bossRoomsEntered;
            }
            lastRoom = floor.currentRoom;
        }
    }
}

SoakPlayer::Intent SoakPlayer::Choose(Screen screen) {
    // Now and then anything at all, on any screen.
    if (Chance(0.06)) {
        return RandomInput();
    }
    switch (screen) {
    case Screen::MainMenu: {
        // Play, help, credits, and rarely quit (which only ends the frame loop in here); a screen
        // not yet seen is looked at first.
        const auto weight = [this](const char* screen) { return Unseen(screen) ? 125 : 25; };
        // Weights are shares of their sum. With help and credits both unseen they add up to 301
        // and each of the two has 125 in 301, about 42 percent; once both are seen the sum is 101
        // and play is picked about half the time. The positions are written out here, so a button
        // moved in the scene has to be moved here too.
        return ChooseInMenu({{50, {400, 240}}, {weight("help"), {400, 315}}, {weight("credits"), {400, 390}},
                             {1, {400, 465}}});
    }
    case Screen::Help:
    case Screen::Credits:
        return ChooseInMenu({{10, MenuScreen::BACK_BUTTON_POSITION}});
    case Screen::ChooseSave:
        return ChooseInMenu({{25, SAVE_SLOTS[0]}, {25, SAVE_SLOTS[1]}, {25, SAVE_SLOTS[2]},
                             {8, MenuScreen::BACK_BUTTON_POSITION}});
    case Screen::Pause:
        if (Chance(0.3)) {
            Intent escape;
            escape.frames = 2;
            escape.keys = {KeyCode::ESCAPE};
            return escape;
        }
        return ChooseInMenu({{5, {640, 236}}, {3, {640, 330}}});
    case Screen::GameOver:
        return ChooseInMenu({{5, {640, 204}}, {4, {640, 298}}});
    case Screen::LevelComplete:
        return ChooseInMenu({{8, {640, 282}}, {2, {640, 376}}});
    case Screen::Level:
        return ChooseOnFloor();
    case Screen::Transition:
    case Screen::Other:
        break;
    }
    // With no keys, click or goal, the player just lets the frames pass.
    Intent wait;
    wait.frames = Between(10, 60);
    return wait;
}

// The list must not be empty: the distribution would then still give index 0, and there would be
// no button to read.
SoakPlayer::Intent SoakPlayer::ChooseInMenu(const Buttons& buttons) {
    std::vector<int> weights;
    for (const auto& button : buttons) {
        weights.push_back(button.first);
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    Intent click;
    // A moment to look at the screen first, then the click a little off the button's centre.
    click.frames = Between(2, 40);
    const Point centre = buttons[pick(random)].second;
    // Inside braces the two draws run from left to right, x before y. As arguments in parentheses
    // their order would be left to the compiler, and a seed could play differently from one build
    // to another.
    click.click = centre + Point{static_cast<double>(Between(-40, 40)), static_cast<double>(Between(-12, 12))};
    return click;
}

// Tries the most pressing thing first: what follows a call to the boss, then screens still unseen,
// then the weighted table. Reading bossJustCalled also clears it, so one call to the boss affects
// one choice on a floor. It may wait a while for that, since Choose can put a random input or
// another screen's choice in between.
SoakPlayer::Intent SoakPlayer::ChooseOnFloor() {
    Intent next;
    // Having gone to the boss, often straight at it (F2), or waiting for it to strike; first of all
    // whichever ending has not been seen yet.
    if (std::exchange(bossJustCalled, false)) {
        const int choice = Unseen("game over") ? 100 : Unseen("level complete") ? 1 : Between(1, 100);
        if (choice <= 50) {
            next.keys = {KeyCode::F2};
            next.frames = Between(2, 6);
            return next;
        }
        if (choice <= 85) {
            next.goal = Goal::Enemy;
            next.frames = Between(600, 1200);
            return next;
        }
    }
    // A screen not seen yet is sought out now and then: the pause screen, the boss's room.
    if (Unseen("pause") && Chance(0.2)) {
        next.keys = {KeyCode::ESCAPE};
        next.frames = Between(2, 8);
        return next;
    }
    // Once both endings have been seen, the || fails and Chance is not drawn at all, so the random
    // sequence depends on what has been seen as well as on the seed.
    if ((Unseen("game over") || Unseen("level complete")) && Chance(0.1)) {
        next.keys = {KeyCode::F1};
        next.frames = Between(2, 6);
        bossJustCalled = true;
        return next;
    }
    // One roll over the weights, so that a seed gives the same moves as it always did.
    switch (MoveAt(Between(1, TotalWeight()))) {
    case FloorMove::Door:
        next.goal = Goal::Door;
        next.frames = Between(60, 250);
        // Picked once and kept for the whole intent, so that the player does not waver between
        // doors. If the room has none, nothing is steered and the player stands still.
        door = PickDoor(random);
        if (Chance(0.5)) {
            next.keys.insert(ATTACK_KEYS[Between(0, 3)]);
        }
        break;
    case FloorMove::Wander:
        next.frames = Between(10, 80);
        // Each key is drawn on its own, so opposite keys can be down together, and in about 24
        // percent of cases (0.7 to the fourth power) no walking key is.
        for (const KeyCode key : WALKING_KEYS) {
            if (Chance(0.3)) {
                next.keys.insert(key);
            }
        }
        if (Chance(0.6)) {
            next.keys.insert(ATTACK_KEYS[Between(0, 3)]);
        }
        break;
    case FloorMove::AtEnemies:
        next.goal = Goal::Enemy;
        next.frames = Between(60, 200);
        next.keys.insert(ATTACK_KEYS[Between(0, 3)]);
        break;
    case FloorMove::AmongEnemies:
        // No attack key is held, so the player keeps walking at the nearest enemy without fighting
        // back.
        next.goal = Goal::Enemy;
        next.frames = Between(400, 1000);
        break;
    case FloorMove::ClearRoom:
        // A tap of a few frames; the key is released when the next intent is chosen.
        next.keys = {KeyCode::F2};
        next.frames = Between(2, 6);
        break;
    case FloorMove::ToBoss:
        next.keys = {KeyCode::F1};
        next.frames = Between(2, 6);
        bossJustCalled = true;
        break;
    case FloorMove::NextFloor:
        next.keys = {KeyCode::F4};
        next.frames = Between(2, 6);
        break;
    case FloorMove::OtherWeapon:
        next.keys = {KeyCode::F3};
        next.frames = Between(2, 6);
        break;
    case FloorMove::Bomb:
        next.keys = {KeyCode::SPACE};
        next.frames = Between(2, 20);
        break;
    case FloorMove::Pause:
        next.keys = {KeyCode::ESCAPE};
        next.frames = Between(2, 8);
        break;
    case FloorMove::Speed: {
        const KeyCode speeds[] = {KeyCode::PAGEUP, KeyCode::PAGEDOWN, KeyCode::HOME};
        next.keys = {speeds[Between(0, 2)]};
        next.frames = Between(2, 6);
        break;
    }
    case FloorMove::Idle:
        next.frames = Between(10, 100);
        break;
    }
    return next;
}

// The click may land anywhere on a screen of 1280 by 720. The keys go into a set, so the same key
// drawn twice is held once and three draws may give fewer than three keys.
SoakPlayer::Intent SoakPlayer::RandomInput() {
    Intent any;
    any.frames = Between(1, 30);
    if (Chance(0.5)) {
        any.click = Point{static_cast<double>(Between(0, 1279)), static_cast<double>(Between(0, 719))};
    }
    const int keyCount = Between(0, 3);
    for (int i = 0; i < keyCount; ++i) {
        any.keys.insert(ANY_KEYS[Between(0, static_cast<int>(std::size(ANY_KEYS)) - 1)]);
    }
    return any;
}

std::shared_ptr<quorl::GameObject> SoakPlayer::PickDoor(std::mt19937& random) {
    const auto room = GameManager::Instance()->LevelData().currentRoom;
    if (!room) {
        return nullptr;
    }
    std::vector<std::shared_ptr<quorl::GameObject>> doors;
    for (const auto& object : room->gameObjects) {
        if (object && object->Tag() == ui::tags::Door) {
            doors.push_back(object);
        }
    }
    // Must come before the draw: with no doors, size() - 1 would wrap to a huge number and the
    // index would lie outside the list.
    if (doors.empty()) {
        return nullptr;
    }
    return doors[std::uniform_int_distribution<std::size_t>(0, doors.size() - 1)(random)];
}

std::shared_ptr<quorl::GameObject> SoakPlayer::NearestEnemy() {
    const auto player = GameManager::Instance()->Player();
    if (!player) {
        return nullptr;
    }
    std::shared_ptr<quorl::GameObject> nearest;
    double nearestDistance = std::numeric_limits<double>::max();
    // Enemies and bosses compete by distance alone, measured from centre to centre. On a tie the
    // one found first stays, so an ordinary enemy goes before a boss.
    for (const char* tag : {ui::tags::Enemy, ui::tags::Boss}) {
        for (const auto& enemy : quorl::GameObject::FindGameObjectsWithTag(tag)) {
            const double distance = (enemy->RelativePosition() - player->RelativePosition()).Length();
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = enemy;
            }
        }
    }
    return nearest;
}

std::set<SoakPlayer::KeyCode> SoakPlayer::SteeringKeys() {
    // An intent can outlast the floor it was chosen for, for example when another scene comes on
    // top, and must not steer there.
    if (intent.goal == Goal::None || OnTop() != Screen::Level) {
        return {};
    }
    const auto player = GameManager::Instance()->Player();
    // The door is held weakly: if it is gone by now, lock() gives null and the player stops
    // walking instead of heading for a dead object.
    const auto target = intent.goal == Goal::Door ? door.lock() : NearestEnemy();
    if (!player || !target) {
        return {};
    }
    // A door sits in its wall: walking at it ends with the feet in its trigger.
    const Point way = target->RelativePosition() - Feet(*player);
    std::set<KeyCode> keys;
    // The axes are judged apart, so two keys together walk diagonally. With the target 30 to the
    // right and 4 above, only D is held, as 4 is within the slack of 6; without the slack the
    // player would jitter around the target.
    if (way.x > STEERING_SLACK) keys.insert(KeyCode::D);
    if (way.x < -STEERING_SLACK) keys.insert(KeyCode::A);
    if (way.y > STEERING_SLACK) keys.insert(KeyCode::S);
    if (way.y < -STEERING_SLACK) keys.insert(KeyCode::W);
    return keys;
}

void SoakPlayer::HoldOnly(const std::set<KeyCode>& wanted) {
    for (auto key = held.begin(); key != held.end();) {
        // erase returns the next key, so the loop steps on by itself only when the key stays.
        if (wanted.count(*key) == 0) {
            testsupport::ReleaseKey(*key);
            key = held.erase(key);
        } else {
            ++key;
        }
    }
    for (const KeyCode key : wanted) {
        // insert reports true only for a key not yet held, so a key wanted over many frames is
        // pressed and counted once.
        if (held.insert(key).second) {
            testsupport::PressKey(key);
            ++counts.keyPresses;
        }
    }
}

std::string SoakPlayer::Summary() const {
    std::ostringstream summary;
    summary << "floors entered " << counts.floorsEntered << ", deepest floor " << counts.deepestFloor
            << ", floors won " << counts.floorsWon << ", room changes " << counts.roomChanges << ", boss rooms "
            << counts.bossRoomsEntered << ", deaths " << counts.deaths << ", clicks " << counts.clicks
            << ", key presses " << counts.keyPresses << "\nscenes come on top:";
    for (const auto& [scene, times] : counts.sceneEntries) {
        summary << ' ' << scene << " " << times << ',';
    }
    return summary.str();
}
