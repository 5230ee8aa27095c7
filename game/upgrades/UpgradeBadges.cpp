// The recommended badges, the purchase's particle and praise voice, and the template's hint hand,
// which nothing on these screens starts.

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/upgrades/UpgradeScreen.h"

namespace {

constexpr const char* kPraiseVoices[15] = {
    "awesome.mp3",             // 0
    "fantastic.mp3",           // 1
    "how ameing.mp3",          // 2
    "have a so much fun.mp3",  // 3
    "impressive.mp3",          // 4
    "nice work.mp3",           // 5
    "perfect.mp3",             // 6
    "thank you.mp3",           // 7
    "wonderful.mp3",           // 8
    "superb.mp3",              // 9
    "very good.mp3",           // 10
    "well done.mp3",           // 11
    "nice going.mp3",          // 12
    "mind blowing.mp3",        // 13
    "marvelous.mp3",           // 14
};

}  // namespace

void UpgradeScreen::ShowRecommended() {
    // the level reached within this restaurant: 0 or below before it, past its last level after it
    const int reached =
        Settings().getIntegerForKey("WhichLevel") - (kRestaurantLevels[table_.restaurant].first - 1);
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
    const char* file = kind == 1   ? "successParticles.plist"
                       : kind == 2 ? "starSuccess.plist"
                       : kind == 5 ? "Level1_Particle.plist"
                                   : nullptr;
    if (!file) return;
    PlayAlertSound("particle.mp3");
    if (engine::ParticleEffect* burst = engine::ParticleEffect::create(file)) {
        burst->setPosition(position);
        parent->addChild(burst);
    }
    if (kind == 1) onFeedBackSound();
    if (kind == 5) {
        // the voice comes with the first of every three bursts
        if (PraiseCount == 0) onFeedBackSound();
        if (++PraiseCount == 3) PraiseCount = 0;
    }
}

void UpgradeScreen::onFeedBackSound() {
    const auto draw = static_cast<unsigned>(engine::Director::getInstance()->getRandom()->rand());
    PlayAlertSound(kPraiseVoices[draw % 15]);
}

void UpgradeScreen::DelayTask(int) {}

void UpgradeScreen::DelaySound(int kind) {
    if (kind == 1) PlayAlertSound("");
    if (kind == 99) engine::Director::getInstance()->getAudio()->stopAllEffects();
}

void UpgradeScreen::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    HintTapPending = 1;
    HintHand[1]->setVisible(false);
    if (EntryCount == 1) ArrowMove(HintHand[1], {654 * scaleX, 535 * scaleY}, 210, 2);
    if (EntryCount == 3) ArrowMove(HintHand[1], {522 * scaleX, 566 * scaleY}, 210, 2);
}

void UpgradeScreen::HandIndication() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                       engine::CallFunc::create([this] { TouchStatus(true); }), nullptr));
    if (EntryCount == 1) ArrowMove(HintHand[1], {241 * scaleX, 566 * scaleY}, 210, 2);
}

void UpgradeScreen::ArrowMove(engine::Sprite* hand, engine::Vec2 position, int angle, int mode) {
    hand->setVisible(true);
    hand->stopAllActions();
    hand->setPosition(position);
    hand->setRotation(static_cast<float>(angle));
    const float x = position.x;
    const float y = position.y;
    using engine::MoveTo;
    if (mode == 1) {
        hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            MoveTo::create(0.4f, {x - 10 * scaleX, y}), MoveTo::create(0.4f, {x, y}),
            MoveTo::create(0.4f, {x + 10 * scaleX, y}), MoveTo::create(0.4f, {x, y}), nullptr)));
    } else if (mode == 2) {
        hand->runAction(engine::RepeatForever::create(
            engine::Sequence::create(MoveTo::create(0.2f, {x, y - 10}), MoveTo::create(0.2f, {x, y}),
                                     MoveTo::create(0.2f, {x, y + 10}), nullptr)));
    }
}

void UpgradeScreen::ArrowMove1(engine::Sprite* hand, engine::Vec2 from, engine::Vec2 to, int angle,
                               int mode) {
    if (mode == 1) {
        hand->setVisible(true);
        hand->stopAllActions();
        hand->setPosition(from);
        hand->setRotation(static_cast<float>(angle));
        hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(1.0f, from), engine::MoveTo::create(1.0f, to),
            engine::Hide::create(), engine::Place::create(from), engine::DelayTime::create(1.0f), nullptr)));
    } else if (mode == 2) {
        hand->stopAllActions();
        hand->setVisible(false);
        hand->setPosition(from);
    }
}
