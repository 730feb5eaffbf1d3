/*
 * Fills a level scene and tops it up before every engine step. The scene's contents list is the
 * shared state: the constructor searches it for the boss, KeepBusy adds to it and both counters
 * read it afresh, so no separate tally can drift. The constructor pushes the scene first, because
 * Run steps whatever the engine has on its stack.
 */
#include "BusyRoom.h"

#include "GameManager.h"
#include "levelgen/DataTables.h"
#include "levelgen/EnemyFactory.h"
#include "levelgen/Play.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/TennisBallBehaviour.h"
#include "ui/Tags.h"
#include "utils/RandomHelper.h"

#include "quorl/Engine.h"
#include "quorl/GameObject.h"

#include <algorithm>
#include <cstdlib>

namespace bench {
namespace {

// Hit points no enemy and no bomb gets through: a dead boss ends the floor, a dead Tamblo the run.
constexpr double TOUGH = 1e9;

} // namespace

BusyRoom::BusyRoom(int level, int floorSeed, std::uint32_t gameSeed)
    : level(level), scene(std::make_shared<LevelScene>(level, floorSeed)) {
    // The scene is already built by the initialiser list; reseeding here makes the draws of the
    // push and the room change start from gameSeed.
    RandomHelper::Instance() = RandomHelper(gameSeed);
    GameManager& game = *GameManager::Instance();
    // A floor draws a theme other than the last floor's: the one after the first, whose is the default.
    game.GetThemeManager().SetTheme("default");
    quorl::Engine::Instance().PushScene(scene);
    game.Player()->GetComponent<CharacterStatsComponent>()->hp = TOUGH;
    scene->GoToRoom(game.LevelData().bossRoom, {0, 200});
    // Searched after GoToRoom, so that it covers what the scene holds once the room is entered.
    for (const auto& object : scene->Contents()) {
        const auto stats =
            object && object->Tag() == ui::tags::Boss ? object->GetComponent<CharacterStatsComponent>() : nullptr;
        if (stats) {
            stats->hp = TOUGH;
        }
    }
}

void BusyRoom::KeepBusy() {
    while (Count(ui::tags::Enemy) < ENEMIES) {
        auto enemy = levelgen::EnemyFactory::GenEnemy(usedBoxes, level);
        if (!enemy) {
            // No enemy came back: forget the taken boxes and try again, so later enemies may
            // overlap earlier ones.
            usedBoxes.clear();
            continue;
        }
        levelgen::Enter(enemy, levelgen::Lies::InRoom);
        scene->Contents().push_back(enemy);
        for (const auto& child : enemy->Children()) {
            levelgen::Enter(child, levelgen::Lies::OnItsOwn);
            scene->Contents().push_back(child);
        }
    }
    while (LiveBombs() < BOMBS) {
        const levelgen::WeaponStats& gadget = levelgen::gadgetOptions.front();
        const auto bomb = TennisBallBehaviour::CreateBomb(gadget.name, gadget.sprite);
        // x runs from -200 to 199 and y from -100 to 199: a rand of 450 gives x = 50.
        bomb->Transform().position = {static_cast<double>(std::rand() % 400 - 200),
                                      static_cast<double>(std::rand() % 300 - 100)};
        levelgen::Enter(bomb, levelgen::Lies::InRoom);
    }
}

void BusyRoom::Run(int count) {
    for (int frame = 0; frame < count; ++frame) {
        KeepBusy();
        quorl::Engine::Instance().StepFrame(FRAME_MILLISECONDS);
    }
}

int BusyRoom::Count(const std::string& tag) const {
    const auto& contents = scene->Contents();
    return static_cast<int>(std::count_if(contents.begin(), contents.end(),
                                          [&tag](const auto& object) { return object && object->Tag() == tag; }));
}

// An exploded bomb still in the contents does not count, so KeepBusy replaces it at once.
int BusyRoom::LiveBombs() const {
    int count = 0;
    for (const auto& object : scene->Contents()) {
        const auto fuse = object ? object->GetComponent<TennisBallBehaviour>() : nullptr;
        count += fuse && !fuse->exploded ? 1 : 0;
    }
    return count;
}

} // namespace bench
