#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

Texture* Texture::createWithSurface(const std::string& name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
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
    texture->width_ = std::max(0, static_cast<int>(std::lround(size.width)));
    texture->height_ = std::max(0, static_cast<int>(std::lround(size.height)));
    texture->placeholder_ = true;
    texture->autorelease();
    return texture;
}

Texture* Texture::createStandIn(const std::string& name, SDL_Surface* surface, Size size) {
    Texture* texture = createWithSurface(name, surface);
    if (!texture) return nullptr;
    texture->placeholder_ = true;
    texture->width_ = std::max(0, static_cast<int>(std::lround(size.width)));
    texture->height_ = std::max(0, static_cast<int>(std::lround(size.height)));
    return texture;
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
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
        renderers_.push_back(renderer);
}

void Texture::unlink(Renderer* renderer) const {
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), renderer), renderers_.end());
}

}  // namespace engine
