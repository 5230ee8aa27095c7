/*
 * Forwards picture loading and saving to SDL2_image functions looked up at run time. Each call
 * that needs the library asks image() for it, which loads it on first use, and either hands its
 * arguments on or fails after settling who closes the stream.
 */
#include "engine/render/ImageCodecs.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

struct Image {
    // Has to stay the first member: members are initialised in order of declaration, and the
    // lookups below use it.
    SharedLibrary library{"libSDL2_image-2.0.so.0"};
    decltype(IMG_Load_RW)* loadRW = library.function<decltype(IMG_Load_RW)>("IMG_Load_RW");
    decltype(IMG_LoadTyped_RW)* loadTyped = library.function<decltype(IMG_LoadTyped_RW)>("IMG_LoadTyped_RW");
    decltype(IMG_LoadJPG_RW)* loadJPG = library.function<decltype(IMG_LoadJPG_RW)>("IMG_LoadJPG_RW");
    decltype(IMG_SavePNG_RW)* savePNG = library.function<decltype(IMG_SavePNG_RW)>("IMG_SavePNG_RW");
    decltype(IMG_SaveJPG_RW)* saveJPG = library.function<decltype(IMG_SaveJPG_RW)>("IMG_SaveJPG_RW");
};

// The loaded library; null, with SDL's error set, when it cannot be loaded.
const Image* image() {
    // Initialised once, even with several threads calling, so a failed load is not tried again.
    // The error is set anew on each call because SDL keeps it per thread.
    static const Image library;
    if (library.library.loaded()) return &library;
    SDL_SetError("cannot load SDL2_image: %s", library.library.error().c_str());
    return nullptr;
}

void close(SDL_RWops* stream, int free) {
    if (stream && free) SDL_RWclose(stream);
}

}  // namespace

SDL_Surface* ImageCodecs::load(const char* file) {
    // as IMG_Load does it: the extension names the formats that have no signature
    SDL_RWops* source = SDL_RWFromFile(file, "rb");
    // Opened before the library is asked for, so a file that cannot be opened does not cause the
    // load.
    if (!source) return nullptr;
    const char* extension = SDL_strrchr(file, '.');
    if (extension) ++extension;
    const Image* lib = image();
    if (lib) return lib->loadTyped(source, 1, extension);
    close(source, 1);
    return nullptr;
}

SDL_Surface* ImageCodecs::load(SDL_RWops* source, int freeSource) {
    const Image* lib = image();
    if (lib) return lib->loadRW(source, freeSource);
    close(source, freeSource);
    return nullptr;
}

SDL_Surface* ImageCodecs::loadJPG(SDL_RWops* source) {
    const Image* lib = image();
    // The stream stays the caller's to close on both paths, unlike in the functions with a free
    // flag.
    return lib ? lib->loadJPG(source) : nullptr;
}

int ImageCodecs::savePNG(SDL_Surface* surface, const char* file) {
    // as IMG_SavePNG does it
    SDL_RWops* destination = SDL_RWFromFile(file, "wb");
    // The 1 hands the stream over: the overload closes it on failure too, so nothing is left to
    // close here.
    return destination ? savePNG(surface, destination, 1) : -1;
}

int ImageCodecs::savePNG(SDL_Surface* surface, SDL_RWops* destination, int freeDestination) {
    const Image* lib = image();
    if (lib) return lib->savePNG(surface, destination, freeDestination);
    close(destination, freeDestination);
    return -1;
}

int ImageCodecs::saveJPG(SDL_Surface* surface, SDL_RWops* destination, int freeDestination, int quality) {
    const Image* lib = image();
    if (lib) return lib->saveJPG(surface, destination, freeDestination, quality);
    close(destination, freeDestination);
    return -1;
}

}  // namespace engine
