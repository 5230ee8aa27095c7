/*
 * Prepares a stage before play and leads on to the restaurant, the upgrade screen or the booster
 * shop. build creates the controls only when a goal type is set, and tap uses PlayButton, created
 * last, as the sign that they exist. A tap is tried on the play button, then the upgrade button,
 * then the goal board; the conditions and the booster slots are tested after that. The chosen
 * booster is kept in the page's fields and in the saved "WhichBooster", and chooseBooster changes
 * both together.
 */
#include "game/popups/pages/LevelStartPage.h"
#include "game/app/GameConstants.h"

#include <cstdio>
#include "game/app/SavedValues.h"
#include "game/app/SceneExits.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/popups/AllAlert.h"

namespace {

// Entry 0 of these tables is a filler, so stage and slot numbers 1 to 3 index them directly.
constexpr engine::Vec2 kStarPositions[4] = {{}, {96, 439}, {231, 439}, {368, 439}};
constexpr float kKeyIconX[4] = {0, 132, 272, 401};
constexpr engine::Vec2 kSlotPositions[4] = {{}, {107, 170}, {238, 170}, {369, 170}};
constexpr engine::Vec2 kNotePositions[4] = {{}, {102, 256}, {234, 256}, {366, 256}};
constexpr const char* kBoosterTexts[4] = {
    "",
    "Food won't get overcooked anymore",          // UltraCooker
    "Double the coins you earned for one level",  // DoubleCoin
    " Cook dish instantly",                       // InstantCook
};

// Reads the saved count for slots 1 to 3. build uses it for the lock and the number, and tap reads
// it again to decide between choosing and shopping.
int BoosterCount(int slot) {
    return SavedCounter(Format("BoosterNo%d", slot));
}

}  // namespace

void LevelStartPage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    // no stage behind the selection: the page keeps only its close button
    if (!isCoinTarget && !isPlateTarget && !isLikeTarget) return;

    for (int n = 1; n <= 3; ++n) {
        StageStars[n] = engine::Sprite::create(Format("alert_start_star%d.png", n));
        panel->addChild(StageStars[n]);
        StageStars[n]->setVisible(false);
        StageStars[n]->setPosition(kStarPositions[n]);
    }
    // Stages before the selected one get their star: SubLevelNumber 1 shows none, 3 shows stars 1
    // and 2, and 4 or more shows all three.
    for (int n = 1; n <= 3 && n < SubLevelNumber; ++n)
        StageStars[n]->setVisible(true);

    KeyIcon = engine::Sprite::create("alert_start_key.png");
    // KeyStarNo is an index into kKeyIconX here, so only 1 to 3 may reach the lookup.
    if (alert.KeyStarNo >= 1 && alert.KeyStarNo <= 3) KeyIcon->setPosition(kKeyIconX[alert.KeyStarNo], 460);
    panel->addChild(KeyIcon);

    // The page opens with no booster chosen, in memory and in the save, to match BoosterChosen
    // starting at 0.
    isDoubleCoinBoosterActive = false;
    Settings().setIntegerForKey("WhichBooster", 0);

    for (int i = 1; i <= 3; ++i) {
        const int owned = BoosterCount(i);
        BoosterSlots[i] = engine::Sprite::create(Format("alert_start_booster_%d.png", i));
        panel->addChild(BoosterSlots[i]);
        const engine::Size slot = BoosterSlots[i]->getContentSize();

        BoosterLocks[i] = engine::Sprite::create("alert_start_booster_lock.png");
        // The lock is a child of the slot, so half the slot's size puts it in the centre.
        BoosterLocks[i]->setPosition(slot.width / 2, slot.height / 2);
        BoosterSlots[i]->addChild(BoosterLocks[i]);
        if (owned >= 1) BoosterLocks[i]->setVisible(false);

        BoosterCountBoxes[i] = engine::Sprite::create("alert_start_booster_box.png");
        BoosterCountBoxes[i]->setPosition(slot.width / 2, slot.height / 2);
        BoosterSlots[i]->addChild(BoosterCountBoxes[i]);
        const engine::Size box = BoosterCountBoxes[i]->getContentSize();

        BoosterCountLabels[i] = engine::Label::createWithTTF(Format("%d", owned), kGameFont, 20);
        BoosterCountLabels[i]->setTextColor(engine::Color4B(255, 255, 221, 255));
        BoosterCountLabels[i]->enableOutline(engine::Color4B(153, 23, 12, 255), 2);
        BoosterCountLabels[i]->setPosition(89, 92);
        BoosterCountBoxes[i]->addChild(BoosterCountLabels[i]);

        // The mark shares the box with the count label, and chooseBooster hides one when it shows
        // the other.
        BoosterChosenMarks[i] = engine::Sprite::create("alert_start_booster_box_right.png");
        BoosterChosenMarks[i]->setPosition(box.width / 2, box.height / 2);
        BoosterCountBoxes[i]->addChild(BoosterChosenMarks[i]);
        BoosterChosenMarks[i]->setVisible(false);
    }
    for (int i = 1; i <= 3; ++i)
        BoosterSlots[i]->setPosition(kSlotPositions[i]);

    for (int i = 1; i <= 3; ++i) {
        BoosterTexts[i] = kBoosterTexts[i];
        BoosterNotes[i] = engine::Sprite::create("alert_start_note_board.png");
        BoosterNoteLabels[i] = engine::Label::createWithTTF(
            BoosterTexts[i], kGameFont, 20, engine::Size(200, 0), engine::TextHAlignment::CENTER);
        BoosterNoteLabels[i]->setTextColor(engine::Color4B(158, 48, 40, 255));
        BoosterNoteLabels[i]->setPosition(104, 70);
        BoosterNotes[i]->addChild(BoosterNoteLabels[i]);
        // The order of 10 keeps the notes above panel children that are added later with the
        // default order, such as the two buttons.
        panel->addChild(BoosterNotes[i], 10);
        // Scale 0 hides the note until tap grows it to 1.
        BoosterNotes[i]->setScale(0);
    }
    for (int i = 1; i <= 3; ++i)
        BoosterNotes[i]->setPosition(kNotePositions[i]);

    alert.SetAllTareget();

    UpgradeButton = engine::Sprite::create("alert_start_button1.png");
    UpgradeButton->setPosition(137, 72);
    panel->addChild(UpgradeButton);
    PlayButton = engine::Sprite::create("alert_start_button3.png");
    PlayButton->setPosition(338, 72);
    panel->addChild(PlayButton);
}

void LevelStartPage::tap(AllAlert& alert, engine::Vec2 point) {
    // Null means that build returned early, so the slots, notes and upgrade button used below are
    // null as well.
    if (!PlayButton) return;

    if (IsIdleHit(PlayButton, point)) {
        PressBounce(PlayButton);
        PlayAlertSound("button.mp3");
        // the popup leaves with the map; AlertNo stays 1 until the restaurant opens its own
        if (!leaving_) leaving_ = ReplaceWithRestaurant("LevelStart");
    } else if (IsHit(UpgradeButton, point)) {
        // Taps are switched off before the upgrade screen is requested and come back on below only
        // if that request fails.
        alert.TouchStatus(false);
        if (UpgradeButton->getNumberOfRunningActions() == 0) PressBounce(UpgradeButton);
        PlayAlertSound("button.mp3");
        if (!leaving_) leaving_ = ReplaceWithUpgradeScreen("LevelStart");
        // nothing to go to yet: stay and take taps again
        if (!leaving_) alert.TouchStatus(true);
    } else {
        alert.StartBoard.tapGoal(point);
    }
    alert.StartBoard.tapConditions(point);

    for (int i = 1; i <= 3; ++i) {
        if (!IsHit(BoosterSlots[i], point)) continue;
        // The tapped note gets this shrink and the growth below at once. The shrink lasts 0.1 s
        // and the growth 0.2 s, so that note still ends at full size while the other two end
        // hidden.
        for (int j = 1; j <= 3; ++j)
            BoosterNotes[j]->runAction(engine::ScaleTo::create(0.1f, 0));
        BoosterNotes[i]->runAction(engine::ScaleTo::create(0.2f, 1));
        if (BoosterCount(i) <= 0) {
            // the map opens the shop on its booster page; AlertNo keeps 1
            isAddPurchaseAlert = true;
            // The popup may be gone after this call, so the return must follow before anything
            // else uses it.
            alert.removeFromParent();
            return;
        }
        chooseBooster(alert, i);
    }
}

// Works as a switch with at most one slot on. Tapping slot 1 saves 1; tapping slot 2 then clears
// that choice, goes on to the first branch below and saves 2; tapping slot 2 again takes the else
// branch and saves 0.
void LevelStartPage::chooseBooster(AllAlert&, int slot) {
    engine::SavedSettings& settings = Settings();
    // BoosterChoiceCount is 0 until the first choice, when there is nothing to clear. Afterwards a
    // different slot resets the labels and marks of all three, so the old slot needs no special
    // handling.
    if (LastChosenBooster != slot && BoosterChoiceCount != 0) {
        BoosterChosen = 0;
        for (int j = 1; j <= 3; ++j) {
            BoosterCountLabels[j]->setVisible(true);
            BoosterChosenMarks[j]->setVisible(false);
        }
        settings.setIntegerForKey("WhichBooster", 0);
    }
    PlayAlertSound("button.mp3");
    // BoosterChosen is a flag of 0 or 1, not a slot number; the slot is in LastChosenBooster.
    if (BoosterChosen == 0) {
        BoosterChoiceCount += 1;
        LastChosenBooster = slot;
        BoosterChosen = 1;
        BoosterCountLabels[slot]->setVisible(false);
        BoosterChosenMarks[slot]->setVisible(true);
        settings.setIntegerForKey("WhichBooster", slot);
    } else {
        // LastChosenBooster keeps its value here, so tapping the same slot once more skips the
        // clearing and simply chooses it again.
        BoosterChosen = 0;
        BoosterCountLabels[slot]->setVisible(true);
        BoosterChosenMarks[slot]->setVisible(false);
        settings.setIntegerForKey("WhichBooster", 0);
    }
}
