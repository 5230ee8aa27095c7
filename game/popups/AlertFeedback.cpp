// The popup's members of the screen template's hint and feedback set, and its ad request.

#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"

// The argument is ignored: every value plays the same star sound.
void AllAlert::DelaySound(int) {
    PlayAlertSound("score_coin_star.mp3");
}

void AllAlert::loadAds() {
    AdmobHelper::loadAdmob();
}

void AllAlert::onFeedBackSound() {
    PlayPraiseVoice();
}

// The leading :: in the body selects the free function, since the plain name would find this
// member. The member adds the popup's own feedback count.
void AllAlert::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    ::DelayParticle(kind, parent, position, FeedbackSoundCount);
}

void AllAlert::ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int rotation, int mode) {
    ::ArrowMove(arrow, position, rotation, mode, scaleX);
}

// Unlike ArrowMove, this hands over no scale.
void AllAlert::ArrowMove1(engine::Sprite* arrow, engine::Vec2 start, engine::Vec2 end, int rotation,
                          int mode) {
    ::ArrowMove1(arrow, start, end, rotation, mode);
}

// Input returns through the callback, not during this call, and the callback uses this popup.
void AllAlert::HandIndication() {
    TouchOnNextFrame(this, [this] { TouchStatus(true); });
}

void AllAlert::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    PointTapHint(HintHands[1], TutorialStep, scaleX, scaleY);
}
