#include "engine/scene/RenderTexture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"

namespace engine {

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
    if (drawing_) end();
    return files->getWritablePath() + name;
}

bool RenderTexture::saveToFile(const std::string& name, Format format) {
    const std::string path = savePath(name);
    return !path.empty() && saveImage(getSurface(), path, format);
}

bool RenderTexture::saveToFileOffFrame(const std::string& name, Format format) {
    const std::string path = savePath(name);
    if (path.empty()) return false;
    SDL_Surface* pixels = SDL_DuplicateSurface(getSurface());
    if (!pixels) {
        log("RenderTexture: cannot copy the picture for %s: %s", name.c_str(), SDL_GetError());
        return false;
    }
    Director::getInstance()->getPictureDecoder()->save(pixels, path, format);
    return true;
}

}  // namespace engine
