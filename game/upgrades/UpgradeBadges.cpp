// The recommended badges, the purchase's particle and praise voice, and the template's hint hand,
// which nothing on these screens starts.

#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/SavedValues.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/upgrades/UpgradeScreen.h"

void UpgradeScreen::ShowRecommended() {
    // the level reached within this restaurant: 0 or below before it, past its last level after it
    const int reached = SavedProgress("WhichLevel") - (kRestaurantLevels[table_.restaurant].first - 1);
    const int n = itemCount();
    for (int i = 1; i <= n; ++i) {
        const KitchenItemRow& r = row(i);
        // strictly above: reaching the threshold level itself is not yet enough
        if (ItemLevel[i] < r.firstLevel + 1) {
            if (reached > r.recommend[0]) RecommendedBadge[i]->setVisible(true);
        } else if (ItemLevel[i] < r.firstLevel + 2) {
            if (reached > r.recommend[1]) RecommendedBadge[i]->setVisible(true);
        }
    }
}

void UpgradeScreen::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    // a purchase bursts with the success particles
    ::DelayParticle(kind, parent, position, PraiseCount, "successParticles.plist");
}

void UpgradeScreen::onFeedBackSound() {
    PlayPraiseVoice();
}

void UpgradeScreen::DelayTask(int) {}

void UpgradeScreen::DelaySound(int kind) {
    PlayCoinSound(kind, "");
}

void UpgradeScreen::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    HintTapPending = 1;
    PointTapHint(HintHand[1], EntryCount, scaleX, scaleY);
}

void UpgradeScreen::HandIndication() {
    TouchOnNextFrame(this, [this] { TouchStatus(true); });
    if (EntryCount == 1) ArrowMove(HintHand[1], {241 * scaleX, 566 * scaleY}, 210, 2);
}

void UpgradeScreen::ArrowMove(engine::Sprite* hand, engine::Vec2 position, int angle, int mode) {
    ::ArrowMove(hand, position, angle, mode, scaleX);
}

void UpgradeScreen::ArrowMove1(engine::Sprite* hand, engine::Vec2 from, engine::Vec2 to, int angle,
                               int mode) {
    ::ArrowMove1(hand, from, to, angle, mode);
}
