/*
 * Draws a picture in memory, plain or covered in repeatable noise, and returns its encoded bytes,
 * or an empty string when the surface or the encoding fails.
 */
#include "tests/support/PictureFixture.h"

#include <SDL.h>

#include <cstdint>

namespace testsupport {

std::string EncodedPicture(int width, int height, PictureContent content, engine::ImageFormat format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 60, 30, 255));
    if (content == PictureContent::Noise) {
        // The start value must not be zero, since xorshift would then stay at zero.
        uint32_t state = 2463534242u;  // xorshift: the same noise on every run
        for (int y = 0; y < height; ++y) {
            // The pitch is in bytes and may exceed width * 4, so each row is found through it.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(state),
                                     static_cast<Uint8>(state >> 8), static_cast<Uint8>(state >> 16), 255);
            }
        }
    }
    auto bytes = engine::encodeImage(surface, format);
    SDL_FreeSurface(surface);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace testsupport
