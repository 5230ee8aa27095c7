#include "game/promo/PromoPopup.h"

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "game/app/GameState.h"
#include "game/promo/PromoModes.h"

using engine::Director;

namespace {
void playEffect(const char* file) {
    Director::getInstance()->getAudio()->playEffect(file);
}
}  // namespace

void PromoPopup::onResume(engine::Ref*) {
    RingIndex = RingClosed;
    playEffect("button.mp3");
    Director::getInstance()->resume();
    removeFromParent();
}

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
