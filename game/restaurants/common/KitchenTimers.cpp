/*
 * Looks up cook and fill times, builds radial timers and burn effects, and counts repeated taps on
 * plates. A timer is a back sprite with a progress bar and a front picture as its children;
 * callers run the countdown on the bar, and ResetRadialTimer cancels it and changes the pictures.
 * DoubleTap keeps a count for each of the items 1 to 4, which Tap raises and Close sets back to 0
 * when the window ends.
 */
#include "game/restaurants/common/KitchenTimers.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Text.h"

float CookSeconds(int stations, bool instant) {
    if (instant) return 0;
    // The index is one below the argument, held within 1..3: 2 reads entry 1 and 4 reads entry 3,
    // while 1 would give 0 and is raised to 1.
    return static_cast<float>(FoodCookTime[std::clamp(stations - 1, 1, 3)]);
}

float MakeSeconds(int level, bool instant) {
    if (instant) return 0;
    // Here the level is the index itself: 0 reads entry 1 and 5 reads entry 3.
    return static_cast<float>(JuiceMakeTime[std::clamp(level, 1, 3)]);
}

engine::ProgressBar* AddRadialTimer(engine::Sprite* back, const char* fill, const char* front,
                                    engine::Sprite** frontOut) {
    const engine::Size size = back->getContentSize();
    auto* bar = engine::ProgressBar::create(engine::Sprite::create(fill));
    bar->setType(engine::ProgressBar::Type::Radial);
    bar->setBarChangeRate({1, 1});
    bar->setMidpoint({0.5f, 0.5f});
    bar->setPosition(size.width / 2, size.height / 2);
    bar->setPercentage(0);
    // Added before the front picture, so that the front is drawn over the bar.
    back->addChild(bar);
    auto* top = engine::Sprite::create(front);
    top->setPosition(size.width / 2, size.height / 2);
    back->addChild(top);
    // A caller that won't change the front picture later may pass null.
    if (frontOut) *frontOut = top;
    return bar;
}

engine::Sprite* AddItemTimer(engine::Sprite* item, engine::ProgressBar** bar, engine::Sprite** front) {
    const engine::Size size = item->getContentSize();
    auto* back = engine::Sprite::create("timer1_1.png");
    // To the right of the item's centre and above it: on an item of 100 by 80 the timer sits at
    // (80, 60).
    back->setPosition(size.width / 2 + 30, size.height / 2 + 20);
    item->addChild(back);
    *bar = AddRadialTimer(back, "timer1_2.png", "timer1_3.png", front);
    return back;
}

void AddBurnEffects(engine::Sprite* item, engine::ParticleEffect** steam, engine::ParticleEffect** fire) {
    const engine::Size size = item->getContentSize();
    *steam = engine::ParticleEffect::create("AUT1MSteamBlack.plist");
    *fire = engine::ParticleEffect::create("BRT1TGrillFire.plist");
    // Steam stands above the centre and fire below it: on an item 80 high, at heights 50 and 20.
    const struct {
        engine::ParticleEffect* effect;
        float scale, dy;
    } effects[2] = {{*steam, 0.6f, 10}, {*fire, 0.4f, -20}};
    for (const auto& e : effects) {
        // An effect that didn't load also stays null in the caller's pointer, so users of it must
        // test for that.
        if (!e.effect) continue;
        // they live with the item, shown whenever it burns
        e.effect->setAutoRemoveOnFinish(false);
        e.effect->setScale(e.scale);
        e.effect->setPosition(size.width / 2, size.height / 2 + e.dy);
        e.effect->setVisible(false);
        item->addChild(e.effect);
    }
}

// The order is back, fill, front, and ResetRadialTimer picks the names by that index.
std::vector<std::string> TimerPictures(int set) {
    return {Format("timer%d_1.png", set), Format("timer%d_2.png", set), Format("timer%d_3.png", set)};
}

void ResetRadialTimer(engine::Sprite* back, engine::Sprite* front, engine::ProgressBar* bar, int set) {
    const std::vector<std::string> pictures = TimerPictures(set);
    back->setTexture(pictures[0]);
    if (front) front->setTexture(pictures[2]);
    // Stopped before the percentage is cleared, or a running progress action would set it again at
    // its next step. A callback waiting behind that action is dropped with it.
    bar->stopAllActions();
    bar->setPercentage(0);
    bar->getSprite()->setTexture(pictures[1]);
}

bool DoubleTap::Tap(int item) {
    if (item < 1 || item > 4) return false;
    LastTappedPlate = item;
    TapCount[item] += 1;
    PlateTapped[item] = true;
    // True for the second tap and for further ones until Close sets the count to 0.
    return TapCount[item] >= 2;
}

void DoubleTap::Close(int item) {
    if (item < 1 || item > 4) return;
    TapCount[item] = 0;
    PlateTapped[item] = false;
}

void DoubleTap::Clear(int item) {
    Close(item);
    // Close leaves the last tapped plate alone; here it is forgotten too, unless another plate has
    // been tapped since.
    if (LastTappedPlate == item) LastTappedPlate = 0;
}

void DoubleTap::Count(engine::Node* host, int item, const std::function<void()>& throwAway) {
    const bool second = Tap(item);
    // Each tap sets its own Close, so the count falls to 0 one window after the first tap of a
    // pair. The action holds this object, which must outlive it on the host.
    host->runAction(engine::Sequence::create(engine::DelayTime::create(kWindow),
                                             engine::CallFunc::create([this, item] { Close(item); }),
                                             nullptr));
    if (second) throwAway();
}

void DoubleTap::TapPlate(engine::Node* host, int plate, engine::Sprite* sprite, PressAction press,
                         const std::function<void()>& serve, const std::function<void()>& throwAway) {
    PlayAlertSound("snd_ButtonM.mp3");
    // A squash such as PlatePress takes the current scale as the one to return to, so none is
    // started while another action may be changing it.
    if (sprite->getNumberOfRunningActions() == 0) sprite->runAction(press(sprite));
    serve();
    // a plate the tap has served is empty: there is nothing left to throw away
    if (sprite->isVisible()) Count(host, plate, throwAway);
}
