/*
 * Turns boxes given in y-up node space into triangles that SDL draws on a y-down target. Pictures,
 * solid boxes and placeholders all end in emitQuad, which flips y, drops what lies outside the
 * view and cuts slanted quads finer for SDL's software renderer; fans build their own triangles. A
 * texture's pixels are uploaded at its first draw, and that copy is reused until forget or the
 * destructor drops it. Drawing belongs between beginFrame and endFrame, which nest across
 * renderers by remembering the one that was current before. Clips form a stack of their own, which
 * beginFrame does not reset.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
Renderer* currentRenderer = nullptr;

constexpr int kMaxSoftwareSide = 16384;
constexpr int kPlaceholderLabelPoints = 12;
constexpr float kPlaceholderOutline = 2;
// Taken off the box's whole width and height, so a centred label keeps at least 2 units free on
// each side.
constexpr float kPlaceholderLabelMargin = 4;
// Texture coordinates of a whole fan fit in this many vertices; progress fans use at most seven.
constexpr size_t kMaxFanPoints = 32;

// Rounds to the nearest step: 255 at 0.45 is 114.75 and becomes 115. The factor must stay within 0
// to 1, or the result no longer fits the byte.
uint8_t scale(uint8_t value, float factor) {
    return static_cast<uint8_t>(std::lround(value * factor));
}

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// The two zeros keep an upright box upright, so its outline and label still pass softwareGridCells
// uncut.
AffineTransform translateScale(float x, float y, float sx, float sy) {
    return {sx, 0, 0, sy, x, y};
}
}  // namespace

Renderer::Renderer(SDL_Renderer* target, Size viewSize) : target_(target), viewSize_(viewSize) {
    if (!target_) return;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The flags are read only if the query succeeded. When it fails, software_ stays false and
    // every quad is drawn whole.
    software_ = SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    // Covers a renderer deleted between beginFrame and endFrame: current() must not go on
    // returning it.
    if (currentRenderer == this) currentRenderer = previous_;
    for (auto& [texture, copy] : gpu_) {
        // The texture outlives this renderer and must no longer refer to it. unlink must not call
        // back into forget, which would erase from the map this loop is walking.
        texture->unlink(this);
        SDL_DestroyTexture(copy);
    }
    gpu_.clear();
    for (auto& [name, label] : placeholderLabels_)
        if (label) SDL_DestroyTexture(label);
    placeholderLabels_.clear();
    // Comes after the textures, because destroying an SDL renderer destroys its textures too and
    // would leave the loops above with dead pointers. The surface goes last, since the software
    // renderer draws into it.
    if (ownsTarget_) {
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
    }
}

Renderer* Renderer::createSoftware(Size viewSize) {
    // Rounded up so a fractional view still fits: 100.5 units get 101 pixels.
    int w = static_cast<int>(std::ceil(viewSize.width));
    int h = static_cast<int>(std::ceil(viewSize.height));
    if (w <= 0 || h <= 0 || w > kMaxSoftwareSide || h > kMaxSoftwareSide) {
        log("Renderer: cannot draw into a %dx%d surface", w, h);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    if (!target) {
        log("Renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* renderer = new Renderer(target, viewSize);
    renderer->surface_ = surface;
    // Makes the destructor free both the target and the surface. A renderer built through the
    // constructor leaves its target to the caller.
    renderer->ownsTarget_ = true;
    return renderer;
}

Renderer* Renderer::current() {
    return currentRenderer;
}

void Renderer::beginFrame(Color4B clear) {
    // A second beginFrame without an endFrame must not store this renderer as its own predecessor,
    // or endFrame would leave it current.
    if (currentRenderer != this) previous_ = currentRenderer;
    currentRenderer = this;
    quads_ = 0;
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(target_);
}

void Renderer::endFrame() {
    // Tests surface_, not software_: a window that fell back to software rendering has no surface_
    // here and still has to be presented. The flush makes SDL carry out its queued draws, so the
    // surface's pixels can be read.
    if (surface_)
        SDL_RenderFlush(target_);
    else
        SDL_RenderPresent(target_);
    currentRenderer = previous_;
    previous_ = nullptr;
}

// Callers check first that the texture has a surface. The copy is made once, so later changes to
// the surface do not show until forget drops it. A failed upload is not remembered: each draw
// tries, and logs, again.
SDL_Texture* Renderer::gpuTexture(Texture* texture) {
    if (auto it = gpu_.find(texture); it != gpu_.end()) return it->second;
    SDL_Texture* copy = SDL_CreateTextureFromSurface(target_, texture->getSurface());
    if (!copy) {
        log("Renderer: cannot upload %s: %s", texture->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    gpu_[texture] = copy;
    // Lets the dying texture reach forget. Without it the entry would stay under a dead address,
    // and a new texture allocated there would be drawn with the old picture.
    texture->link(this);
    return copy;
}

void Renderer::forget(const Texture* texture) {
    auto it = gpu_.find(texture);
    if (it == gpu_.end()) return;
    SDL_DestroyTexture(it->second);
    gpu_.erase(it);
    texture->unlink(this);
}

void Renderer::emitQuad(SDL_Texture* texture, const AffineTransform& toWorld, Size size, float u0, float v0,
                        float u1, float v1, Color4B color) {
    // Corners top-left, top-right, bottom-right, bottom-left as the y-down target sees them: in this
    // order SDL's software renderer turns an upright quad into a plain blit, twice as fast.
    const Vec2 corners[4] = {{0, size.height}, {size.width, size.height}, {size.width, 0}, {0, 0}};
    // In the order of the corners above: v0 goes with the top edge, which is size.height in node
    // space.
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toWorld.apply(corners[i]);
        float y = viewSize_.height - p.y;
        vertices[i] = {{p.x, y}, sdlColor(color), uv[i]};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Tests the bounding box only, so a slanted quad may pass without touching the view. One that
    // merely meets an edge, such as minX 800 in a view 800 wide, is dropped and not counted.
    if (maxX <= 0 || maxY <= 0 || minX >= viewSize_.width || minY >= viewSize_.height) return;
    ++quads_;
    const int cells = softwareGridCells(texture, toWorld, size);
    if (cells == 1) {
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target_, texture, vertices, 4, indices, 6);
        return;
    }
    // The quad as a grid of cells x cells, each cell two triangles; the transform is affine, so the
    // corners' mix is exact for both the points and the texture coordinates.
    auto mix = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        // Copying the vertex carries the colour along, which is the same at all four corners.
        SDL_Vertex v = a;
        v.position = {a.position.x + t * (b.position.x - a.position.x),
                      a.position.y + t * (b.position.y - a.position.y)};
        v.tex_coord = {a.tex_coord.x + t * (b.tex_coord.x - a.tex_coord.x),
                       a.tex_coord.y + t * (b.tex_coord.y - a.tex_coord.y)};
        return v;
    };
    std::vector<SDL_Vertex> grid;
    std::vector<int> indices;
    grid.reserve(static_cast<size_t>((cells + 1) * (cells + 1)));
    indices.reserve(static_cast<size_t>(6 * cells * cells));
    for (int j = 0; j <= cells; ++j) {
        const float fv = static_cast<float>(j) / cells;
        // Vertices 0 and 3 are the ends of the left edge, 1 and 2 of the right, so rows run from
        // the top down.
        const SDL_Vertex left = mix(vertices[0], vertices[3], fv), right = mix(vertices[1], vertices[2], fv);
        for (int i = 0; i <= cells; ++i)
            grid.push_back(mix(left, right, static_cast<float>(i) / cells));
    }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // A row holds cells + 1 points. With 2 cells the first cell is a = 0, b = 1, c = 4, d
            // = 3: clockwise from its top left, split along a-c like the whole quad.
            const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 2, d = a + cells + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    SDL_RenderGeometry(target_, texture, grid.data(), static_cast<int>(grid.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

int Renderer::softwareGridCells(SDL_Texture* texture, const AffineTransform& toWorld, Size size) const {
    // SDL's software renderer turns an upright quad into a blit; a slanted one it fills triangle by
    // triangle, in 32-bit sums of about 8 x area x the texture's side, which overflow for a triangle
    // of a screen's size and read outside the texture. Such quads are cut into smaller triangles,
    // with room to spare for a window scaled up.
    if (!software_ || (toWorld.b == 0 && toWorld.c == 0)) return 1;
    int w = 0, h = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Solid quads have no texture and small textures little side, so 255 is the least that counts;
    // a large solid quad is thus cut as well.
    const double side = std::max({w, h, 255});
    // The determinant gives the area after the transform, mirrored or not.
    const double area =
        std::fabs(static_cast<double>(toWorld.a) * toWorld.d - static_cast<double>(toWorld.b) * toWorld.c) *
        size.width * size.height;
    // A sixteenth of what a signed 32-bit sum can hold.
    constexpr double kSafeSum = 1 << 27;
    // Each of the 2 x cells x cells triangles has area / (2 x cells x cells), which turns 8 x area
    // x side into 4 x area x side / (cells x cells). A 1000 x 1000 quad with a 1024 texture gives
    // the root of 30.5, about 5.5, so 6 cells, and a sum near 114 million against the limit of 134
    // million.
    const double cells = std::ceil(std::sqrt(4 * area * side / kSafeSum));
    return static_cast<int>(std::clamp(cells, 1.0, 64.0));
}

void Renderer::drawTexture(Texture* texture, const Rect& source, const AffineTransform& toWorld, Size size,
                           Color4B tint, bool flipX, bool flipY) {
    if (!texture || tint.a == 0 || size.width <= 0 || size.height <= 0) return;
    // Shown mirrored (an odd number of flips and negative scales): a stand-in's captions must still
    // read. Its up side still up in the world means a left-right mirror, else an upside-down one.
    const float flipSign = (flipX ? -1.0f : 1.0f) * (flipY ? -1.0f : 1.0f);
    // With scale (-1, 1) and no flip the product is negative and d is positive, so Horizontal is
    // asked for. Adding flipX makes it positive again, and the texture stays as it is.
    if ((toWorld.a * toWorld.d - toWorld.b * toWorld.c) * flipSign < 0)
        texture = texture->mirroredFor((flipY ? -toWorld.d : toWorld.d) > 0 ? Mirror::Horizontal
                                                                            : Mirror::Vertical);
    // Asked after the mirroring, since the texture returned there is the one drawn, and its size
    // is what the coordinates below divide by.
    if (!texture->getSurface()) {
        drawPlaceholder(texture->getName(), toWorld, size, tint);
        return;
    }
    SDL_Texture* copy = gpuTexture(texture);
    if (!copy || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    float u0 = source.getMinX() / w, u1 = source.getMaxX() / w;
    float v0 = source.getMinY() / h, v1 = source.getMaxY() / h;
    // Swapping the coordinates mirrors the picture and leaves the quad in place: pixels 32 to 64
    // of a 128-wide texture run from 0.5 to 0.25 instead of 0.25 to 0.5.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    emitQuad(copy, toWorld, size, u0, v0, u1, v1, tint);
}

void Renderer::drawTextureFan(Texture* texture, const Rect& source, const AffineTransform& toWorld, Size size,
                              const Vec2* points, size_t count, Color4B tint) {
    // The upper limit on count keeps the fixed arrays below from overrunning; a longer fan is not
    // drawn at all.
    if (!texture || !points || count < 3 || count > kMaxFanPoints || tint.a == 0 || size.width <= 0 ||
        size.height <= 0)
        return;
    // Stays null for a texture without a surface, and the fan is then filled with the
    // placeholder's plain colour.
    SDL_Texture* copy = nullptr;
    Color4B color = tint;
    if (!texture->getSurface()) {
        color = {scale(tint.r, 0.6f), scale(tint.g, 0.6f), scale(tint.b, 0.7f), scale(tint.a, 0.45f)};
    } else {
        copy = gpuTexture(texture);
        if (!copy) return;
    }
    // A texture without a surface may have no size either; the 1 avoids a division by zero.
    float w = std::max(1, texture->getPixelsWide()), h = std::max(1, texture->getPixelsHigh());
    SDL_Vertex vertices[kMaxFanPoints];
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = toWorld.apply(points[i]);
        float y = viewSize_.height - p.y;
        float fx = points[i].x / size.width, fy = points[i].y / size.height;
        // Points are y-up and the source y-down, so a point at height 0 takes the source's bottom
        // edge and one at full height its top.
        SDL_FPoint uv{(source.getMinX() + fx * source.size.width) / w,
                      (source.getMaxY() - fy * source.size.height) / h};
        vertices[i] = {{p.x, y}, sdlColor(color), uv};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= viewSize_.width || minY >= viewSize_.height) return;
    int indices[3 * kMaxFanPoints];
    int n = 0;
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4: count - 2 in all, which always fits
    // the array.
    for (size_t i = 1; i + 1 < count; ++i) {
        indices[n++] = 0;
        indices[n++] = static_cast<int>(i);
        indices[n++] = static_cast<int>(i + 1);
    }
    SDL_RenderGeometry(target_, copy, vertices, static_cast<int>(count), indices, n);
    ++quads_;
}

void Renderer::drawSolid(const AffineTransform& toWorld, Size size, Color4B color) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    emitQuad(nullptr, toWorld, size, 0, 0, 0, 0, color);
}

SDL_Texture* Renderer::placeholderLabel(const std::string& name) {
    // A stored null counts as found, so it too is returned without another try.
    if (auto it = placeholderLabels_.find(name); it != placeholderLabels_.end()) return it->second;
    if (!placeholderFonts_) placeholderFonts_ = std::make_unique<FontCache>();
    TextStyle style;
    style.fontFile = GAME_FALLBACK_FONT;
    style.pointSize = kPlaceholderLabelPoints;
    style.outlineSize = 1;
    SDL_Texture* label = nullptr;
    if (SDL_Surface* text = placeholderFonts_->render(name, style)) {
        label = SDL_CreateTextureFromSurface(target_, text);
        if (label) SDL_SetTextureBlendMode(label, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(text);
    }
    // A name that cannot be drawn is not tried again every frame.
    placeholderLabels_[name] = label;
    return label;
}

void Renderer::drawPlaceholder(const std::string& name, const AffineTransform& toWorld, Size size,
                               Color4B tint) {
    if (tint.a == 0 || size.width <= 0 || size.height <= 0) return;
    Color4B fill{scale(tint.r, 0.6f), scale(tint.g, 0.6f), scale(tint.b, 0.7f), scale(tint.a, 0.45f)};
    emitQuad(nullptr, toWorld, size, 0, 0, 0, 0, fill);

    Color4B edge{tint.r, tint.g, tint.b, scale(tint.a, 0.85f)};
    // At most half the box, so opposite strips never overlap: a box 3 high gets strips of 1.5 and
    // sides of height 0.
    float t = std::min({kPlaceholderOutline, size.width / 2, size.height / 2});
    // The side strips leave out the corners, which would otherwise be blended twice and look
    // darker or denser, as the edge is translucent.
    const Rect edges[4] = {{0, 0, size.width, t},
                           {0, size.height - t, size.width, t},
                           {0, t, t, size.height - 2 * t},
                           {size.width - t, t, t, size.height - 2 * t}};
    for (const Rect& e : edges)
        emitQuad(nullptr, toWorld * translateScale(e.origin.x, e.origin.y, 1, 1), e.size, 0, 0, 0, 0, edge);

    SDL_Texture* label = name.empty() ? nullptr : placeholderLabel(name);
    int lw = 0, lh = 0;
    if (!label || SDL_QueryTexture(label, nullptr, nullptr, &lw, &lh) != 0 || lw <= 0 || lh <= 0) return;
    // Shrinks but never enlarges. A 100 x 15 label in a 54 x 30 box gets min(1, 50/100, 26/15) =
    // 0.5 and lies at (2, 11.25).
    float fit = std::min(
        {1.0f, (size.width - kPlaceholderLabelMargin) / lw, (size.height - kPlaceholderLabelMargin) / lh});
    // A box 4 units or less in either direction has no room for a label.
    if (fit <= 0) return;
    float x = (size.width - lw * fit) / 2, y = (size.height - lh * fit) / 2;
    emitQuad(label, toWorld * translateScale(x, y, fit, fit),
             Size(static_cast<float>(lw), static_cast<float>(lh)), 0, 0, 1, 1,
             Color4B(255, 255, 255, tint.a));
}

namespace {
// The casts lose nothing, because pushClip has already rounded the edges to whole pixels.
SDL_Rect pixelRect(const Rect& r) {
    return {static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
            static_cast<int>(r.size.height)};
}
}  // namespace

void Renderer::pushClip(const Rect& rect) {
    // Whole target pixels, never beyond the target: neighbouring clips tile and the casts stay in range.
    Rect outer = clips_.empty() ? Rect(0, 0, std::round(viewSize_.width), std::round(viewSize_.height))
                                : clips_.back();
    float x0 = std::round(rect.getMinX()), x1 = std::round(rect.getMaxX());
    // The flip swaps the edges: the rectangle's upper side in the world becomes the smaller y of
    // the target.
    float y0 = std::round(viewSize_.height - rect.getMaxY());
    float y1 = std::round(viewSize_.height - rect.getMinY());
    Rect clip(outer.origin, Size::ZERO);  // a rectangle that is not a number shows nothing
    // clamp would pass a NaN through, and casting one to int is undefined.
    if (!std::isnan(x0) && !std::isnan(x1) && !std::isnan(y0) && !std::isnan(y1)) {
        x0 = std::clamp(x0, outer.getMinX(), outer.getMaxX());
        // The lower bound is x0, so the width cannot go negative; a rectangle wholly outside ends
        // up empty. In an 800 x 600 view, x from -20 to 50 and y from 500 to 650 become the clip
        // (0, 0, 50, 100).
        x1 = std::clamp(x1, x0, outer.getMaxX());
        y0 = std::clamp(y0, outer.getMinY(), outer.getMaxY());
        y1 = std::clamp(y1, y0, outer.getMaxY());
        clip = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Pushed even when empty, so that each popClip still matches its own push.
    clips_.push_back(clip);
    SDL_Rect r = pixelRect(clip);
    SDL_RenderSetClipRect(target_, &r);
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(target_, nullptr);
        return;
    }
    // Needs no new cutting, as the stored clip was already limited by those beneath it.
    SDL_Rect r = pixelRect(clips_.back());
    SDL_RenderSetClipRect(target_, &r);
}

}  // namespace engine
