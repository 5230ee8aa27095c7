/*
 * Shows a texture, or a rectangle of it, as a scene node. The create functions lead to an init
 * overload, which centres the anchor and hands the picture to setTexture; that in turn sets the
 * rectangle and content size through setTextureRect. draw works from what these calls stored.
 */
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    return createAutoreleased<Sprite>(file);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createAutoreleased<Sprite>(texture);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleased<Sprite>(texture, rect);
}

bool Sprite::init(const std::string& file) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTexture(file);
    return true;
}

bool Sprite::init(Texture* texture) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTexture(texture);
    return true;
}

bool Sprite::init(Texture* texture, const Rect& rect) {
    init(texture);
    // Has to come after init, which resets the rectangle to the whole texture; with a null texture
    // the rectangle stays zero.
    if (texture) setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* texture = cache ? cache->addImage(file)
                             : Texture::createPlaceholder(file, TextureCache::kDefaultPlaceholderSize);
    setTexture(texture);
    // Set last: the overload just called stores the texture's own name here, and the sprite must
    // report the file as given.
    pictureName_ = file;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    pictureName_ = texture ? texture->getName() : std::string();
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {
    if (!texture_) return;
    renderer.drawTexture(texture_.get(), rect_, toWorld, getContentSize(), Color4B(color, opacity), flippedX_,
                         flippedY_);
}

}  // namespace engine
