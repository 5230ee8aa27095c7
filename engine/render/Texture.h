#pragma once
// A picture in memory: RGBA pixels with their size and the name they were loaded under. A placeholder
// stands for an absent picture: its stand-in's pixels, drawn once by the texture cache, or, made
// without a cache, only a size that renderers draw as a named box.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

class Renderer;

// How a picture shows mirrored on screen: a stand-in draws its captions the other way round for it,
// so that they read right when shown.
enum class Mirror { None, Horizontal, Vertical };

class Texture : public Ref {
public:
    // Takes the surface (any format; kept as RGBA32). Null when the surface is null or cannot be converted.
    static Texture* createWithSurface(const std::string& name, SDL_Surface* surface);
    static Texture* createPlaceholder(const std::string& name, Size size);
    // A placeholder of `size` whose stand-in pixels `draw` makes the first time they are asked for,
    // once (a scene builds as fast as without them; only what is shown gets drawn). A flat stand-in's
    // pixels may be fewer, stretched over its size; a null surface leaves the named box.
    static Texture* createStandIn(const std::string& name, Size size,
                                  std::function<SDL_Surface*(Mirror)> draw);
    ~Texture() override;

    const std::string& getName() const { return name_; }
    // The picture's size; a stand-in's surface may hold fewer pixels.
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool isPlaceholder() const { return placeholder_; }
    // RGBA32 pixels; null for a placeholder without a stand-in.
    SDL_Surface* getSurface() const;
    // The texture to show when it is drawn mirrored: a stand-in's twin with its captions turned to
    // read right, drawn once on first use; any other texture is itself.
    Texture* mirroredFor(Mirror mirror) const;
    // The bytes its pixels take now: its surface (a stand-in's once drawn) and its mirrored twins',
    // each once more for every renderer holding a copy.
    size_t pixelBytes() const;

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
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::function<SDL_Surface*(Mirror)> draw_;  // a stand-in's pixels, kept for its twins
    mutable bool drawn_ = false;
    mutable RefPtr<Texture> twins_[2];  // shown mirrored horizontally, vertically
    mutable std::vector<Renderer*> renderers_;
};

}  // namespace engine
