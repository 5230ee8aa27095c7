// The fries station: a tap on the fryer fries one batch, and the batch fills every empty box at
// once; a full box stays full until it is served, so a batch fried while every box is full is lost.
// A ready box goes to the first waiting customer who ordered fries. Level 18 teaches the station.

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Log.h"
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

// A box's tag tells whether it may be served. TapFriesBox accepts the ready tag alone, so a box
// still sliding out of the fryer ignores taps although it is already visible.
constexpr int kBoxReady = 10;
constexpr int kBoxFilling = 9;
constexpr engine::Vec2 kBoxStart{821, 79};
constexpr float kBoxSlide = 0.3f;
constexpr float kShake = 2;

// Gates of the tap areas the tutorial holds shut (see Hotdog::TapGates).
constexpr int kFriesBoxGate = 6;
constexpr int kFriesFryerGate = 7;

}  // namespace

float Hotdog::FriesTime() const {
    return MakeSeconds(FriesBoxNo, isInstantCook);
}

bool Hotdog::FriesTutorialRunning() const {
    return FriesTutorial;
}

void Hotdog::FriesTutorialOpened() {
    FriesTutorial = true;
}

std::string Hotdog::FriesPicture() const {
    return Format("hotdog_fries_%d.png", FriesBoxValue);
}

// The picture set follows the number of boxes: one or two boxes use set 1, three use set 3, so a
// frying basket with 3 boxes is "hotdog_fries_fryer_3_1.png".
std::string Hotdog::FriesFryerPicture(int step) const {
    return Format("hotdog_fries_fryer_%d_%d.png", FriesBoxNo <= 2 ? 1 : 3, step);
}

// Returns true for every tap that lands on the visible fryer, even when the gate is shut or a
// batch is frying, so the caller knows the tap hit the station; only an open, idle fryer starts a
// batch.
bool Hotdog::TapFriesFryer() {
    if (!FriesFryer->isVisible() || !IsHit(FriesFryer, TouchPoint)) return false;
    // BuildFries creates the overlay only when there is at least one box, so it can be null here.
    if (!TapGates[kFriesFryerGate] || !FriesFryerOverlay) return true;
    // still frying
    if (FriesFryerOverlay->getNumberOfRunningActions() != 0) return true;
    // The tutorial teaches a single batch: the fryer shuts at the first tap and stays shut until
    // FriesAction opens every gate.
    if (FriesTutorial) {
        TapGates[kFriesFryerGate] = false;
        TutorialHighlight->setTexture("hotdog_fries_fryer_indication1.png");
    }
    FriesFryerOverlay->setTexture(FriesFryerPicture(1));
    FriesFryerOverlay->setVisible(true);
    FriesTimerBack->setVisible(true);
    FriesProgressBar->setPercentage(0);
    const engine::Vec2 at = FriesFryerOverlay->getPosition();
    // The basket shakes between two points 2 units either side of its resting place. This endless
    // action is also the "still frying" mark that the check above reads.
    FriesFryerOverlay->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.1f, {at.x + kShake, at.y + kShake}),
                                 engine::MoveTo::create(0.1f, {at.x - kShake, at.y - kShake}), nullptr)));
    // The timer bar drives the batch: its progress action lasts FriesTime(), and the callback
    // after it ends the frying and fills the boxes.
    FriesProgressBar->runAction(
        engine::Sequence::create(engine::ProgressTo::create(FriesTime(), 100), Call([this] {
                                     FriesTimerBack->setVisible(false);
                                     FriesFryerOverlay->setVisible(false);
                                     // Without this stop the endless shake would keep the action
                                     // count above zero and the fryer would refuse each later tap.
                                     // The position is then reset because the shake may stop off
                                     // centre, and the next batch shakes around wherever the
                                     // basket stands.
                                     FriesFryerOverlay->stopAllActions();
                                     FriesFryerOverlay->setPosition(Centre(FriesFryer));
                                     FriesFryerOverlay->setTexture(FriesFryerPicture(2));
                                     MakeFries();
                                 }),
                                 nullptr));
    return true;
}

void Hotdog::MakeFries() {
    std::vector<int> empty;
    for (int p = 1; p <= FriesBoxNo; ++p)
        if (!FriesBoxes[p]->isVisible()) empty.push_back(p);
    // every box still full: the batch is lost
    if (empty.empty()) return;
    // The fryer stays shut while the boxes slide. Each box's last callback opens the box gate and,
    // outside the tutorial, the fryer again; with two boxes it runs twice to the same effect.
    TapGates[kFriesFryerGate] = false;
    for (int p : empty) {
        engine::log("pos value is %d", p);
        engine::Sprite* box = FriesBoxes[p];
        box->setTag(kBoxFilling);
        box->setPosition(kBoxStart.x * scaleX, kBoxStart.y * scaleY);
        box->runAction(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(kBoxSlide, FriesBoxPos[p]),
            Call([box] { box->setTag(kBoxReady); }), Call([this] {
                TapGates[kFriesBoxGate] = true;
                if (FriesTutorial)
                    TutorialHighlight->setTexture("hotdog_fries_indication.png");
                else
                    TapGates[kFriesFryerGate] = true;
            }),
            nullptr));
    }
}

void Hotdog::TapFriesBoxes() {
    for (int p = 1; p <= FriesBoxNo; ++p)
        if (FriesBoxes[p]->isVisible() && IsHit(FriesBoxes[p], TouchPoint)) TapFriesBox(p);
}

void Hotdog::TapFriesBox(int box) {
    if (!TapGates[kFriesBoxGate] || box < 1 || box > FriesBoxNo) return;
    engine::Sprite* sprite = FriesBoxes[box];
    if (!sprite->isVisible() || sprite->getTag() != kBoxReady) return;
    // Stored before the press starts, because FriesAction runs at its end and reads the box from
    // here.
    SelectedFriesBox = box;
    PressStationItem(sprite, "Fries", [this] { FriesAction(); });
}

void Hotdog::FriesAction() {
    if (SelectedFriesBox < 1 || SelectedFriesBox > FriesBoxNo) return;
    engine::Sprite* box = FriesBoxes[SelectedFriesBox];
    ServeStationItem(box, "Fries", FriesCoin, CountingTask::Fries, FriesPicture(), [this] {
        if (!FriesTutorial) return;
        FriesTutorial = false;
        Settings().setBoolForKey("isFriesHintDone", true);
        TutorialHighlight->setVisible(false);
        TutorialNote->setVisible(false);
        // The tutorial had narrowed play to single stations, so all gates open before the
        // customers are started.
        for (bool& gate : TapGates)
            gate = true;
        CustomersAfterTutorial();
    });
}
