#include "engine/scene/RenderTexture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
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

bool RenderTexture::saveToFile(const std::string& name, Format format) {
    if (!FileUtils::isPlainFileName(name)) {
        log("RenderTexture: refused to save \"%s\": not a plain file name", name.c_str());
        return false;
    }
    FileUtils* files = Director::getInstance()->getFileUtils();
    if (!files || files->getWritablePath().empty()) {
        log("RenderTexture: no writable folder to save %s", name.c_str());
        return false;
    }
    if (drawing_) end();
    auto bytes = encodeImage(getSurface(), format);
    if (!bytes) return false;
    return files->writeFileAtomically(name, std::string_view(bytes->data(), bytes->size()));
}

}  // namespace engine
