/*
 * Shows five reward steps, lights those already won and points at the next one. build reads the
 * saved count once and sets steps and pointer from it. A tap on the button only raises
 * isFindNewJob and removes the popup, leaving the rest to the map.
 */
#include "game/popups/pages/BoosterRewardPage.h"
#include "game/app/GameConstants.h"

#include <algorithm>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/popups/AllAlert.h"

namespace {

// Entry 0 is a filler so that a step's number is its index. The pointer table is indexed by steps
// won: with 2 won it gives {518, 312}, 70 above step 3 at {518, 242}.
constexpr engine::Vec2 kStepPositions[6] = {{}, {404, 152}, {232, 172}, {518, 242}, {124, 277}, {322, 336}};
// above the next step to win, by "MistyLevelNo" 0..4
constexpr engine::Vec2 StepPointerSpots[5] = {{406, 223}, {232, 240}, {518, 312}, {124, 347}, {324, 406}};

}  // namespace

void BoosterRewardPage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    auto* copy = engine::Sprite::create("alert_booster_reward_button.png");
    copy->setPosition(339, 72);
    panel->addChild(copy);

    for (int i = 1; i <= 5; ++i) {
        StepButtons[i] = engine::Sprite::create("selection_button_2.png");
        panel->addChild(StepButtons[i]);
        StepLabels[i] = engine::Label::createWithTTF(std::to_string(i), kGameFont, 45);
        StepLabels[i]->setTextColor(engine::Color4B(255, 255, 255, 255));
        StepLabels[i]->setScaleY(0.8f);
        StepLabels[i]->enableOutline(engine::Color4B(0, 98, 191, 255), 2);
        StepLabels[i]->setPosition(44, 68);
        StepButtons[i]->addChild(StepLabels[i]);
        // Numbers start hidden and appear only on the steps won, in the loop further down.
        StepLabels[i]->setVisible(false);
    }
    for (int i = 1; i <= 5; ++i)
        StepButtons[i]->setPosition(kStepPositions[i]);

    // the level-done page keeps the count at 0..4; an edited store must not point past the steps
    const int won = std::clamp(SavedProgress("MistyLevelNo"), 0, 4);
    for (int i = 1; i <= won; ++i) {
        StepButtons[i]->setTexture("selection_button_1.png");
        StepLabels[i]->setVisible(true);
    }

    StepPointer = engine::Sprite::create("alert_booster_reward_indication.png");
    StepPointer->setPosition(StepPointerSpots[won]);
    panel->addChild(StepPointer);

    FindJobButton = engine::Sprite::create("alert_booster_reward_button.png");
    FindJobButton->setPosition(panel->getContentSize().width / 2, 72);
    panel->addChild(FindJobButton);
}

void BoosterRewardPage::tap(AllAlert& alert, engine::Vec2 point) {
    // A second tap during the press bounce is ignored.
    if (!IsHit(FindJobButton, point) || FindJobButton->getNumberOfRunningActions() > 0) return;
    PressBounce(FindJobButton);
    PlayAlertSound("button.mp3");
    // the map opens the next unfinished level's start page; AlertNo keeps 17 until then
    isFindNewJob = true;
    // Removing the popup may drop its last reference; holding one here keeps it alive until this
    // method returns.
    const engine::RefPtr<AllAlert> keepAlive(&alert);
    alert.removeFromParent();
}
