/*
 * Supplies the scale, shade, touch wiring and menu callbacks that the promotion popups share. A
 * derived popup calls initLayout before addDim, because the scales are zero until then. Closing
 * goes through RingIndex, which the opener polls, and through the director, which is resumed.
 */
#include "game/promo/PromoPopup.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/promo/PromoModes.h"

using engine::Director;

namespace {
void playEffect(const char* file) {
    Director::getInstance()->getAudio()->playEffect(file);
}
}  // namespace

PromoPopup::PromoPopup() : visibleSize(Director::getInstance()->getVisibleSize()) {}

void PromoPopup::initLayout() {
    // The design size is 1024 by 768: a 1280 by 720 screen gives 1.25 across, 0.9375 down and
    // 0.9375 as the smaller.
    layoutScaleX = visibleSize.width / 1024;
    layoutScaleY = visibleSize.height / 768;
    layoutMinScale = std::min(layoutScaleX, layoutScaleY);
}

void PromoPopup::addDim(engine::Vec2 centre, uint8_t opacity) {
    dimSprite = engine::Sprite::create("black_screen.png");
    dimSprite->setPosition(engine::Vec2(centre.x * layoutScaleX, centre.y * layoutScaleY));
    dimSprite->setScale(layoutScaleX, layoutScaleY);
    addChild(dimSprite);
    dimSprite->setOpacity(opacity);
}

void PromoPopup::createTouchListener() {
    touchListener = WireTouches(this);
}

void PromoPopup::TouchStatus(bool enabled) {
    // Does nothing until createTouchListener has run, so a popup without a listener may call it.
    if (touchListener) touchListener->setEnabled(enabled);
}

void PromoPopup::onResume(engine::Ref*) {
    RingIndex = RingClosed;
    playEffect("button.mp3");
    Director::getInstance()->resume();
    // Comes last, because leaving the parent may drop the final reference to this layer.
    removeFromParent();
}

// This overload is a menu callback, separate from the layer's own onExit. With LevelNumber at 1 or
// more it just plays the click.
void PromoPopup::onExit(engine::Ref*) {
    playEffect("button.mp3");
    if (LevelNumber < 1) {
        removeFromParent();
        Director::getInstance()->end();
    }
}

void PromoPopup::onRestart(engine::Ref*) {
    playEffect("button.mp3");
}

void PromoPopup::onHome(engine::Ref*) {
    Director::getInstance()->getAudio()->stopAllEffects();
    playEffect("button.mp3");
}

void PromoPopup::menuCloseCallback(engine::Ref*) {
    Director::getInstance()->end();
}
