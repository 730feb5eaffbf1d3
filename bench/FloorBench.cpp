// Floor benchmark: what the player waits for when a floor begins, the floor laid out, populated
// and shown in the game's own level scene up to the end of its first frame, once for each of a
// run of floor seeds. Prints the median and 95th percentile, beside the goal of 5 ms.
//
// usage: FloorBench [seeds]   (from the repository root; SDL_VIDEODRIVER=dummy for the software renderer)

#include "BenchFigures.h"

#include "GameManager.h"
#include "scenes/LevelScene.h"

#include "quorl/Engine.h"
#include "quorl/Renderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    constexpr double FRAME_MILLISECONDS = 1000.0 / 144.0;
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Floor bench", 1280, 720, false});
    GameManager& game = *GameManager::Instance();
    game.CreatePlayer("Rusty knife");

    std::vector<double> milliseconds;
    std::vector<double> creation;
    std::vector<double> firstFrame;
    {
        const bench::QuietLog quiet;
        // One floor beforehand, so that the pictures and fonts every floor shares are loaded.
        engine.PushScene(std::make_shared<LevelScene>(1, seeds));
        engine.StepFrame(FRAME_MILLISECONDS);
        engine.PopScene();
        for (int seed = 0; seed < seeds; ++seed) {
            const auto start = std::chrono::steady_clock::now();
            engine.PushScene(std::make_shared<LevelScene>(1, seed));
            creation.push_back(bench::MillisecondsSince(start));
            const auto frameStart = std::chrono::steady_clock::now();
            engine.StepFrame(FRAME_MILLISECONDS);
            firstFrame.push_back(bench::MillisecondsSince(frameStart));
            milliseconds.push_back(bench::MillisecondsSince(start));
            engine.PopScene();
        }
    }
    const bench::Figures figures = bench::FiguresOf(milliseconds);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(engine.Renderer()->SDLRenderer(), &info);
    std::printf("renderer: %s; floor 1, %d seeds\n", info.name, seeds);
    std::printf("floor layout + population + first frame: median %.3f ms, p95 %.3f ms (goal: median under 5 ms)\n",
                figures.median, figures.p95);
    const bench::Figures created = bench::FiguresOf(creation);
    const bench::Figures drawn = bench::FiguresOf(firstFrame);
    std::printf("  of which the scene's creation (layout, population, HUD, minimap): median %.3f ms, p95 %.3f ms\n",
                created.median, created.p95);
    std::printf("  and the first frame: median %.3f ms, p95 %.3f ms\n", drawn.median, drawn.p95);
    return 0;
}
