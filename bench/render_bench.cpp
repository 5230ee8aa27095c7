// Drawing cost: the engine's renderer against a plain SDL loop drawing the same 300 blended 96-pixel
// quads on the same 1024 x 768 software renderer (budget: ours at most 1.2 times plain), once with a
// picture and once with stand-ins of absent pictures from the asset table, and the cost of making and
// dropping 1,000 sprites whose pictures are stand-ins.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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

// Times the same frame of quads through two drawing loops, then the churn of short-lived sprites.
// The Scene singleton supplies the render target and positions to engineQuads and plainQuads,
// while the BM_ functions choose which pictures go in, so a pair differs only in its drawing path.
// RatioReporter collects the times as the library reports them and divides the pairs in its
// Finalize, after the last benchmark has run.
constexpr int kQuads = 300;
constexpr int kSide = 96;
constexpr Size kView{1024, 768};
// The alpha of 200 keeps even the picture's opaque pixels translucent: 255 * 200 / 255 = 200.
constexpr Color4B kTint{255, 255, 255, 200};

// One software target, one picture and one set of positions shared by both loops.
struct Scene {
    // Declared first, so it is destroyed last, after the picture has dropped its reference.
    std::unique_ptr<Renderer> renderer{Renderer::createSoftware(kView)};
    RefPtr<Texture> picture;
    std::vector<Vec2> positions;

    Scene() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Rows are stepped by pitch, not kSide * 4, because SDL may pad them.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 2), p[2] = 160;
                // Alpha runs from 128 to 255 and wraps: x + y = 127 gives 255, x + y = 128 gives
                // 128 again. No pixel is fully transparent.
                p[3] = static_cast<uint8_t>(128 + (x + y) % 128);
            }
        picture = Texture::createWithSurface("bench.png", s);
        // The fixed seed repeats the layout from run to run. Subtracting kSide bounds the corners
        // by 928 and 672, so whole quads stay within the view and clipping does not alter the
        // work.
        Random random(7);
        for (int i = 0; i < kQuads; ++i)
            positions.emplace_back(
                static_cast<float>(random.nextInt(0, static_cast<int>(kView.width) - kSide)),
                static_cast<float>(random.nextInt(0, static_cast<int>(kView.height) - kSide)));
    }
    // Built on the first call. The drawing loops call it before their timed part, so the setup is
    // not measured.
    static Scene& get() {
        static Scene scene;
        return scene;
    }
};

// Stand-ins of the game's buttons, icons and goods, drawn once by the texture cache.
const std::vector<RefPtr<Texture>>& standIns() {
    // The static keeps these references until exit, which is what lets standInPictures hand out
    // raw pointers. The echo is off only while the absent names are looked up.
    static std::vector<RefPtr<Texture>> textures = [] {
        Log::setEchoToStderr(false);
        std::vector<RefPtr<Texture>> made;
        for (const char* name :
             {"alert_start_button3.png", "alert_daily_bonus_coin.png", "alert_start_icon5.png",
              "selection_button_1.png", "BT_home.png", "alert_life_heart.png"})
            made.emplace_back(Director::getInstance()->getTextureCache()->addImage(name));
        Log::setEchoToStderr(true);
        return made;
    }();
    return textures;
}

// The list must not be empty, since its size is the divisor that cycles the pictures: with six of
// them, quad 7 takes picture 1.
void engineQuads(benchmark::State& state, const std::vector<Texture*>& pictures) {
    Scene& scene = Scene::get();
    Renderer& renderer = *scene.renderer;
    for (auto _ : state) {
        renderer.beginFrame(Color4B::BLACK);
        for (size_t i = 0; i < scene.positions.size(); ++i) {
            Texture* picture = pictures[i % pictures.size()];
            Vec2 p = scene.positions[i];
            // The source is the picture's whole content but the target is kSide square, so
            // pictures of other sizes are scaled and the covered area stays equal. The transform
            // is a pure translation.
            renderer.drawTexture(picture, Rect(Vec2::ZERO, picture->getContentSize()),
                                 AffineTransform{1, 0, 0, 1, p.x, p.y}, Size(kSide, kSide), kTint);
        }
        renderer.endFrame();
    }
    state.counters["quads"] = static_cast<double>(renderer.quadsDrawn());
}

// Draws on the engine renderer's own SDL target, so both loops fill the same pixels. Its textures
// are made before the timed loop and destroyed after it, leaving upload cost out; the list must
// not be empty here either.
void plainQuads(benchmark::State& state, const std::vector<Texture*>& pictures) {
    Scene& scene = Scene::get();
    SDL_Renderer* target = scene.renderer->sdl();
    std::vector<SDL_Texture*> textures;
    for (Texture* picture : pictures) {
        textures.push_back(SDL_CreateTextureFromSurface(target, picture->getSurface()));
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
    }
    // Two triangles sharing the diagonal from left top to right bottom.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Color color{kTint.r, kTint.g, kTint.b, kTint.a};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        for (size_t i = 0; i < scene.positions.size(); ++i) {
            // The same quad the engine draws: node y-up turned into the target's y-down rows.
            Vec2 p = scene.positions[i];
            // For p = (100, 200) the quad spans x from 100 to 196; bottom is 768 - 200 = 568 and
            // top is 472.
            float left = p.x, right = p.x + kSide, bottom = kView.height - p.y, top = bottom - kSide;
            SDL_Vertex v[4] = {{{left, top}, color, {0, 0}},
                               {{right, top}, color, {1, 0}},
                               {{right, bottom}, color, {1, 1}},
                               {{left, bottom}, color, {0, 1}}};
            SDL_RenderGeometry(target, textures[i % textures.size()], v, 4, indices, 6);
        }
        // SDL may queue draw commands; the flush makes this iteration pay for its own drawing.
        SDL_RenderFlush(target);
    }
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
}

std::vector<Texture*> standInPictures() {
    std::vector<Texture*> pictures;
    for (const RefPtr<Texture>& t : standIns())
        pictures.push_back(t.get());
    return pictures;
}

void BM_EngineRendererQuads(benchmark::State& state) {
    // The one-element list lives until the call returns, so the reference parameter stays valid
    // throughout the loop.
    engineQuads(state, {Scene::get().picture.get()});
}
BENCHMARK(BM_EngineRendererQuads)->Unit(benchmark::kMillisecond);

void BM_PlainSdlQuads(benchmark::State& state) {
    plainQuads(state, {Scene::get().picture.get()});
}
BENCHMARK(BM_PlainSdlQuads)->Unit(benchmark::kMillisecond);

void BM_EngineRendererStandIns(benchmark::State& state) {
    engineQuads(state, standInPictures());
}
BENCHMARK(BM_EngineRendererStandIns)->Unit(benchmark::kMillisecond);

void BM_PlainSdlStandIns(benchmark::State& state) {
    plainQuads(state, standInPictures());
}
BENCHMARK(BM_PlainSdlStandIns)->Unit(benchmark::kMillisecond);

void BM_ThousandPlaceholderSprites(benchmark::State& state) {
    Log::setEchoToStderr(false);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    char name[32];
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Fifty distinct names over 1,000 sprites, so 20 sprites share a name and the cost
            // mixes first lookups with repeated ones.
            std::snprintf(name, sizeof name, "absent_%d.png", i % 50);
            benchmark::DoNotOptimize(Sprite::create(name));
        }
        // The pool must drain first: sprites it still held would keep their textures in use, and
        // the cache could not drop them.
        AutoreleasePool::instance().drain();
        cache->removeUnusedTextures();
    }
    Log::setEchoToStderr(true);
}
BENCHMARK(BM_ThousandPlaceholderSprites)->Unit(benchmark::kMillisecond);

// Prints the engine-to-plain ratio after the console table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the mean stands for the benchmark; without, its one run.
        for (const Run& run : runs) {
            // The bare function name carries no suffix for repetitions, so it matches the names
            // that Finalize looks up.
            const std::string& name = run.run_name.function_name;
            // Other aggregates, such as the median or deviation, match neither branch and are left
            // out.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean")
                means_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !means_.count(name))
                times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Means overwrite single runs here, so the result does not depend on which of the two was
        // reported first.
        for (auto& [name, time] : means_)
            times_[name] = time;
        const char* pairs[][3] = {{"BM_EngineRendererQuads", "BM_PlainSdlQuads", "a picture"},
                                  {"BM_EngineRendererStandIns", "BM_PlainSdlStandIns", "stand-ins"}};
        for (const auto& [engineName, plainName, what] : pairs) {
            auto ours = times_.find(engineName), plain = times_.find(plainName);
            // A pair is skipped when a filter left out either half, or when its divisor is zero.
            // Both halves report in milliseconds, so the units cancel: 6.0 against 5.0 prints
            // 1.200.
            if (ours != times_.end() && plain != times_.end() && plain->second > 0)
                std::printf("engine renderer / plain SDL loop, %s: %.3f (budget <= 1.2)\n", what,
                            ours->second / plain->second);
        }
    }

private:
    // Keyed by function name; a later repetition replaces an earlier one.
    std::map<std::string, double> times_;
    std::map<std::string, double> means_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows, so whatever remains is an error and ends the run
    // before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The ratio is printed for the reader and does not affect the exit status.
    return 0;
}
