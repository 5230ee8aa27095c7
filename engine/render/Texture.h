#pragma once
// A picture in memory: RGBA pixels with their size and the name they were loaded under. A placeholder
// stands for an absent picture: its stand-in's pixels, drawn once by the texture cache, or, made
// without a cache, only a size that renderers draw as a named box.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

class Renderer;

class Texture : public Ref {
public:
    // Takes the surface (any format; kept as RGBA32). Null when the surface is null or cannot be converted.
    static Texture* createWithSurface(const std::string& name, SDL_Surface* surface);
    static Texture* createPlaceholder(const std::string& name, Size size);
    // A placeholder with the stand-in's pixels (taken as createWithSurface takes them), of `size`: a
    // flat stand-in's pixels may be fewer, stretched over it when drawn.
    static Texture* createStandIn(const std::string& name, SDL_Surface* surface, Size size);
    ~Texture() override;

    const std::string& getName() const { return name_; }
    // The picture's size; a stand-in's surface may hold fewer pixels.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool isPlaceholder() const { return placeholder_; }
    // RGBA32 pixels; null for a placeholder without a stand-in.
    SDL_Surface* getSurface() const { return surface_; }

private:
    friend class Renderer;
    Texture() = default;
    // Renderers holding a copy of the pixels, told when the texture dies.
    void link(Renderer* renderer) const;
    void unlink(Renderer* renderer) const;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    SDL_Surface* surface_ = nullptr;
    mutable std::vector<Renderer*> renderers_;
};

}  // namespace engine
