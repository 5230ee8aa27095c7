#include "engine/scene/RenderTexture.h"

#include <SDL.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// The largest side the software renderer draws.
constexpr int kMaxSide = 16384;
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::init(int width, int height) {
    Size size(static_cast<float>(width), static_cast<float>(height));
    renderer_.reset(Renderer::createSoftware(size));
    if (!renderer_) return false;
    setContentSize(size);
    // The surface starts transparent: nothing is drawn before the first begin().
    renderer_->beginFrame(Color4B(0, 0, 0, 0));
    renderer_->endFrame();
    return true;
}

void RenderTexture::begin() {
    if (drawing_) return;
    drawing_ = true;
    renderer_->beginFrame(Color4B(0, 0, 0, 0));
}

void RenderTexture::visit(Node* node) {
    if (!node) return;
    Node::drawTree(node, *renderer_);
    // Outside begin()/end() the node lands on the picture as it stands.
    if (!drawing_) SDL_RenderFlush(renderer_->sdl());
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    renderer_->endFrame();
}

SDL_Surface* RenderTexture::getSurface() const {
    return renderer_->softwareSurface();
}

std::string RenderTexture::savePath(const std::string& name) {
    if (!FileUtils::isPlainFileName(name)) {
        log("RenderTexture: refused to save \"%s\": not a plain file name", name.c_str());
        return {};
    }
    FileUtils* files = Director::getInstance()->getFileUtils();
    if (!files || files->getWritablePath().empty()) {
        log("RenderTexture: no writable folder to save %s", name.c_str());
        return {};
    }
    return files->getWritablePath() + name;
}

bool RenderTexture::saveToFile(const std::string& name, Format format) {
    const std::string path = savePath(name);
    if (path.empty()) return false;
    if (drawing_) end();
    return saveImage(getSurface(), path, format);
}

bool RenderTexture::saveSpriteOffFrame(Sprite* sprite, int width, int height, const std::string& name,
                                       Format format) {
    const std::string path = savePath(name);
    if (path.empty() || !sprite) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: cannot draw %s into a %dx%d picture", name.c_str(), width, height);
        return false;
    }
    const AffineTransform toPicture = sprite->getNodeToParentTransform();
    Texture* texture = sprite->getTexture();
    const bool flipX = sprite->isFlippedX(), flipY = sprite->isFlippedY();
    // As the renderer picks it: a stand-in shown mirrored draws its twin.
    const float flipSign = (flipX ? -1.0f : 1.0f) * (flipY ? -1.0f : 1.0f);
    if (texture && (toPicture.a * toPicture.d - toPicture.b * toPicture.c) * flipSign < 0)
        texture = texture->mirroredFor((flipY ? -toPicture.d : toPicture.d) > 0 ? Mirror::Horizontal
                                                                                : Mirror::Vertical);
    SDL_Surface* pixels = texture ? texture->getSurface() : nullptr;
    if (!pixels || toPicture.b != 0 || toPicture.c != 0) {
        log("RenderTexture: cannot draw %s off the frame: %s", name.c_str(),
            pixels ? "the sprite is turned or slanted" : "the sprite has no pixels");
        return false;
    }

    PictureDecoder::Drawing drawing;
    // A view of the texture's pixels, which the texture keeps while the worker reads them.
    drawing.source = SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32,
                                                        pixels->pitch, SDL_PIXELFORMAT_RGBA32);
    if (!drawing.source) {
        log("RenderTexture: cannot draw %s off the frame: %s", name.c_str(), SDL_GetError());
        return false;
    }
    drawing.keep = texture;
    drawing.width = width;
    drawing.height = height;
    // The quad as the renderer makes it for a sprite (corners top-left, top-right, bottom-right,
    // bottom-left as the y-down picture sees them).
    const Size size = sprite->getContentSize();
    const Rect& rect = sprite->getTextureRect();
    const float w = static_cast<float>(texture->getPixelsWide()),
                h = static_cast<float>(texture->getPixelsHigh());
    float u0 = rect.getMinX() / w, u1 = rect.getMaxX() / w;
    float v0 = rect.getMinY() / h, v1 = rect.getMaxY() / h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vec2 corners[4] = {{0, size.height}, {size.width, size.height}, {size.width, 0}, {0, 0}};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPicture.apply(corners[i]);
        drawing.corners[i] = {p.x, static_cast<float>(height) - p.y, us[i], vs[i]};
    }
    const Color3B& color = sprite->getColor();
    const bool shown = sprite->isVisible() && size.width > 0 && size.height > 0;
    drawing.tint[0] = color.r;
    drawing.tint[1] = color.g;
    drawing.tint[2] = color.b;
    drawing.tint[3] = shown ? sprite->getOpacity() : 0;
    Director::getInstance()->getPictureDecoder()->save(std::move(drawing), path, format);
    return true;
}

}  // namespace engine
