// Busy-room benchmark: the game's own level scene in its boss room, with the HUD, the minimap, the
// boss bar, the boss, ten enemies, three bombs and the projectiles they fire, frame by frame,
// against a bare SDL2 + Box2D loop that draws the same pictures through the same cameras and
// steps the same bodies. Enemies and bombs that are gone are replaced between frames. The two take
// turns, the bare loop taking the room anew after each turn of the game. Prints the median and
// 95th percentile ms/frame of both, their ratio per round and in all, and how many pixels of the
// moments taken differ between the two at most. Then Tamblo dies in that room, and the death
// screen is measured the same way, once more with its overlay switched off, so that the overlay's
// own cost shows.
//
// usage: LevelBench [frames]   (from the repository root; SDL_VIDEODRIVER=dummy for the software renderer)

#include "BenchFigures.h"
#include "BusyRoom.h"
#include "ContactRecorder.h"

#include "GameManager.h"
#include "scenes/LevelScene.h"
#include "scripts/PlayerTakeDamage.h"
#include "ui/Tags.h"

#include "quorl/BoxCollider.h"
#include "quorl/Camera.h"
#include "quorl/CircleCollider.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/PhysicsManager.h"
#include "quorl/Renderer.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"
#include "quorl/Time.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int LEVEL = 2;
constexpr int SEED = 20261219;
constexpr int ROUNDS = 5;
// Within a round the game and the bare loop take turns this many frames at a time, so that both
// meet the same load of the machine, which changes within seconds where other work shares it.
constexpr int TURN = 10;
constexpr double FRAME_MILLISECONDS = bench::BusyRoom::FRAME_MILLISECONDS;

// One frame as the bare loop draws it: per camera its image, cleared, the pictures copied in,
// then the image copied into the window.
struct BareFrame {
    BareFrame() { world.SetContactListener(&contacts); }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    struct Draw {
        SDL_Texture* texture;
        SDL_Rect destination;
        double angle;
        int flip;
        float scale;
        int body; // index into bodies, or -1 for a picture that does not move
    };
    struct View {
        SDL_Texture* image;
        SDL_Color background;
        SDL_Rect destination;
        std::vector<Draw> draws;
    };
    std::vector<View> views;
    std::map<std::string, SDL_Texture*> pictures;
    std::map<const quorl::Camera*, SDL_Texture*> images;
    // The texts' pictures of the moment taken.
    std::vector<SDL_Texture*> owned;
    b2World world{b2Vec2(0.0f, 0.0f)};
    bench::ContactRecorder contacts;
    std::vector<b2Body*> bodies;
    std::vector<b2Vec2> startPositions;
};

SDL_Texture* BarePicture(SDL_Renderer* sdl, BareFrame& bare, const std::string& path) {
    SDL_Texture*& texture = bare.pictures[path];
    if (!texture) {
        // Translucent pictures blend exactly from RGBA8888, as the engine draws them.
        SDL_Surface* picture = IMG_Load(path.c_str());
        SDL_Surface* rgba = picture && quorl::Renderer::HasTranslucentPixels(picture)
                                ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA8888, 0)
                                : nullptr;
        texture = SDL_CreateTextureFromSurface(sdl, rgba ? rgba : picture);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(picture);
    }
    return texture;
}

// Box2D bodies as the engine makes them: every object of the scene with a collider, its rigid
// body's type, damping and mass, fixed rotation.
void AddBareBodies(quorl::Scene& scene, BareFrame& bare, std::map<const quorl::GameObject*, int>& bodyOf) {
    const float metersPerPixel = 1.0f / static_cast<float>(quorl::PIXELS_PER_METER);
    for (const auto& object : scene.Contents()) {
        const auto boxes = object ? object->GetComponents<quorl::BoxCollider>()
                                  : decltype(object->GetComponents<quorl::BoxCollider>()){};
        const auto circles = object ? object->GetComponents<quorl::CircleCollider>()
                                    : decltype(object->GetComponents<quorl::CircleCollider>()){};
        if (boxes.empty() && circles.empty()) {
            continue;
        }
        const auto rigidBody = object->GetComponent<quorl::RigidBody>();
        b2BodyDef definition;
        definition.type = rigidBody ? static_cast<b2BodyType>(rigidBody->Type()) : b2_kinematicBody;
        const quorl::Point position = object->RelativePosition();
        definition.position = {static_cast<float>(position.x) * metersPerPixel,
                               static_cast<float>(position.y) * metersPerPixel};
        definition.fixedRotation = true;
        definition.linearDamping = rigidBody ? rigidBody->LinearDamping() : 0.0f;
        b2Body* body = bare.world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.friction = 0.2f;
        fixture.density = 0.0f;
        for (const auto& box : boxes) {
            b2PolygonShape shape;
            shape.SetAsBox(static_cast<float>(box->width) * metersPerPixel * 0.5f,
                           static_cast<float>(box->height) * metersPerPixel * 0.5f,
                           {static_cast<float>(box->OffsetX()) * metersPerPixel,
                            static_cast<float>(box->OffsetY()) * metersPerPixel},
                           0.0f);
            fixture.shape = &shape;
            fixture.isSensor = box->IsTrigger();
            body->CreateFixture(&fixture);
        }
        for (const auto& circle : circles) {
            b2CircleShape shape;
            shape.m_radius = static_cast<float>(circle->radius) * metersPerPixel;
            shape.m_p = {static_cast<float>(circle->OffsetX()) * metersPerPixel,
                         static_cast<float>(circle->OffsetY()) * metersPerPixel};
            fixture.shape = &shape;
            fixture.isSensor = circle->IsTrigger();
            body->CreateFixture(&fixture);
        }
        b2MassData mass{rigidBody ? static_cast<float>(rigidBody->Mass()) : 0.0f, b2Vec2(0.0f, 0.0f), 0.0f};
        body->SetMassData(&mass);
        bodyOf[object.get()] = static_cast<int>(bare.bodies.size());
        bare.bodies.push_back(body);
        bare.startPositions.push_back(body->GetPosition());
    }
}

// The pictures and texts the engine draws for one camera, in its order: layer by layer, sprites
// by their order in layer, then texts in list order; centred sprites, top-left texts.
void AddBareView(SDL_Renderer* sdl, quorl::Renderer& renderer, quorl::Scene& scene, const quorl::Camera& camera,
                 Uint32 imageFormat, const std::map<const quorl::GameObject*, int>& bodyOf, BareFrame& bare) {
    BareFrame::View view{};
    int imageWidth = WIDTH;
    int imageHeight = HEIGHT;
    if (camera.Target()) {
        imageWidth = static_cast<int>(camera.AspectWidth());
        imageHeight = static_cast<int>(camera.AspectHeight());
    }
    // One image per camera for every moment, as the engine keeps one.
    SDL_Texture*& image = bare.images[&camera];
    if (!image) {
        image = SDL_CreateTexture(sdl, imageFormat, SDL_TEXTUREACCESS_TARGET, imageWidth, imageHeight);
    }
    view.image = image;
    view.background = quorl::Renderer::TransformColorToSDLColor(camera.BackgroundColor());
    view.destination = {camera.Target() ? camera.Target()->x : 0, camera.Target() ? camera.Target()->y : 0,
                        static_cast<int>(camera.AspectWidth()), static_cast<int>(camera.AspectHeight())};
    const quorl::Point corner = camera.RelativePosition();
    const auto inView = [&camera, &corner](double x, double y, int w, int h) {
        return camera.AspectWidth() + corner.x > x && w + x > corner.x && camera.AspectHeight() + corner.y > y &&
               h + y > corner.y;
    };

    std::map<int, std::pair<std::vector<std::shared_ptr<quorl::Sprite>>, std::vector<std::shared_ptr<quorl::Text>>>>
        layers;
    for (const auto& object : scene.Contents()) {
        if (!object || !object->IsActiveInWorld()) {
            continue;
        }
        auto& sprites = layers[object->Layer()].first;
        for (auto& sprite : object->GetComponents<quorl::Sprite>()) {
            if (sprite->Active()) {
                sprites.push_back(sprite);
            }
        }
    }
    for (const auto& object : scene.Contents()) {
        if (auto text = std::dynamic_pointer_cast<quorl::Text>(object); text && text->Active()) {
            layers[text->Layer()].second.push_back(text);
        }
    }
    for (auto layer = layers.lower_bound(0); layer != layers.end(); ++layer) {
        auto& sprites = layer->second.first;
        std::sort(sprites.begin(), sprites.end(),
                  [](const auto& a, const auto& b) { return a->OrderInLayer() < b->OrderInLayer(); });
        for (const auto& sprite : sprites) {
            SDL_Texture* texture = BarePicture(sdl, bare, sprite->Texture());
            const auto object = sprite->GameObject().lock();
            if (!texture || !object) {
                continue;
            }
            int w = 0;
            int h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            if (sprite->CutoffWidth() != quorl::Sprite::NO_CUTOFF) {
                w = static_cast<int>(sprite->CutoffWidth());
            }
            const float scale = static_cast<float>(object->Transform().scale);
            const quorl::Point at = object->RelativePosition();
            const double x = at.x / scale;
            const double y = at.y / scale;
            if (!inView(x, y, w, h)) {
                continue;
            }
            const int left = static_cast<int>(x) - static_cast<int>(corner.x) - w / 2;
            const int top = static_cast<int>(y) - static_cast<int>(corner.y) - h / 2;
            const auto body = bodyOf.find(object.get());
            view.draws.push_back(
                {texture,
                 {left, top, w, h},
                 object->Transform().rotation,
                 (sprite->FlipX() ? SDL_FLIP_HORIZONTAL : 0) | (sprite->FlipY() ? SDL_FLIP_VERTICAL : 0),
                 scale,
                 body == bodyOf.end() ? -1 : body->second});
        }
        for (const auto& text : layer->second.second) {
            if (text->Content().empty()) {
                continue;
            }
            TTF_Font* font = renderer.LoadFont(text->Font(), text->Size()).get();
            TTF_SetFontStyle(font, static_cast<int>(text->GetFontStyle()));
            SDL_Surface* surface = TTF_RenderText_Blended_Wrapped(
                font, text->Content().c_str(), quorl::Renderer::TransformColorToSDLColor(text->TextColor()),
                static_cast<Uint32>(text->Width()));
            // Anti-aliased edges blend exactly from an RGBA8888 texture, as the engine draws them.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
            SDL_Texture* texture =
                SDL_CreateTextureFromSurface(sdl, imageFormat == SDL_PIXELFORMAT_RGBA8888 ? surface : rgba);
            bare.owned.push_back(texture);
            const int w = surface->w;
            const int h = surface->h;
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(surface);
            const quorl::Point at = text->RelativePosition();
            if (!inView(at.x, at.y, w, h)) {
                continue;
            }
            int left = static_cast<int>(at.x) - static_cast<int>(corner.x);
            if (text->TextAlignment() == quorl::Alignment::center) {
                left += static_cast<int>((text->Width() - w) * 0.5);
            } else if (text->TextAlignment() == quorl::Alignment::right) {
                left += static_cast<int>(text->Width() - w);
            }
            view.draws.push_back(
                {texture, {left, static_cast<int>(at.y) - static_cast<int>(corner.y), w, h}, 0.0, 0, 1.0f, -1});
        }
    }
    bare.views.push_back(std::move(view));
}

// A frame of a plain SDL2 + Box2D program: events, one physics step, the pictures of moving
// bodies placed where their bodies are, every camera drawn, present. Every body is pushed awake
// before the step, as the engine pushes each body with a rigid body by its script's force; the
// pushes themselves are the scripts', of which the bare loop has none.
void RunBareFrame(SDL_Renderer* sdl, BareFrame& bare, bool step) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    if (step) {
        for (b2Body* body : bare.bodies) {
            body->ApplyLinearImpulse(b2Vec2(0.0f, 0.0f), body->GetPosition(), true);
        }
        bare.world.Step(quorl::PHYSICS_TIME_STEP, 6, 2);
        bare.contacts.Clear();
    }
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const float pixelsPerMeter = static_cast<float>(quorl::PIXELS_PER_METER);
    for (const BareFrame::View& view : bare.views) {
        SDL_SetRenderTarget(sdl, view.image);
        SDL_SetRenderDrawColor(sdl, view.background.r, view.background.g, view.background.b, view.background.a);
        SDL_RenderClear(sdl);
        for (const BareFrame::Draw& draw : view.draws) {
            SDL_Rect destination = draw.destination;
            if (draw.body >= 0) {
                const auto body = static_cast<std::size_t>(draw.body);
                const b2Vec2 moved = bare.bodies[body]->GetPosition() - bare.startPositions[body];
                destination.x += static_cast<int>(std::lround(moved.x * pixelsPerMeter / draw.scale));
                destination.y += static_cast<int>(std::lround(moved.y * pixelsPerMeter / draw.scale));
            }
            if (draw.scale != 1.0f) {
                SDL_RenderSetScale(sdl, draw.scale, draw.scale);
            }
            SDL_RenderCopyEx(sdl, draw.texture, nullptr, &destination, draw.angle, nullptr,
                             static_cast<SDL_RendererFlip>(draw.flip));
            if (draw.scale != 1.0f) {
                SDL_RenderSetScale(sdl, 1.0f, 1.0f);
            }
        }
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderCopy(sdl, view.image, nullptr, &view.destination);
    }
    SDL_RenderPresent(sdl);
}

// The bare loop's copy of the scene as it stands: its bodies, and every camera's pictures in the
// format of that camera's image in the engine.
void TakeBareFrame(quorl::Engine& engine, quorl::Scene& scene, BareFrame& bare) {
    std::map<const quorl::GameObject*, int> bodyOf;
    AddBareBodies(scene, bare, bodyOf);
    for (const auto& camera : quorl::GameObject::FindObjectsOfType<quorl::Camera>(false)) {
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_QueryTexture(engine.Renderer()->CreateOrGetTextureForCamera(camera).get(), &format, nullptr, nullptr,
                         nullptr);
        AddBareView(engine.Renderer()->SDLRenderer(), *engine.Renderer(), scene, *camera, format, bodyOf, bare);
    }
}

std::size_t DrawsOf(const BareFrame& bare) {
    std::size_t draws = 0;
    for (const auto& view : bare.views) {
        draws += view.draws.size();
    }
    return draws;
}

// Lets go of the moment taken, its bodies and its texts' pictures, keeping the pictures and the
// cameras' images for the next one.
void ForgetMoment(BareFrame& bare) {
    for (SDL_Texture* texture : bare.owned) {
        SDL_DestroyTexture(texture);
    }
    bare.owned.clear();
    bare.views.clear();
    for (b2Body* body : bare.bodies) {
        bare.world.DestroyBody(body);
    }
    bare.bodies.clear();
    bare.startPositions.clear();
    bare.contacts.Clear();
}

void ReleaseBare(BareFrame& bare) {
    ForgetMoment(bare);
    for (const auto& [path, texture] : bare.pictures) {
        SDL_DestroyTexture(texture);
    }
    for (const auto& [camera, image] : bare.images) {
        SDL_DestroyTexture(image);
    }
}

// Draws this moment of the room through the engine and through the bare loop, which takes the
// room's pictures and bodies into `bare`, and counts the pixels that differ.
long DrawBothAndCompare(quorl::Engine& engine, bench::BusyRoom& room, BareFrame& bare) {
    SDL_Renderer* sdl = engine.Renderer()->SDLRenderer();
    room.KeepBusy();
    engine.Render();
    const std::vector<Uint32> enginePicture = bench::WindowPixels(sdl);
    TakeBareFrame(engine, *room.Scene(), bare);
    RunBareFrame(sdl, bare, false);
    return bench::CountDiffering(enginePicture, bench::WindowPixels(sdl));
}

// One game frame, timed; false once the level scene is no longer on top.
bool TimedGameFrame(quorl::Engine& engine, const std::shared_ptr<LevelScene>& scene, std::vector<double>& times) {
    const auto start = std::chrono::steady_clock::now();
    engine.StepFrame(FRAME_MILLISECONDS);
    times.push_back(bench::MillisecondsSince(start));
    if (engine.PeekScene() != scene) {
        std::fprintf(stderr, "the level scene left the top after %zu frames: the figures would be another screen's\n",
                     times.size());
        return false;
    }
    return true;
}

void PrintFigures(const char* what, const std::vector<double>& times) {
    const bench::Figures figures = bench::FiguresOf(times);
    std::printf("%s: median %.3f ms/frame, p95 %.3f ms/frame\n", what, figures.median, figures.p95);
}

// Tamblo dies in the busy room; its death screen is drawn by the game with and without the overlay
// and by the bare loop, in alternating rounds within the wait before the game-over screen.
bool MeasureDeathScreen(quorl::Engine& engine, bench::BusyRoom& room, int frames) {
    // Half speed doubles the wait to ten seconds of frames: enough for every round below.
    constexpr int MOST_FRAMES_PER_ROUND = 120;
    const int deathFrames = std::min(frames, MOST_FRAMES_PER_ROUND);
    SDL_Renderer* sdl = engine.Renderer()->SDLRenderer();
    quorl::Time::TimeScale(0.5);
    GameManager::Instance()->Player()->GetComponent<PlayerTakeDamage>()->PlayerDied();
    const auto overlay = quorl::GameObject::Find("deathOverlay");
    if (!overlay) {
        std::fprintf(stderr, "no death overlay after the player died\n");
        return false;
    }
    // The overlay's picture and the label's text are made in the first frames.
    room.Run(10);
    BareFrame bare;
    const long differing = DrawBothAndCompare(engine, room, bare);

    std::vector<double> withOverlay;
    std::vector<double> withoutOverlay;
    std::vector<double> bareTimes;
    for (int round = 0; round < ROUNDS; ++round) {
        for (const bool shown : {true, false}) {
            overlay->Active(shown);
            for (int frame = 0; frame < deathFrames; ++frame) {
                room.KeepBusy();
                if (!TimedGameFrame(engine, room.Scene(), shown ? withOverlay : withoutOverlay)) {
                    return false;
                }
            }
        }
        overlay->Active(true);
        for (int frame = 0; frame < deathFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            RunBareFrame(sdl, bare, true);
            bareTimes.push_back(bench::MillisecondsSince(start));
        }
    }
    std::printf("death screen: %zu cameras, %zu pictures drawn; %d frames x %d rounds\n", bare.views.size(),
                DrawsOf(bare), deathFrames, ROUNDS);
    ReleaseBare(bare);
    std::printf("pixels differing between game and bare loop on the death screen: %ld\n", differing);
    PrintFigures("death screen, game", withOverlay);
    PrintFigures("death screen, game without the overlay", withoutOverlay);
    PrintFigures("death screen, bare", bareTimes);
    const double overlayCost = bench::FiguresOf(withOverlay).median - bench::FiguresOf(withoutOverlay).median;
    std::printf("the overlay's cost: %.3f ms/frame (goal 2 or below); game speed on the death screen: %.2fx\n",
                overlayCost, std::min(1.0, FRAME_MILLISECONDS / bench::FiguresOf(withOverlay).median));
    return true;
}

// The busy room drawn by the game and by the bare loop, taking turns. The bare loop takes the
// room's pictures and bodies as they are after each turn of the game, so that both draw the same
// from moment to moment; both draw each moment once and are compared.
bool MeasureBusyRoom(quorl::Engine& engine, bench::BusyRoom& room, int frames) {
    SDL_Renderer* sdl = engine.Renderer()->SDLRenderer();
    std::vector<double> gameTimes;
    std::vector<double> bareTimes;
    std::vector<double> roundRatios;
    double bosses = 0.0, enemies = 0.0, bombs = 0.0, projectiles = 0.0;
    long differing = 0;
    std::size_t moments = 0;
    std::size_t pictures = 0;
    std::size_t bodies = 0;
    BareFrame bare;
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<double> roundGame;
        std::vector<double> roundBare;
        for (int done = 0; done < frames; done += TURN) {
            const int turn = std::min(TURN, frames - done);
            for (int frame = 0; frame < turn; ++frame) {
                room.KeepBusy();
                bosses += room.Count(ui::tags::Boss);
                enemies += room.Count(ui::tags::Enemy);
                bombs += room.LiveBombs();
                projectiles += room.Count(ui::tags::EnemyProjectile);
                if (!TimedGameFrame(engine, room.Scene(), roundGame)) {
                    return false;
                }
            }
            ForgetMoment(bare);
            differing = std::max(differing, DrawBothAndCompare(engine, room, bare));
            ++moments;
            pictures += DrawsOf(bare);
            bodies += bare.bodies.size();
            // Untimed: the first step of bodies made anew finds every contact again, while the
            // game's world goes on from frame to frame.
            RunBareFrame(sdl, bare, true);
            for (int frame = 0; frame < turn; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                RunBareFrame(sdl, bare, true);
                roundBare.push_back(bench::MillisecondsSince(start));
            }
        }
        roundRatios.push_back(bench::FiguresOf(roundGame).median / bench::FiguresOf(roundBare).median);
        gameTimes.insert(gameTimes.end(), roundGame.begin(), roundGame.end());
        bareTimes.insert(bareTimes.end(), roundBare.begin(), roundBare.end());
    }
    const double perMoment = 1.0 / static_cast<double>(moments);
    std::printf("renderer: %s; %zu cameras, %.1f pictures drawn and %.1f bodies on average over %zu moments; "
                "%d frames x %d rounds, taking turns %d frames at a time\n",
                SDL_GetCurrentVideoDriver(), bare.views.size(), static_cast<double>(pictures) * perMoment,
                static_cast<double>(bodies) * perMoment, moments, frames, ROUNDS, TURN);
    ReleaseBare(bare);
    const double counted = static_cast<double>(frames) * ROUNDS;
    std::printf("in the room on average: %.1f bosses, %.1f enemies, %.1f bombs, %.1f enemy projectiles\n",
                bosses / counted, enemies / counted, bombs / counted, projectiles / counted);
    std::printf("pixels differing between game and bare loop, at most: %ld\n", differing);
    PrintFigures("game", gameTimes);
    PrintFigures("bare", bareTimes);
    std::printf("ratio of medians per round:");
    for (const double ratio : roundRatios) {
        std::printf(" %.3f", ratio);
    }
    std::printf("\nratio of medians: %.3f (goal 1.15 or below)\n",
                bench::FiguresOf(gameTimes).median / bench::FiguresOf(bareTimes).median);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Level bench", WIDTH, HEIGHT, false});
    const bench::QuietLog quiet;
    bench::BusyRoom room(LEVEL, SEED, SEED);
    room.Run(144);
    return MeasureBusyRoom(engine, room, frames) && MeasureDeathScreen(engine, room, frames) ? 0 : 1;
}
