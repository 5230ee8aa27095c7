#pragma once
// Draws textured, rotated, scaled and tinted quads with SDL_RenderGeometry on one SDL_Renderer:
// a window's, or a window-less software surface's (screenshots and render-to-texture).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;
class FontCache;

class Renderer {
public:
    // `viewSize` is the visible size in node units; node space is y-up, the target is y-down.
    Renderer(SDL_Renderer* target, Size viewSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A window-less software renderer drawing into a new RGBA32 surface of the view size; the caller
    // deletes it. Null when the size is not drawable.
    static Renderer* createSoftware(Size viewSize);
    SDL_Surface* softwareSurface() const { return surface_; }

    void beginFrame(Color4B clear = Color4B::BLACK);
    void endFrame();  // presents on a window renderer; on a software one the surface then holds the frame

    // Draws `source` (pixels of the texture, y-down from its top left) stretched over the rectangle
    // (0, 0)-(size) of node space.
    void drawTexture(Texture* texture, const Rect& source, const AffineTransform& toWorld, Size size,
                     Color4B tint, bool flipX = false, bool flipY = false);
    // A fan of triangles around points[0] through points[1..count-1], in node space of the rectangle
    // (0, 0)-(size) over which `source` is stretched (radial progress).
    void drawTextureFan(Texture* texture, const Rect& source, const AffineTransform& toWorld, Size size,
                        const Vec2* points, size_t count, Color4B tint);
    // A solid rectangle (0, 0)-(size) of node space.
    void drawSolid(const AffineTransform& toWorld, Size size, Color4B color);
    // The placeholder for an absent picture: a tinted box with its name.
    void drawPlaceholder(const std::string& name, const AffineTransform& toWorld, Size size, Color4B tint);
    // Keeps drawing inside `rect` (world space, y-up) and inside every clip pushed before it, until the
    // matching popClip. A pop without a push does nothing.
    void pushClip(const Rect& rect);
    void popClip();

    Size viewSize() const { return viewSize_; }
    SDL_Renderer* sdl() const { return target_; }
    size_t quadsDrawn() const { return quads_; }
    // Forgets the GPU copy of a texture (called when the texture dies).
    void forget(const Texture* texture);

    // The renderer in use for this frame (set between beginFrame and endFrame); may be null.
    static Renderer* current();

private:
    SDL_Texture* gpuTexture(Texture* texture);
    SDL_Texture* placeholderLabel(const std::string& name);
    // One quad of node space (0, 0)-(size) with texture coordinates (u0, v0) at its top left.
    void emitQuad(SDL_Texture* texture, const AffineTransform& toWorld, Size size, float u0, float v0,
                  float u1, float v1, Color4B color);
    // How many rows and columns of cells a quad is cut into before SDL fills it (1: drawn whole).
    int softwareGridCells(SDL_Texture* texture, const AffineTransform& toWorld, Size size) const;

    SDL_Renderer* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned when software
    bool ownsTarget_ = false;
    bool software_ = false;  // SDL's software renderer, whether window-less or a window's fallback
    Size viewSize_;
    size_t quads_ = 0;
    Renderer* previous_ = nullptr;  // the renderer current before beginFrame (render-to-texture nests)
    std::unordered_map<const Texture*, SDL_Texture*> gpu_;
    std::unordered_map<std::string, SDL_Texture*> placeholderLabels_;
    std::unique_ptr<FontCache> placeholderFonts_;
    std::vector<Rect> clips_;  // in target pixels (y-down), each already cut to the one below it
};

}  // namespace engine
