// Downloaded pictures: what decoding one costs at the sides the game allows (an icon 110 and 512, a
// poster 940 x 700 and 2048), against the frame budget of 0.1 ms; what is left on the frame thread
// once a worker has decoded it (caching the finished pixels as a texture); and the title's worst frame
// while a downloaded poster drops in and is kept, flat against noise (a detailed picture's PNG is the
// slowest to encode), which the worker's encode must keep equal.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchLog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/promo/PromoModes.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A PNG of photo-like content (smooth gradients with some grain), as a web server would send it.
std::vector<char> pngOf(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Uint8 grain = static_cast<Uint8>((x * 7919 + y * 104729) % 13);
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 255 / width + grain),
                            static_cast<Uint8>(y * 255 / height), static_cast<Uint8>((x + y) % 256), 255);
        }
    std::vector<char> bytes(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    ImageCodecs::savePNG(surface, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

void BM_DecodeDownloadedPng(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const std::vector<char> png = pngOf(width, height);
    for (auto _ : state) {
        std::string error;
        SDL_Surface* surface = PictureDecoder::decodeNow(png.data(), png.size(), 2048, error);
        if (!surface) state.SkipWithError(error.c_str());
        SDL_FreeSurface(surface);
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodeDownloadedPng)
    ->Args({110, 110})
    ->Args({512, 512})
    ->Args({940, 700})
    ->Args({2048, 2048})
    ->Unit(benchmark::kMillisecond);

// The frame thread's share once the worker has decoded: the pixels become the cache's texture.
void BM_CacheDecodedPicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    TextureCache cache;
    for (auto _ : state) {
        state.PauseTiming();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.addDecodedImage("webPosterDownload", surface, ""));
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        cache.removeAllTextures();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CacheDecodedPicture)->Arg(110)->Arg(2048)->Unit(benchmark::kMicrosecond);

// A plain scaled copy of the decoded picture into the kept picture's size: what moving its pixels
// costs at the least, the yardstick of the frame that keeps it.
double plainScaledCopySeconds(SDL_Surface* decoded, int width, int height) {
    using Clock = std::chrono::steady_clock;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, width, height};
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        SDL_BlitScaled(decoded, nullptr, target, &all);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    SDL_FreeSurface(target);
    return best;
}

// The children of the title's web poster popup; 0 without one.
size_t posterChildren() {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return 0;
    for (engine::Node* layer : scene->getChildren())
        if (engine::Node* popup = layer->getChildByTag(PosterTag)) return popup->getChildren().size();
    return 0;
}

// The worst frame of the title from the poster's arrival until its kept file is there (the web in
// real time and no host wait, as on a device), beside a plain scaled copy of the same pixels timed in
// the same iteration (counter "plainCopyMs", and the worst frame as so many of them, "xPlainCopy");
// "keepFrameMs" is the frame that keeps the poster alone.
// range(0): the side; range(1): 1 for noise; range(2): 1 for a JPEG (a 2048 x 2048 PNG of noise is
// over the web client's body cap).
void BM_TitleFrameThatKeepsThePoster(benchmark::State& state) {
    using Answer = testsupport::LoopbackServer::Answer;
    using Clock = std::chrono::steady_clock;
    const int side = static_cast<int>(state.range(0));
    const auto content =
        state.range(1) ? testsupport::PictureContent::Noise : testsupport::PictureContent::Flat;
    testsupport::LoopbackServer server;
    Answer banner;
    banner.body = "{\"banner1\": [{\"bannerlandscape\": \"" + server.url("/poster.png") +
                  "\", \"bannerportrait\": \"\", \"ituneslink\": \"market://details?id=bench\"}]}";
    banner.contentType = "application/json";
    server.serve("/webservice/api/banner/71", banner);
    Answer picture;
    const bool jpeg = state.range(2) != 0;
    picture.body = testsupport::EncodedPicture(side, side, content,
                                               jpeg ? engine::ImageFormat::JPEG : engine::ImageFormat::PNG);
    picture.contentType = jpeg ? "image/jpeg" : "image/png";
    server.serve("/poster.png", picture);
    std::string error;
    SDL_Surface* decoded = PictureDecoder::decodeNow(picture.body.data(), picture.body.size(), side, error);
    if (!decoded) {
        state.SkipWithError(error.c_str());
        return;
    }
    double worstSum = 0, keepSum = 0, copySum = 0;
    for (auto _ : state) {
        testsupport::TempDir dir;
        headless::Options options;
        options.dataDir = dir.path();
        options.webBase = server.baseUrl();
        options.now = 1767225600;
        options.webRealTime = true;
        headless::HeadlessGame game(options);
        game.launch();
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (isWebPosterLoaded != 1 && Clock::now() < until) {
            game.step();
            SDL_Delay(1);
        }
        double worst = 0, keep = 0;
        size_t shownChildren = posterChildren();
        while (!std::filesystem::exists(dir.file("webPoster1.png")) && Clock::now() < until) {
            const auto start = Clock::now();
            game.step();
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            worst = std::max(worst, frame);
            // the frame that keeps the poster adds the copy it draws to the popup
            if (const size_t children = posterChildren(); children > shownChildren) {
                keep = frame;
                shownChildren = children;
            }
        }
        if (Clock::now() >= until) state.SkipWithError("no poster kept in 20 s");
        state.SetIterationTime(worst);
        // the kept picture: the decoded one times the layout's smaller scale (1 on this screen)
        const float m = std::min(game.director()->getVisibleSize().width / 1024.0f,
                                 game.director()->getVisibleSize().height / 768.0f);
        const double copy =
            plainScaledCopySeconds(decoded, static_cast<int>(side * m), static_cast<int>(side * m));
        worstSum += worst;
        keepSum += keep;
        copySum += copy;
    }
    SDL_FreeSurface(decoded);
    state.counters["bytes"] = static_cast<double>(picture.body.size());
    state.counters["keepFrameMs"] = keepSum * 1000 / static_cast<double>(state.iterations());
    state.counters["plainCopyMs"] = copySum * 1000 / static_cast<double>(state.iterations());
    state.counters["xPlainCopy"] = copySum > 0 ? worstSum / copySum : 0;
}
BENCHMARK(BM_TitleFrameThatKeepsThePoster)
    ->ArgNames({"side", "noise", "jpeg"})
    ->Args({1400, 0, 0})
    ->Args({1400, 1, 0})
    ->Args({2048, 0, 1})
    ->Args({2048, 1, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchlog::runBenchmarks(argc, argv);
}
