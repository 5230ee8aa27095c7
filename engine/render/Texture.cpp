/*
 * Holds one picture as an autoreleased, reference-counted texture: either an SDL surface converted
 * to RGBA32, or only a size with an optional draw function. That function runs at the first
 * getSurface call, and once more, with a different mirror argument, for each mirrored twin that is
 * shown. Renderers that copy the pixels are linked here, and the destructor tells them to forget
 * the texture before it frees the surface.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Takes the surface; null when it is null or cannot be converted.
SDL_Surface* asRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed whether or not the conversion worked, so a caller never frees the surface it passed
    // in.
    SDL_FreeSurface(surface);
    return rgba;
}
}  // namespace

Texture* Texture::createWithSurface(const std::string& name, SDL_Surface* surface) {
    SDL_Surface* rgba = asRgba(surface);
    if (!rgba) return nullptr;
    auto* texture = new Texture();
    texture->name_ = name;
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->surface_ = rgba;
    texture->autorelease();
    return texture;
}

Texture* Texture::createPlaceholder(const std::string& name, Size size) {
    auto* texture = new Texture();
    texture->name_ = name;
    // Rounded to whole pixels, 63.5 to 64; a negative side becomes 0.
    texture->width_ = std::max(0, static_cast<int>(std::lround(size.width)));
    texture->height_ = std::max(0, static_cast<int>(std::lround(size.height)));
    texture->placeholder_ = true;
    texture->autorelease();
    return texture;
}

Texture* Texture::createStandIn(const std::string& name, Size size,
                                std::function<SDL_Surface*(Mirror)> draw) {
    Texture* texture = createPlaceholder(name, size);
    texture->draw_ = std::move(draw);
    return texture;
}

SDL_Surface* Texture::getSurface() const {
    if (!drawn_ && draw_) {
        // Set before drawing and never cleared, so a draw that gives null is not tried again at
        // every call.
        drawn_ = true;
        surface_ = asRgba(draw_(Mirror::None));
    }
    return surface_;
}

Texture* Texture::mirroredFor(Mirror mirror) const {
    auto* self = const_cast<Texture*>(this);
    if (mirror == Mirror::None || !draw_) return self;
    RefPtr<Texture>& twin = twins_[mirror == Mirror::Horizontal ? 0 : 1];
    if (!twin) {
        // A copy of the function, not this texture, goes into the twin. The twin's own getSurface
        // asks for Mirror::None, so the lambda ignores its argument and passes the mirror captured
        // here.
        auto draw = draw_;
        twin = createStandIn(name_, getContentSize(), [draw, mirror](Mirror) { return draw(mirror); });
    }
    return twin.get();
}

size_t Texture::pixelBytes() const {
    size_t bytes = 0;
    if (surface_) bytes = static_cast<size_t>(surface_->pitch) * static_cast<size_t>(surface_->h);
    bytes *= 1 + renderers_.size();
    for (const RefPtr<Texture>& twin : twins_)
        if (twin) bytes += twin->pixelBytes();
    return bytes;
}

Texture::~Texture() {
    // forget() unlinks, so walk a copy.
    std::vector<Renderer*> renderers;
    renderers.swap(renderers_);
    for (Renderer* renderer : renderers)
        renderer->forget(this);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::link(Renderer* renderer) const {
    // Listed once however often it links, because pixelBytes counts each entry as a copy.
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
        renderers_.push_back(renderer);
}

void Texture::unlink(Renderer* renderer) const {
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), renderer), renderers_.end());
}

}  // namespace engine
