// The tea kettle: one boil at the stage start fills every cup; from the first cup tapped on, the
// kettle boils again whenever empty cups stand at rest and refills them all at once. Also the
// serving of the counter's ready items, cups and fries boxes alike.

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProgressTo.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/hotdog/Hotdog.h"

namespace {

// An item's tag is its state. Ready turns to taken when a waiting customer wants it, then to
// served, or back to ready if the serving fails.
constexpr int kItemReady = 10;
constexpr int kItemServed = 9;
constexpr int kItemTaken = 8;  // tapped, on its way to a customer

}  // namespace

float Hotdog::BoilTime() const {
    // The machine level sets the boiling time here and is also the number of cups in the loops
    // below.
    return MakeSeconds(JuiceMachineValue, isInstantCook);
}

void Hotdog::StartBoil(bool refill) {
    const float m = minscale;
    // The kettle shakes by switching between two squashed shapes every 0.01 seconds. It repeats
    // forever, so the boil's own sequence has to stop it.
    JuiceMachineSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.01f, static_cast<float>(0.9 * m), m),
        engine::ScaleTo::create(0.01f, static_cast<float>(1.1 * m), static_cast<float>(0.9 * m)), nullptr)));
    JuiceTimerBack->setVisible(true);
    std::vector<engine::FiniteTimeAction*> steps{engine::ProgressTo::create(BoilTime(), 100), Call([this] {
                                                     JuiceMachineSprite->stopAllActions();
                                                     // Stopping leaves the kettle at whatever shape it
                                                     // had reached, so its scale is put back by hand.
                                                     JuiceMachineSprite->setScale(minscale);
                                                 }),
                                                 Call([this] { ResetJuiceProgress(); })};
    // Only a refill ends with CheckGlassNo; the first boil's cups are brought in by
    // MakeJuiceAtLevelStart.
    if (refill) steps.push_back(Call([this] { CheckGlassNo(); }));
    JuiceProgressBar->runAction(engine::Sequence::createWithVector(steps));
}

void Hotdog::MakeJuiceAtLevelStart() {
    StartBoil(false);
    const float t = BoilTime();
    for (int c = 1; c <= JuiceMachineValue; ++c) {
        engine::Sprite* cup = Glasses[c];
        // The cup waits 0.1 seconds longer than the boil and gets the ready tag after its slide,
        // so TapCup refuses it while it moves.
        cup->runAction(engine::Sequence::create(engine::DelayTime::create(t + 0.1f), engine::Show::create(),
                                                engine::MoveTo::create(0.3f, GlassRestPositions[c]),
                                                Call([cup] { cup->setTag(kItemReady); }), nullptr));
    }
}

// Starts a refill when the kettle is idle and a hidden cup has no action running. One boil serves
// all: if cup 2 is empty at the start and cup 1 is emptied meanwhile, CheckGlassNo brings both
// back.
void Hotdog::PollStations() {
    if (!teaCupTapped || isLevelDone || isLevelFail || !JuiceProgressBar) return;
    if (JuiceProgressBar->getNumberOfRunningActions() != 0) return;
    if (idleCupCount == 0)
        for (int c = 1; c <= JuiceMachineValue; ++c)
            if (!Glasses[c]->isVisible() && Glasses[c]->getNumberOfRunningActions() == 0) ++idleCupCount;
    if (idleCupCount == 0) return;
    idleCupCount = 0;
    StartBoil(true);
}

void Hotdog::ResetJuiceProgress() {
    JuiceTimerBack->setVisible(false);
    // Without the reset the next ProgressTo would find the bar already at 100 and show no
    // progress.
    JuiceProgressBar->setPercentage(0);
}

void Hotdog::CheckGlassNo() {
    if (isLevelDone || isLevelFail) return;
    for (int c = 1; c <= JuiceMachineValue; ++c) {
        engine::Sprite* cup = Glasses[c];
        if (cup->isVisible()) continue;
        // The hidden cup jumps back to its start in no time and is shown only then, so the jump is
        // not seen.
        cup->runAction(engine::Sequence::create(engine::MoveTo::create(0, GlassStartPositions[c]),
                                                engine::Show::create(),
                                                engine::MoveTo::create(0.3f, GlassRestPositions[c]),
                                                Call([cup] { cup->setTag(kItemReady); }), nullptr));
    }
}

void Hotdog::TapCup(int cup) {
    engine::Sprite* sprite = Glasses[cup];
    if (sprite->getTag() != kItemReady) return;
    if (!Settings().getBoolForKey("isHintDone3")) EndFirstTutorial();
    // The polling for refills begins with the first cup a customer wants; a tap without a taker
    // does not set the flag.
    if (PressStationItem(sprite, "Juice", [this, cup] { JuiceAction(cup); })) teaCupTapped = true;
}

std::string Hotdog::TeaCupPicture() const {
    return Format("hotdog_tea_cup_%d.png", NoOfGlassUpgade);
}

void Hotdog::JuiceAction(int cup) {
    if (cup < 1 || cup > JuiceMachineValue) return;
    ServeStationItem(Glasses[cup], "Juice", JuiceCoin, CountingTask::Teas, TeaCupPicture());
}

// --- the counter's ready items (tea cups, fries boxes): pressed, then served

bool Hotdog::PressStationItem(engine::Sprite* item, const char* key, std::function<void()> serve) {
    PlayAlertSound("snd_ButtonM.mp3");
    int c = 0, j = 0;
    const bool wanted = Customers.FindWaitingOrder(key, &c, &j);
    // taken at the tap: a second tap during the press finds it busy
    if (wanted) item->setTag(kItemTaken);
    // The press plays either way, but serve runs only if an order was found at the moment of the
    // tap.
    PressGlass(item, [serve = std::move(serve), wanted] {
        if (wanted) serve();
    });
    return wanted;
}

void Hotdog::ServeStationItem(engine::Sprite* item, const char* key, int coins, CountingTask task,
                              const std::string& flying, const std::function<void()>& taken) {
    // Hiding the item belongs to the clearing callback; for a cup, being hidden is what
    // PollStations later counts as empty.
    const bool served = Serve(
        key, coins, task, FlightKind::Glass, [this, &flying] { return Flights.FlyingSprite(flying); },
        [item, taken] {
            if (taken) taken();
            item->setVisible(false);
            item->setTag(kItemServed);
        });
    // the customer left during the press: the item stays ready
    if (!served) item->setTag(kItemReady);
}
