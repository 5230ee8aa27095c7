// The screen's build: header, board with pictures, badges and cloches, the unlocks, and for every
// item its card and done card, all from the restaurant's kitchen table.

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/upgrades/UpgradeScreen.h"

namespace {

// This tag on an item's picture also marks one at its top level; onTouchesBegan() opens the done
// card for it.
constexpr int kLocked = 10;
constexpr int kCanBuy = 10;

engine::Label* headerLabel(int value) {
    engine::Label* label = engine::Label::createWithTTF(Format("%d", value), kGameFont, 30);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(136, 36, 21, 255), 2);
    label->setAlignment(engine::TextHAlignment::CENTER);
    return label;
}

engine::Label* titleLabel(const char* title) {
    engine::Label* label = engine::Label::createWithTTF(title, kGameFont, 30);
    label->setTextColor(engine::Color4B(255, 255, 221, 255));
    label->enableOutline(engine::Color4B(153, 23, 12, 255), 2);
    return label;
}

engine::Label* numberLabel(int value) {
    engine::Label* label = engine::Label::createWithTTF(Format("%d", value), kGameFont, 30);
    label->setTextColor(engine::Color4B(153, 23, 12, 255));
    return label;
}

// The position is in the parent's space. Direct children of the screen therefore need scaleX and
// scaleY in it, while children of a scaled board or card use plain numbers.
engine::Sprite* addSprite(engine::Node* parent, const char* picture, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

float centreX(const engine::Node* node) {
    return node->getContentSize().width / 2;
}

const char* cardPicture(CardKind kind) {
    if (kind == CardKind::Count) return "alert_upgrade_1.png";
    return IsTimedStation(kind) ? "alert_upgrade_2.png" : "alert_upgrade_3.png";
}

// The numbers don't run parallel to cardPicture(): a timed station has picture 2 there but picture
// 3 here.
const char* donePicture(CardKind kind) {
    if (kind == CardKind::Count) return "alert_upgrade_done1.png";
    return IsTimedStation(kind) ? "alert_upgrade_done3.png" : "alert_upgrade_done2.png";
}

}  // namespace

// The table's pattern takes the item first and the step second: item 4 at step 2 in the Steak
// kitchen gives "upgrade_steak4_2.png".
std::string UpgradeScreen::picture(int item, int step) const {
    return Format(table_.itemPicture, item, step);
}

// Each kind but CookTimed falls through to the juice times, so callers check IsTimedStation()
// first. A station at its top level still asks for the time of level + 1, which is why the step
// has to be bounded.
int UpgradeScreen::timeOf(int item, int step) const {
    // a clamped level keeps the step inside the five-entry tables
    const int index = std::clamp(step, 0, 4);
    return row(item).card == CardKind::CookTimed ? FoodCookTime[index] : JuiceMakeTime[index];
}

// The order matters: buildBoard() loads the levels and creates the pictures that unlockGroups()
// moves and tags, and buildCards() reads the levels and the prices filled in here.
void UpgradeScreen::addSprites() {
    buildHeader();
    buildBoard();
    unlockGroups();

    const int n = itemCount();
    for (int i = 1; i <= n; ++i) {
        ItemMaxLevel[i] = row(i).maxLevel;
        // Nothing is left to sell at the top level, so the item takes its third picture and the
        // tag that leads a tap to the done card.
        if (ItemLevel[i] == ItemMaxLevel[i]) {
            ItemPicture[i]->setTexture(picture(i, 3));
            ItemPicture[i]->setTag(kLocked);
        }
    }

    for (int i = 1; i <= n; ++i) {
        // Index 1 holds the price for leaving the first level and index 2 the price for leaving
        // the second, so the step of the current level finds the price of the next one.
        UpgradeStepPrice[i][1] = row(i).prices[0];
        UpgradeStepPrice[i][2] = row(i).prices[1];
        if (ItemLevel[i] < ItemMaxLevel[i]) {
            // The Steak Plate at level 3 is at step 2, since its first level is 2, and costs 5000.
            ItemPrice[i] = UpgradeStepPrice[i][stepOf(i, ItemLevel[i])];
            if (row(i).firstLevel == 1) engine::log("price set is %d", ItemPrice[i]);
        }
        // onTouchesBegan() passes over an item whose flag is not set, so without this no picture
        // would open a card.
        CardEnabled[i] = true;
    }

    buildLockNote();
    buildCards();
}

void UpgradeScreen::buildHeader() {
    BackButton = addSprite(this, "BT_back.png", {958 * scaleX, 712 * scaleY});
    BackButton->setScale(minscale);
    HeaderBoard = addSprite(this, "selection_header_board.png", {526 * scaleX, 732 * scaleY});
    HeaderBoard->setScale(minscale);
    CoinLabel = headerLabel(TotalCoin);
    CoinLabel->setPosition(120, 40);
    HeaderBoard->addChild(CoinLabel);
    DiamondLabel = headerLabel(TotalDiamond);
    DiamondLabel->setPosition(279, 40);
    HeaderBoard->addChild(DiamondLabel);
    HeaderButton = addSprite(HeaderBoard, "selection_header_button.png", {338, 38});

    UpgradeBoard = addSprite(this, "upgrage_bg1.png", {515 * scaleX, 300 * scaleY});
    UpgradeBoard->setScale(minscale);
    DimOverlay = addSprite(this, "black_screen.png", {512 * scaleX, 384 * scaleY});
    // Stretched on both axes to cover the whole screen, where the boards use minscale to keep
    // their proportions.
    DimOverlay->setScale(scaleX, scaleY);
    DimOverlay->setOpacity(150);
    DimOverlay->setVisible(false);
}

// Levels come first because the choice of picture and ShowRecommended() both depend on them.
void UpgradeScreen::buildBoard() {
    const int n = itemCount();
    // A hand-edited or restored store may hold any number: a level outside the item's range would
    // index past its price row and pictures.
    for (int i = 1; i <= n; ++i)
        ItemLevel[i] = std::clamp(SavedKitchenLevel(row(i).key), row(i).firstLevel, row(i).maxLevel);

    // Cloches are stored from index 1, the numbering that the table's groups and onTouchesBegan()
    // use; table entry 0 becomes ItemCloche[1].
    for (size_t c = 0; c < table_.cloches.size(); ++c) {
        ItemCloche[c + 1] = addSprite(UpgradeBoard, "upgrade_cloche.png", table_.cloches[c].place);
    }

    for (int i = 1; i <= n; ++i) {
        // The position is only a parking place; the last loop of this method sets the real one.
        ItemPicture[i] = addSprite(UpgradeBoard, picture(i, stepOf(i, ItemLevel[i])).c_str(), {10000, 100});
        engine::Sprite* badge = addSprite(ItemPicture[i], "upgrade_recommended_1.png", {0, 0});
        badge->setVisible(false);
        std::vector<std::string> frames;
        for (int f = 1; f <= 6; ++f)
            frames.push_back(Format("upgrade_recommended_%d.png", f));
        // Both animations start while the badge is hidden and never stop, so showing it takes no
        // more than setVisible(true). It flips through six frames in 1.2 seconds and rocks between
        // -5 and 5 degrees.
        badge->runAction(
            engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, 0.2f))));
        badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateTo::create(3.0f, -5), engine::RotateTo::create(3.0f, 5), nullptr)));
        RecommendedBadge[i] = badge;
    }
    for (int i = 1; i <= n; ++i)
        RecommendedBadge[i]->setPosition(row(i).badge);
    // Needs ItemLevel and the badges, so it can't run before the loops above.
    ShowRecommended();
    // Items start at their locked place, and unlockGroups() moves the opened ones to their real
    // place. An item in no group stays here, so its row must give the same point for both.
    for (int i = 1; i <= n; ++i)
        ItemPicture[i]->setPosition(row(i).lockedPlace);
}

// Leaves each group in one of three states: locked under its cloches, opened with an animation the
// first time it is seen, or plainly open on later visits.
void UpgradeScreen::unlockGroups() {
    engine::SavedSettings& settings = Settings();
    for (const UnlockGroup& group : table_.groups) {
        // The threshold itself is still locked: with 27, the Lime opens once "WhichLevel" is 28.
        const bool open = SavedProgress("WhichLevel") > group.threshold;
        const bool firstSight = open && SavedProgress(group.key) == 0;
        // Saved before the animation starts, so the lift plays once even if the player leaves the
        // screen early.
        if (firstSight) settings.setIntegerForKey(group.key, 1);
        // A group holds up to three items, and a 0 ends a shorter list. Items and cloches pair by
        // index: {4, 9, 10} with {1, 6, 7} puts cloche 6 over item 9.
        for (int k = 0; k < 3 && group.items[k] != 0; ++k) {
            const int item = group.items[k];
            engine::Sprite* shown = ItemPicture[item];
            engine::Sprite* cloche = ItemCloche[group.cloches[k]];
            // A locked item keeps its lockedPlace from buildBoard(), and its cloche stays visible
            // to take the tap for the lock note.
            if (!open) {
                shown->setTag(kLocked);
                continue;
            }
            shown->setPosition(row(item).place);
            if (!firstSight) {
                cloche->setVisible(false);
                continue;
            }
            // the cloche lifts off above everything, then the item pops in
            shown->setVisible(false);
            cloche->setLocalZOrder(1);
            // Waits the same 0.6 seconds as the item below, so the item appears just as the cloche
            // starts to rise. The closing Hide matters too, as a visible cloche would still count
            // as locked for onTouchesBegan().
            cloche->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.6f),
                engine::MoveTo::create(0.5f, engine::Vec2(cloche->getPositionX(), 1500)),
                engine::Hide::create(), nullptr));
            shown->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::Show::create(),
                                                      engine::ScaleTo::create(0.1f, 0.9f),
                                                      engine::ScaleTo::create(0.1f, 1.0f), nullptr));
        }
    }
}

void UpgradeScreen::buildLockNote() {
    LockNote = addSprite(this, "alert_upgrade_unlock.png", {512 * scaleX, 384 * scaleY});
    // Scale 0 is the closed state; popIn() and closeLockNote() move the note between 0 and
    // minscale.
    LockNote->setScale(0);
    LockNoteButton = addSprite(LockNote, "alert_upgrade_unlock_button.png", {centreX(LockNote), 69});
    // Only a starting value: openLockNote() replaces the level and the text before the note is
    // shown.
    LockLevel = table_.lockLevelAfterBuild;
    LockNoteLabel = engine::Label::createWithTTF(Format("Level %d", LockLevel), kGameFont, 40);
    LockNoteLabel->setTextColor(engine::Color4B(255, 0, 0, 255));
    LockNoteLabel->setPosition(centreX(LockNote), 144);
    LockNote->addChild(LockNoteLabel);
}

// Fills the "now" and "next" pair for a card. A station shows its level and the one after; another
// item shows coins, so the Steak at level 1 gets 8 and 10. At the top level a coin item is left
// alone, because coins[step] would lie past its third value.
void UpgradeScreen::setCardNumbers(int item, int level) {
    const KitchenItemRow& r = row(item);
    if (IsStation(r.card)) {
        CardNowValue[item] = level;
        CardNextValue[item] = level + 1;
    } else if (level < r.maxLevel) {
        const int step = stepOf(item, level);
        CardNowValue[item] = r.coins[step - 1];
        CardNextValue[item] = r.coins[step];
    }
}

// Builds both cards for each item whatever its level, since a purchase can lead from one to the
// other without a rebuild. Prices must be set by then, or the buttons would be greyed by the wrong
// amount.
void UpgradeScreen::buildCards() {
    const int n = itemCount();
    for (int i = 1; i <= n; ++i) {
        const KitchenItemRow& r = row(i);
        const bool timed = IsTimedStation(r.card);
        DoneCardPicture[i] = donePicture(r.card);

        engine::Sprite* card = addSprite(this, cardPicture(r.card), {512 * scaleX, 384 * scaleY});
        // The card exists from the start but is closed; onTouchesBegan() skips the buttons of a
        // card at scale 0.
        card->setScale(0);
        UpgradeCard[i] = card;
        CardCloseButton[i] = addSprite(card, "alert_close.png", {468, r.closeButtonY});
        CardTitle[i] = titleLabel(r.title);
        CardTitle[i]->setPosition(centreX(card), timed ? 365 : 345);
        card->addChild(CardTitle[i]);
        BuyButton[i] = addSprite(card, "alert_upgrade_button.png", {centreX(card), 74});
        BuyButton[i]->setTag(kCanBuy);
        // a price equal to the wallet can be paid
        if (ItemPrice[i] > TotalCoin) greyBuyButton(i);

        engine::Sprite* done = addSprite(this, DoneCardPicture[i].c_str(), {512 * scaleX, 384 * scaleY});
        done->setScale(0);
        DoneCard[i] = done;
        // A row without a done title of its own uses its normal title on both cards.
        DoneTitle[i] = titleLabel(r.doneTitle ? r.doneTitle : r.title);
        DoneTitle[i]->setPosition(centreX(done), 293);
        done->addChild(DoneTitle[i]);
        DoneCloseButton[i] = addSprite(done, "alert_close.png", {470, 284});

        // Has to come before the number labels below, which copy these values as text.
        setCardNumbers(i, ItemLevel[i]);
        // The done card shows the final value: the top level for a station, the third coin value
        // otherwise, such as 25 for the Cola Glass.
        CardMaxValue[i] = IsStation(r.card) ? r.maxLevel : r.coins[2];

        if (timed) {
            // Step 3 is the top step, so this is the best time the station reaches.
            MaxTimeLabel[i] = numberLabel(timeOf(i, 3));
            MaxTimeLabel[i]->setPosition(315, 119);
            done->addChild(MaxTimeLabel[i]);
        }
        MaxValueLabel[i] = numberLabel(CardMaxValue[i]);
        // Timed cards carry a second row for the time, so the value moves up from 167 to 200 to
        // make room for it.
        MaxValueLabel[i]->setPosition(315, timed ? 200 : 167);
        done->addChild(MaxValueLabel[i]);

        PriceLabel[i] = numberLabel(UpgradeStepPrice[i][stepOf(i, ItemLevel[i])]);
        PriceLabel[i]->setPosition(287, timed ? 140 : 156);
        card->addChild(PriceLabel[i]);
        NowLabel[i] = numberLabel(CardNowValue[i]);
        NowLabel[i]->setPosition(timed ? engine::Vec2(235, 285) : engine::Vec2(237, 242));
        card->addChild(NowLabel[i]);
        NextLabel[i] = numberLabel(CardNextValue[i]);
        NextLabel[i]->setPosition(timed ? engine::Vec2(347, 285) : engine::Vec2(348, 242));
        card->addChild(NextLabel[i]);

        if (timed) {
            // Only timed stations get here, and their card values are levels, so stepOf() can turn
            // them into table steps; coin values would give nonsense.
            NowTimeLabel[i] = numberLabel(timeOf(i, stepOf(i, CardNowValue[i])));
            NowTimeLabel[i]->setPosition(235, 206);
            card->addChild(NowTimeLabel[i]);
            NextTimeLabel[i] = numberLabel(timeOf(i, stepOf(i, CardNextValue[i])));
            NextTimeLabel[i]->setPosition(347, 206);
            card->addChild(NextTimeLabel[i]);
        }
    }
}
