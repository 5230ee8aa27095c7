// Which level the map offers when the game picks it, and the opening of the next restaurant when
// one is finished: scroll to its gift box, drop the box, reveal the new buttons.

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/map/LevelSelect.h"
#include "game/map/MapTables.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"
#include "game/popups/OpenPopup.h"

using namespace levelmap;

namespace {

int starsOf(int g) {
    return SavedProgress(Format("LevelStarValue%d", g));
}

}  // namespace

// LevelNumber goes in counted across the whole map and comes out as the number inside its
// restaurant, overwritten in place. Set it to a map-wide number before each call: a second call
// would convert an already local number again. Getno keeps the map-wide one.
void LevelSelect::SetLevelNumber() {
    const LocalLevel local = ToLocalLevel(LevelNumber);
    MainLevelNumber = local.restaurant;
    LevelNumber = local.level;
}

// The upper bound is one past the last stage, so a level with every stage played stays
// distinguishable. A saved 0 gives stage 1.
int LevelSelect::stageToPlay(int g) {
    return std::clamp(SavedProgress(Format("LevelValue%d", g)), 1, kStageCount + 1);
}

void LevelSelect::selectLevel(int g) {
    LevelNumber = g;
    Getno = g;
    SubLevelNumber = stageToPlay(g);
    // Last, because it replaces the map-wide number just stored in LevelNumber.
    SetLevelNumber();
}

void LevelSelect::selectUnfinishedLevel(int g) {
    selectLevel(g);
    // A level can have all its stages played and still lack stars; the cap offers its last stage
    // again instead of a stage past the end.
    SubLevelNumber = std::min(SubLevelNumber, kStageCount);
}

// Searches upward through the highest open level, that one included. 0 means none is short of
// three stars, or that the search began above the open levels; callers test for it before
// selecting.
int LevelSelect::findUnfinishedLevel(int first) const {
    for (int g = first; g <= SavedProgress("WhichLevel"); ++g)
        if (starsOf(g) < 3) return g;
    return 0;
}

// Expects a level to be selected already. A stage below 1 opens nothing and returns false.
bool LevelSelect::openLevelStart() {
    if (SubLevelNumber > 3) return OpenPopup(this, AlertKind::NoMoreJob);
    if (SubLevelNumber < 1) return false;
    return OpenPopup(this, AlertKind::LevelStart);
}

void LevelSelect::OpenLevelPlayAlert() {
    // The win sequence switched input off. It comes back on before the page is tried, so the map
    // still responds if no page opens.
    TouchStatus(true);
    openLevelStart();
}

void LevelSelect::CheckLevel1Done() {
    checkRestaurantDone(1);
}

void LevelSelect::CheckLevel2Done() {
    checkRestaurantDone(2);
}

void LevelSelect::CheckLevel3Done() {
    checkRestaurantDone(3);
}

void LevelSelect::CheckLevel4Done() {
    checkRestaurantDone(4);
}

// Three outcomes: the current level again while its restaurant's last level lacks stars, an
// unfinished level or the key notice while keys are short, otherwise the scroll to gift box r. On
// the scroll path input stays off until the box has finished.
void LevelSelect::checkRestaurantDone(int r) {
    const Restaurant& row = kRestaurants[r];
    const int lastStars = starsOf(kRestaurantLevels[r].last());
    if (lastStars < 3) {
        selectLevel(SavedProgress("WhichLevel"));
        OpenLevelPlayAlert();
        return;
    }
    if (lastStars == 3 && SavedProgress(Format("KeyValue%d", r)) < GiftKeysNeeded(r)) {
        // The search begins at the restaurant's own row value, so restaurant 2 looks from level 26
        // and leaves earlier gaps alone.
        if (const int g = findUnfinishedLevel(row.searchFrom)) {
            selectUnfinishedLevel(g);
            OpenLevelPlayAlert();
        } else {
            // Every level is done but keys are short: say so, instead of replaying the last stage.
            TouchStatus(true);
            OpenPopup(this, AlertKind::UnlockKey);
        }
        return;
    }
    const float y = 384 * scaleY;
    BackPlane->runAction(engine::MoveTo::create(1.0f, engine::Vec2(row.back * scaleX, y)));
    MiddlePlane->runAction(engine::MoveTo::create(1.0f, engine::Vec2(row.middle * scaleX, y)));
    // All three planes take one second; the unlock hangs on the front one alone, so it runs once.
    FrontPlane->runAction(
        engine::Sequence::create(engine::MoveTo::create(1.0f, engine::Vec2(row.front * scaleX, y)),
                                 engine::CallFunc::create([this, r] { unlockNextRestaurant(r); }), nullptr));
}

// Moves progress on by one level and selects it: a saved 25 becomes 26, stage 1. The map-wide
// number must be in LevelNumber before SetLevelNumber converts it, and GiftBoxNo must be set
// before the box animation reads it.
void LevelSelect::unlockNextRestaurant(int r) {
    engine::SavedSettings& settings = Settings();
    // The gift first: killed between the two writes, the next map still shows the new level.
    settings.setBoolForKey(Format("isGiftOpen%d", r), true);
    settings.setIntegerForKey("WhichLevel", SavedProgress("WhichLevel") + 1);
    const int first = SavedProgress("WhichLevel");
    LevelNumber = first;
    Getno = first;
    SetLevelNumber();
    settings.setIntegerForKey(Format("LevelValue%d", first), 1);
    SubLevelNumber = SavedProgress(Format("LevelValue%d", first));
    GiftBoxNo = r;
    GiftBoxOpenAction();
}

void LevelSelect::GiftBoxOpenAction() {
    const int n = GiftBoxNo;
    if (n < 1 || n > kGiftCount) return;
    Settings().setBoolForKey(Format("isGiftOpen%d", n), true);

    engine::Sprite* lid = GiftBoxLid[n];
    // The lid rises from 0.3 s to 0.6 s, while the box pauses between its shake and its fall.
    lid->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f),
                                 engine::MoveTo::create(0.3f, engine::Vec2(lid->getPositionX(), 1500)),
                                 engine::Hide::create(), nullptr));
    engine::Sprite* box = GiftBox[n];
    // Shake 0.3 s, pause 0.3 s, fall 0.5 s: the finish runs after about 1.1 s. It captures n by
    // value, so a later change to GiftBoxNo cannot redirect it.
    box->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.1f, -10), engine::RotateTo::create(0.1f, 10),
        engine::RotateTo::create(0.1f, 0), engine::DelayTime::create(0.3f),
        engine::MoveTo::create(0.5f, engine::Vec2(box->getPositionX(), -500)), engine::Hide::create(),
        engine::CallFunc::create([this, n] { finishGiftBox(n); }), nullptr));
}

void LevelSelect::finishGiftBox(int n) {
    OpenLevelPlayAlert();
    // Box n opens restaurant n + 1, so the table needs a row beyond the last gift.
    const RestaurantLevels& next = kRestaurantLevels[n + 1];
    for (int g = next.first; g <= next.last(); ++g)
        LevelButton[g]->setVisible(true);
    // Only the first new level is playable yet; the others merely become visible.
    LevelButton[next.first]->setTexture("selection_button_1.png");
    LevelNoLabel[next.first]->setVisible(true);
    // The last gift has no successor, and the test keeps the index inside the array.
    if (n < kGiftCount) GiftBox[n + 1]->setVisible(true);
}

// The last restaurant has no gift box to open, so with its final level at three stars the search
// covers the whole map from level 1.
void LevelSelect::CheckLevel5Done() {
    engine::SavedSettings& settings = Settings();
    const int lastStars = starsOf(kLevelCount);
    if (lastStars < 3) {
        selectLevel(SavedProgress("WhichLevel"));
        OpenLevelPlayAlert();
        return;
    }
    if (lastStars == 3 && !settings.getBoolForKey("isAllLevelDone")) {
        if (const int g = findUnfinishedLevel(1)) {
            selectUnfinishedLevel(g);
            OpenLevelPlayAlert();
            return;
        }
    }
    // Nothing to offer; the win sequence switched the input off, and the map must not stay deaf.
    TouchStatus(true);
}
