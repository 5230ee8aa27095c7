// Drawing cost: the engine's renderer against a plain SDL loop drawing the same 300 blended 96-pixel
// quads on the same 1024 x 768 software renderer, one frame of each in turn (budget: ours at most 1.2
// times plain), and the cost of making and dropping 1,000 sprites whose pictures are placeholders.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kQuads = 300;
constexpr int kSide = 96;
constexpr Size kView{1024, 768};
constexpr Color4B kTint{255, 255, 255, 200};

// One software target, one picture and one set of positions shared by both loops.
struct Scene {
    std::unique_ptr<Renderer> renderer{Renderer::createSoftware(kView)};
    RefPtr<Texture> picture;
    std::vector<Vec2> positions;

    Scene() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 2), p[2] = 160;
                p[3] = static_cast<uint8_t>(128 + (x + y) % 128);
            }
        picture = Texture::createWithSurface("bench.png", s);
        Random random(7);
        for (int i = 0; i < kQuads; ++i)
            positions.emplace_back(
                static_cast<float>(random.nextInt(0, static_cast<int>(kView.width) - kSide)),
                static_cast<float>(random.nextInt(0, static_cast<int>(kView.height) - kSide)));
    }
    static Scene& get() {
        static Scene scene;
        return scene;
    }
};

void drawWithEngine(Scene& scene) {
    Renderer& renderer = *scene.renderer;
    const Rect source(0, 0, kSide, kSide);
    renderer.beginFrame(Color4B::BLACK);
    for (Vec2 p : scene.positions)
        renderer.drawTexture(scene.picture.get(), source, AffineTransform{1, 0, 0, 1, p.x, p.y},
                             Size(kSide, kSide), kTint);
    renderer.endFrame();
}

void drawWithPlainSdl(Scene& scene, SDL_Texture* texture) {
    SDL_Renderer* target = scene.renderer->sdl();
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Color color{kTint.r, kTint.g, kTint.b, kTint.a};
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    for (Vec2 p : scene.positions) {
        // The same quad the engine draws: node y-up turned into the target's y-down rows.
        float left = p.x, right = p.x + kSide, bottom = kView.height - p.y, top = bottom - kSide;
        SDL_Vertex v[4] = {{{left, top}, color, {0, 0}},
                           {{right, top}, color, {1, 0}},
                           {{right, bottom}, color, {1, 1}},
                           {{left, bottom}, color, {0, 1}}};
        SDL_RenderGeometry(target, texture, v, 4, indices, 6);
    }
    SDL_RenderFlush(target);
}

// The sum of both loops' frames; one frame of each in turn, their order swapped every iteration, so a
// machine that speeds up or slows down during the run weighs on both alike.
double engineSeconds = 0, plainSeconds = 0;

void BM_EngineAgainstPlainSdlQuads(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene& scene = Scene::get();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer->sdl(), scene.picture->getSurface());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    double engine = 0, plain = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if (engineFirst == (turn == 0))
                drawWithEngine(scene);
            else
                drawWithPlainSdl(scene, texture);
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            (engineFirst == (turn == 0) ? engine : plain) += took;
        }
        engineFirst = !engineFirst;
    }
    SDL_DestroyTexture(texture);
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine / frames * 1e3;
    state.counters["plain_ms"] = plain / frames * 1e3;
    state.counters["quads"] = static_cast<double>(scene.renderer->quadsDrawn());
    engineSeconds += engine;
    plainSeconds += plain;
}
BENCHMARK(BM_EngineAgainstPlainSdlQuads)->Unit(benchmark::kMillisecond);

void BM_ThousandPlaceholderSprites(benchmark::State& state) {
    Log::setEchoToStderr(false);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    char name[32];
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            std::snprintf(name, sizeof name, "absent_%d.png", i % 50);
            benchmark::DoNotOptimize(Sprite::create(name));
        }
        AutoreleasePool::instance().drain();
        cache->removeUnusedTextures();
    }
    Log::setEchoToStderr(true);
}
BENCHMARK(BM_ThousandPlaceholderSprites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (plainSeconds > 0)
        std::printf("engine renderer / plain SDL loop: %.3f (budget <= 1.2)\n", engineSeconds / plainSeconds);
    return 0;
}
