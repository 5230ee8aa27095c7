// The level buttons, the restaurant boards and the gift boxes, all on the front plane and all
// decided once from the saved progress when the map is built.

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/map/LevelSelect.h"
#include "game/map/MapTables.h"

using namespace levelmap;

namespace {

constexpr const char* kOpenButton = "selection_button_1.png";
constexpr const char* kLockedButton = "selection_button_2.png";
constexpr int kButtonZOrder = 15;
constexpr int kGiftAboveButton = 50;

}  // namespace

void LevelSelect::buildLevelButtons() {
    engine::SavedSettings& settings = Settings();
    for (int g = 1; g <= kLevelCount; ++g) {
        // The position table starts at 0 and levels at 1, so level 145 reads entry 144. The values
        // stay in the front plane's units, and buildGiftBoxes uses them again.
        ButtonPosX[g] = kLevelButtonPositions[g - 1].x;
        ButtonPosY[g] = kLevelButtonPositions[g - 1].y;
    }
    for (int g = 1; g <= kLevelCount; ++g) {
        engine::Sprite* button = engine::Sprite::create(kLockedButton);
        button->setPosition(ButtonPosX[g], ButtonPosY[g]);
        FrontPlane->addChild(button, kButtonZOrder);
        // Every button starts locked and hidden; the passes below change the picture, the number
        // and the visibility separately, because a level can be open while its restaurant is not
        // yet revealed.
        button->setVisible(false);
        LevelButton[g] = button;

        const engine::Size size = button->getContentSize();
        LevelStar[g] = engine::Sprite::create("selection_button_star_3.png");
        LevelStar[g]->setPosition(size.width / 2, size.height / 2);
        button->addChild(LevelStar[g]);
        LevelStar[g]->setVisible(false);

        LevelNoLabel[g] = engine::Label::createWithTTF(Format("%d", g), kGameFont, 30);
        LevelNoLabel[g]->setPosition(size.width / 2, size.height / 2 + 25);
        LevelNoLabel[g]->setTextColor(engine::Color4B(255, 255, 255, 255));
        button->addChild(LevelNoLabel[g]);
        LevelNoLabel[g]->enableOutline(engine::Color4B(0, 98, 191, 255), 2);
        LevelNoLabel[g]->setVisible(false);
    }

    // Level 1 is opened and the first restaurant's buttons are shown without asking the store, so
    // a first run with no saved progress still has a level to play.
    LevelButton[1]->setTexture(kOpenButton);
    LevelNoLabel[1]->setVisible(true);
    for (int g = kRestaurantLevels[1].first; g <= kRestaurantLevels[1].last(); ++g)
        LevelButton[g]->setVisible(true);

    // Open levels of a restaurant whose gift is still closed get their picture but stay hidden.
    for (int g = 1; g <= SavedProgress("WhichLevel") && g <= kLevelCount; ++g) {
        // The bound on kLevelCount keeps a saved value beyond the last level inside the arrays:
        // with "WhichLevel" at 146 the loop stops after 145.
        LevelButton[g]->setTexture(kOpenButton);
        // onTouchesBegan takes a visible number as the sign of an open level and a visible button
        // as the sign of a revealed one, and starts a level only if both hold. Showing the number
        // for decoration would make the level playable.
        LevelNoLabel[g]->setVisible(true);
    }
    for (int d = 1; d <= kGiftCount; ++d)
        if (settings.getBoolForKey(Format("isGiftOpen%d", d)))
            for (int g = kGiftReveals[d].first; g <= kGiftReveals[d].last; ++g)
                LevelButton[g]->setVisible(true);

    for (int g = 1; g <= kLevelCount; ++g) {
        const int stars = SavedProgress(Format("LevelStarValue%d", g));
        if (stars > 0) {
            // More than three stars can only be a damaged store: show it as finished.
            LevelStar[g]->setTexture(Format("selection_button_star_%d.png", std::min(stars, 3)));
            // The star picture is a child of the button, so on a level that is still hidden it
            // appears only once the button does.
            LevelStar[g]->setVisible(true);
        }
    }
}

void LevelSelect::buildBoards() {
    engine::SavedSettings& settings = Settings();
    KeyNeed[0] = 0;
    for (int d = 1; d <= kGiftCount; ++d) {
        // Gift d leads to restaurant d + 1, so its key label goes on that board: gift 1 on board
        // 2, gift 4 on board 5. Board 1 needs no keys and has no label.
        KeyNeed[d] = GiftKeysNeeded(d);
        KeyCount[d] = SavedProgress(Format("KeyValue%d", d));
        BoardKeyLabel[d] =
            engine::Label::createWithTTF(Format("%d/%d", KeyCount[d], KeyNeed[d]), kGameFont, 50);
        BoardKeyLabel[d]->setPosition(110, 73);
        BoardKeyLabel[d]->setTextColor(engine::Color4B(255, 255, 255, 255));
        RestaurantBoard[d + 1]->addChild(BoardKeyLabel[d]);
        BoardKeyLabel[d]->setRotation(-9);
        BoardKeyLabel[d]->enableOutline(engine::Color4B(18, 60, 103, 255), 2);
    }

    for (int n = 1; n <= kRestaurantCount; ++n) {
        if (n >= 2) {
            // A board whose gift is closed is left as it was built: key label showing, light off
            // and no name, so a tap on it does nothing.
            if (!settings.getBoolForKey(Format("isGiftOpen%d", n - 1))) continue;
            BoardKeyLabel[n - 1]->setVisible(false);
        }
        const Restaurant& row = kRestaurants[n];
        // A task counts when its saved claim value is exactly 1. The total is compared with
        // allClaimed from the table, so a change to the restaurant's task range has to keep that
        // number in step.
        int claimed = 0;
        for (int t = row.firstTask; t <= row.lastTask; ++t)
            if (SavedProgress(Format("TaskClaimCount%d", t)) == 1) ++claimed;
        if (claimed == row.allClaimed) {
            RestaurantBoard[n]->setTexture("selection_board_1_1.png");
            BoardLight[n]->setVisible(false);
        } else {
            RestaurantBoard[n]->setTexture("selection_board_1_2.png");
            BoardLight[n]->setVisible(true);
            auto* blink = engine::Animation::create(
                {"selection_board_light_1.png", "selection_board_light_2.png"}, 0.2f);
            BoardLight[n]->runAction(engine::RepeatForever::create(engine::Animate::create(blink)));
        }
        // The name is the flag that onTouchesBegan checks before it opens the upgrade screen. It
        // is set whether or not tasks remain, so a finished restaurant can still be entered.
        RestaurantBoard[n]->setName("UpgradeOpen");
    }
}

void LevelSelect::buildGiftBoxes() {
    engine::SavedSettings& settings = Settings();
    for (int d = 1; d <= kGiftCount; ++d) {
        GiftBox[d] = engine::Sprite::create("selection_key_box2.png");
        GiftBox[d]->setScale(1);
        FrontPlane->addChild(GiftBox[d], 0);
        GiftBox[d]->setVisible(false);

        const engine::Size size = GiftBox[d]->getContentSize();
        GiftBoxOverlay[d] = engine::Sprite::create("selection_key_box3.png");
        GiftBoxOverlay[d]->setPosition(size.width / 2, size.height / 2);
        GiftBox[d]->addChild(GiftBoxOverlay[d]);
        GiftBoxLid[d] = engine::Sprite::create("selection_key_box4.png");
        GiftBoxLid[d]->setPosition(size.width / 2, size.height / 2);
        GiftBox[d]->addChild(GiftBoxLid[d]);
        GiftBoxIcon[d] = engine::Sprite::create("selection_key_box5.png");
        GiftBoxIcon[d]->setPosition(27, -10);
        GiftBox[d]->addChild(GiftBoxIcon[d]);
        // The text comes from the counts taken in buildBoards, which therefore has to run first;
        // otherwise the labels would read 0/0.
        GiftBoxLabel[d] =
            engine::Label::createWithTTF(Format("%d/%d", KeyCount[d], KeyNeed[d]), kGameFont, 29);
        GiftBoxLabel[d]->setPosition(84, -10);
        GiftBoxLabel[d]->setTextColor(engine::Color4B(255, 255, 255, 255));
        GiftBox[d]->addChild(GiftBoxLabel[d]);
    }

    GiftBox[1]->setVisible(true);
    for (int d = 1; d <= kGiftCount; ++d) {
        const int firstLevel = kRestaurantLevels[d + 1].first;
        // Box d stands 50 units above the first level of the restaurant it leads to, using the
        // unscaled positions because the front plane scales both.
        GiftBox[d]->setPosition(ButtonPosX[firstLevel], ButtonPosY[firstLevel] + kGiftAboveButton);
    }
    for (int k = 1; k <= kGiftCount; ++k) {
        if (!settings.getBoolForKey(Format("isGiftOpen%d", k))) continue;
        // Going upwards leaves just the box after the highest opened gift. With gifts 1 and 2
        // open, the pass for 1 hides box 1 and shows box 2, and the pass for 2 hides both and
        // shows box 3. Hiding from 1 up to k also covers a gap in the saved flags: gift 3 alone
        // hides boxes 1 to 3 and shows box 4. After gift 4 no box is left.
        for (int d = 1; d <= k; ++d)
            GiftBox[d]->setVisible(false);
        if (k < kGiftCount) GiftBox[k + 1]->setVisible(true);
    }
}
