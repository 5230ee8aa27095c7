// Downloaded pictures: what decoding one costs at the sides the game allows (an icon 110 and 512, a
// poster 940 x 700 and 2048), against the frame budget of 0.1 ms; and what is left on the frame thread
// once a worker has decoded it (caching the finished pixels as a texture).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ImageCodecs.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"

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

}  // namespace

BENCHMARK_MAIN();
