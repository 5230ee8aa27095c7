#include "game/restaurants/common/KitchenNodes.h"

#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"

engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at.x * scaleX, at.y * scaleY);
    if (screenScale)
        sprite->setScale(scaleX, scaleY);
    else
        sprite->setScale(minscale);
    layer->addChild(sprite, z);
    return sprite;
}

engine::Vec2 Centre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}
