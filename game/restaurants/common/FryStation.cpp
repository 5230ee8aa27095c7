/*
 * Takes food through raw, cooked and burnt in up to four slots. Drop claims a free slot and, after
 * the put-down, MakeTikki starts the cook sequence on the slot's bar; its end calls Cooked, which
 * may start the burn sequence through BurnTikki, and that ends in Burnt. A visible food sprite
 * marks its slot as taken, and the sprite's name holds the cook state. Empty frees the slot and
 * cancels its countdown. Bind must run first: until then the count is 0 and no slot is valid.
 */
#include "game/restaurants/common/FryStation.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProgressTo.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/common/RestaurantFrame.h"

namespace {

// Seconds from the drop sound to the start of the frying loop.
constexpr float kFrySoundDelay = 0.74f;

// The whole array may be missing or a single entry may be null; either way nothing happens.
void ShowEffect(engine::ParticleEffect** effects, int slot, bool on) {
    if (effects && effects[slot]) effects[slot]->setVisible(on);
}

}  // namespace

// Only the array pointers are copied, so the kitchen's arrays must live as long as the station
// uses them.
void FryStation::Bind(const Slots& nodes, int slots, int cookLevel, bool instantCook, bool ultraCooker,
                      Kitchen kitchen) {
    nodes_ = nodes;
    count_ = std::clamp(slots, 0, 4);
    cookLevel_ = cookLevel;
    instant_ = instantCook;
    ultra_ = ultraCooker;
    kitchen_ = std::move(kitchen);
}

bool FryStation::Busy() const {
    for (int s = 1; s <= count_; ++s)
        if (nodes_.food[s]->isVisible()) return true;
    return false;
}

int FryStation::Drop() {
    for (int s = 1; s <= count_; ++s) {
        engine::Sprite* food = nodes_.food[s];
        if (food->isVisible()) continue;
        food->setName("TikkiNotCooked");
        if (kitchen_.show) kitchen_.show(s, 1);
        // This claims the slot at once, before the put-down runs, so a second tap in the meantime
        // takes the next free slot.
        food->setVisible(true);
        PlayAlertSound("oil_pot.mp3");
        // The delay runs on the frame, not on the food, and looks at the station afresh when it
        // fires. With two drops 0.3 s apart, the first call starts the loop and the second finds
        // isFrySoundOn set.
        frame_.runAction(engine::Sequence::create(engine::DelayTime::create(kFrySoundDelay), Call([this] {
                                                      // one loop for the whole station, and only while
                                                      // it still holds food
                                                      if (isFrySoundOn || !Busy()) return;
                                                      isFrySoundOn = true;
                                                      soundply = static_cast<int>(
                                                          Audio()->playEffect("fry.mp3", true, 1, 0, 1));
                                                  }),
                                                  nullptr));
        nodes_.timerBacks[s]->setVisible(true);
        engine::FiniteTimeAction* place = kitchen_.place ? kitchen_.place(food) : engine::Show::create();
        // Cooking starts only when the put-down has ended, so the put-down's length comes on top
        // of the cook time.
        food->runAction(engine::Sequence::create(place, Call([this, s] { MakeTikki(s); }), nullptr));
        return s;
    }
    return 0;
}

void FryStation::MakeTikki(int slot) {
    if (!Valid(slot)) return;
    // With instant cooking this is 0, and the food still reaches Cooked through the same sequence.
    CookTime = static_cast<int>(CookSeconds(cookLevel_, instant_));
    nodes_.bars[slot]->runAction(
        engine::Sequence::create(engine::ProgressFromTo::create(static_cast<float>(CookTime), 0, 100),
                                 Call([this, slot] { Cooked(slot); }), nullptr));
}

void FryStation::Cooked(int slot) {
    engine::Sprite* food = nodes_.food[slot];
    if (!food->isVisible()) return;
    if (instant_)
        if (auto* sparkle = engine::ParticleEffect::create("magic.plist")) {
            sparkle->setPosition(Centre(food));
            food->addChild(sparkle);
        }
    // Must be set before BurnTikki, which turns away food under another name.
    food->setName("TikkiCooked");
    if (kitchen_.show) kitchen_.show(slot, 2);
    PlayAlertSound("tikki.mp3");
    const bool tutorial = kitchen_.tutorial && kitchen_.tutorial();
    if (tutorial && kitchen_.cookedHint) kitchen_.cookedHint(slot);
    // Food that won't burn loses its timer; otherwise the bar takes the burn pictures and goes
    // back to 0.
    if (tutorial || ultra_) {
        nodes_.timerBacks[slot]->setVisible(false);
        SetNormalTikkiProgress(slot);
    } else {
        SetBurnTikkiProgress(slot);
    }
    // the reset above cancelled the cook sequence that called us: the countdown starts from here
    BurnTikki(slot);
}

// This can also be called from outside, so it tests the slot's state itself: an empty slot and raw
// or burnt food start no countdown.
void FryStation::BurnTikki(int slot) {
    if (!Valid(slot) || ultra_ || (kitchen_.tutorial && kitchen_.tutorial())) return;
    engine::Sprite* food = nodes_.food[slot];
    if (!food->isVisible() || food->getName() != "TikkiCooked") return;
    nodes_.bars[slot]->runAction(engine::Sequence::create(
        engine::ProgressFromTo::create(kBurnSeconds, 0, 100), Call([this, slot] { Burnt(slot); }), nullptr));
}

void FryStation::Burnt(int slot) {
    engine::Sprite* food = nodes_.food[slot];
    if (!food->isVisible()) return;
    if (kitchen_.show) kitchen_.show(slot, 3);
    food->setName("TikkiBurn");
    ShowEffect(nodes_.steam, slot, true);
    ShowEffect(nodes_.fire, slot, true);
    nodes_.timerBacks[slot]->setVisible(false);
    // The timer gets its cook pictures back now, ready for the next food. The burnt food stays
    // visible and so keeps its slot until Empty.
    SetNormalTikkiProgress(slot);
    frame_.ConditionBroken(LevelCondition::Burn, "Don't burn out food.");
}

void FryStation::Pictures(std::vector<std::string>& pictures) {
    // Set 1 is shown while food cooks, set 2 while it is about to burn.
    for (int set : {1, 2}) {
        const std::vector<std::string> timer = TimerPictures(set);
        pictures.insert(pictures.end(), timer.begin(), timer.end());
    }
}

void FryStation::SetNormalTikkiProgress(int slot) {
    if (!Valid(slot)) return;
    // This also stops the bar's actions, so a cook or burn countdown still under way never reaches
    // its callback.
    ResetRadialTimer(nodes_.timerBacks[slot], nodes_.timerFronts ? nodes_.timerFronts[slot] : nullptr,
                     nodes_.bars[slot], 1);
}

void FryStation::SetBurnTikkiProgress(int slot) {
    if (!Valid(slot)) return;
    ResetRadialTimer(nodes_.timerBacks[slot], nodes_.timerFronts ? nodes_.timerFronts[slot] : nullptr,
                     nodes_.bars[slot], 2);
}

void FryStation::FrySoundCheck() {
    // The flag also covers a call made before the delayed start, when there is no loop to stop
    // yet.
    if (Busy() || !isFrySoundOn) return;
    isFrySoundOn = false;
    Audio()->stopEffect(static_cast<unsigned>(soundply));
}

void FryStation::Empty(int slot) {
    if (!Valid(slot)) return;
    engine::Sprite* food = nodes_.food[slot];
    // The name has to be read before it is reset below; it tells whether Burnt has turned the
    // effects on.
    if (food->getName() == "TikkiBurn") {
        ShowEffect(nodes_.steam, slot, false);
        ShowEffect(nodes_.fire, slot, false);
    }
    food->setVisible(false);
    food->setName("TikkiNotCooked");
    SetNormalTikkiProgress(slot);
}

void FryStation::PauseBars(bool pause) {
    for (int s = 1; s <= count_; ++s) {
        // Cooking and burning both run on the bar, so this holds whichever is under way.
        if (pause)
            nodes_.bars[s]->pause();
        else
            nodes_.bars[s]->resume();
    }
}
