// The map's members of the screen template's hint and feedback set. The map's own flow uses only
// the coin sound after a win; the rest stays available to it.

#include "engine/scene/Sprite.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/map/LevelSelect.h"

void LevelSelect::DelaySound(int kind) {
    PlayCoinSound(kind, "score_coin_star.mp3");
}

void LevelSelect::ToolEntry() {
    ++HintStep;
    PraiseCount = 0;
    TouchStatus(true);
}

void LevelSelect::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    HintArmed = 1;
    PointTapHint(HintHand[1], HintStep, scaleX, scaleY);
}

void LevelSelect::ArrowMove(engine::Sprite* arrow, engine::Vec2 position, int angle, int mode) {
    ::ArrowMove(arrow, position, angle, mode, scaleX);
}

void LevelSelect::ArrowMove1(engine::Sprite* arrow, engine::Vec2 from, engine::Vec2 to, int angle, int mode) {
    ::ArrowMove1(arrow, from, to, angle, mode);
}

void LevelSelect::HandIndication() {
    TouchOnNextFrame(this, [this] { TouchStatus(true); });
}

void LevelSelect::DelayTask(int) {}

void LevelSelect::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    ::DelayParticle(kind, parent, position, PraiseCount);
}

void LevelSelect::onFeedBackSound() {
    PlayPraiseVoice();
}
