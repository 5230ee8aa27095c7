#pragma once
// SDL2_image, opened with the first picture decoded or encoded: it and its codec libraries (PNG,
// JPEG, TIFF, WebP and what they use) cost the launch nothing, as the game starts on stand-in art.
// Each function keeps the contract of the SDL2_image function it stands for; when the library
// cannot be loaded it fails with SDL's error set, still freeing the stream it was given to free.

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

struct ImageCodecs {
    // IMG_Load, IMG_Load_RW
    static SDL_Surface* load(const char* file);
    static SDL_Surface* load(SDL_RWops* source, int freeSource);
    // IMG_LoadJPG_RW: the JPEG decoder itself, without the format sniffing that refuses stray bytes
    // between markers, which the decoder skips. The stream is not freed.
    static SDL_Surface* loadJPG(SDL_RWops* source);
    // IMG_SavePNG, IMG_SavePNG_RW, IMG_SaveJPG_RW
    static int savePNG(SDL_Surface* surface, const char* file);
    static int savePNG(SDL_Surface* surface, SDL_RWops* destination, int freeDestination);
    static int saveJPG(SDL_Surface* surface, SDL_RWops* destination, int freeDestination, int quality);
};

}  // namespace engine
