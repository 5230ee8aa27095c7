#include "game/restaurants/common/KitchenNodes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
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

void FlyToIcon(engine::Sprite* flying, engine::Sprite* board, engine::Sprite* icon, engine::Vec2 worldFrom) {
    flying->setPosition(board->convertToNodeSpace(worldFrom));
    board->addChild(flying, 10);
    flying->runAction(engine::Sequence::create(engine::JumpTo::create(0.1f, icon->getPosition(), 100, 1),
                                               engine::ScaleTo::create(0.1f, 0), engine::RemoveSelf::create(),
                                               nullptr));
    icon->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 0), nullptr));
}
