// The screen's taps: cards, done cards and the lock note opening and closing, the header and back
// buttons, and the purchase with its card redraw.

#include <algorithm>
#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/app/Wallet.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/upgrades/Kitchen.h"
#include "game/upgrades/UpgradeScreen.h"

namespace {

// Tags hold the screen's state, and a value has meaning only on its own sprite: 10 is "open" on
// UpgradeBackground but "gone" on DimOverlay. Compare a tag only with the constants of its own
// sprite.
constexpr int kOpen = 10;         // UpgradeBackground: a card or the note is up
constexpr int kClosed = 9;        // UpgradeBackground: the last one has begun to close
constexpr int kNoteUp = 9;        // DimOverlay: the lock note is up
constexpr int kNoteDown = 10;     // DimOverlay: the lock note has gone
constexpr int kClosing = 10;      // a close button whose card closes
constexpr int kAnswers = 9;       // a close button that answers again
constexpr int kCanBuy = 10;       // BuyButton
constexpr int kTopOrLocked = 10;  // ItemPicture

engine::CallFunc* call(std::function<void()> function) {
    return engine::CallFunc::create(std::move(function));
}

}  // namespace

// Tests the tap from the topmost layer down: the lock note, the buttons of an open card, then
// header, items, cloches and the back button. The first card, item or cloche that takes the tap
// ends the search.
void UpgradeScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = convertToWorldSpace(touches.front()->getLocation());
    const engine::Vec2 P = TouchPoint;
    // A button is hit-tested in the space of its parent, so the tap is converted once for each
    // parent that holds buttons.
    const engine::Vec2 headerPoint = HeaderBoard->convertToNodeSpace(P);
    const engine::Vec2 boardPoint = UpgradeBoard->convertToNodeSpace(P);
    const engine::Vec2 notePoint = LockNote->convertToNodeSpace(P);
    const int n = itemCount();
    for (int i = 1; i <= n; ++i) {
        CardTouchPoint[i] = UpgradeCard[i]->convertToNodeSpace(P);
        DoneCardTouchPoint[i] = DoneCard[i]->convertToNodeSpace(P);
    }

    if (IsPopupOpen(this)) return;

    // The tap runs on after this, and closeLockNote() has already set UpgradeBackground to
    // kClosed. DimOverlay keeps kNoteUp until the note has shrunk, and that is what stops an item
    // or cloche under the note from taking the same tap.
    if (IsHit(LockNoteButton, notePoint) && LockNoteButton->getTag() != kClosing && LockNote->getScale() > 0)
        closeLockNote();

    for (int j = 1; j <= n; ++j) {
        // a card at scale 0 has no space of its own: its buttons must not answer through it
        const bool cardUp = UpgradeCard[j]->getScale() > 0;
        if (cardUp && IsHit(CardCloseButton[j], CardTouchPoint[j]) &&
            CardCloseButton[j]->getTag() != kClosing) {
            closeCard(UpgradeCard[j], CardCloseButton[j]);
            return;
        }
        if (cardUp && IsHit(BuyButton[j], CardTouchPoint[j]) && BuyButton[j]->getTag() == kCanBuy) {
            PlayAlertSound("button.mp3");
            // a second tap before the purchase runs must not buy again
            TouchStatus(false);
            // The purchase runs as an action of the button rather than inside the touch handler.
            // UpgradeAction() has to turn touch on again on each of its paths.
            BuyButton[j]->runAction(engine::Sequence::create(call([this, j] { UpgradeAction(j); }), nullptr));
            return;
        }
        if (DoneCard[j]->getScale() > 0 && IsHit(DoneCloseButton[j], DoneCardTouchPoint[j]) &&
            DoneCloseButton[j]->getTag() != kClosing) {
            closeCard(DoneCard[j], DoneCloseButton[j]);
            return;
        }
    }

    // While a card or the note is up, nothing beneath it may answer. The check stands after the
    // loop because the open card's own buttons must still work.
    if (UpgradeBackground->getTag() == kOpen) return;

    if (IsHit(HeaderButton, headerPoint)) {
        PlayAlertSound("button.mp3");
        OpenPopup(this, AlertKind::FreeReward);
    }

    const bool noteUp = DimOverlay->getTag() == kNoteUp;
    for (int k = 1; k <= n; ++k) {
        if (!IsHit(ItemPicture[k], boardPoint) || !CardEnabled[k] || noteUp) continue;
        // A locked item has the same tag as one at its top level, but its lockedPlace is far above
        // the board (the Lime waits at y 3960 instead of 396), so taps reach its cloche instead.
        if (ItemPicture[k]->getTag() != kTopOrLocked)
            openCard(k);
        else
            openDoneCard(k);
        return;
    }

    const int cloches = static_cast<int>(table_.cloches.size());
    for (int m = 1; m <= cloches; ++m) {
        // Cloches over opened items are only hidden, not removed, so visibility decides whether
        // one still answers.
        if (!IsHit(ItemCloche[m], boardPoint) || !ItemCloche[m]->isVisible() || noteUp) continue;
        // With the gate on, cloche taps on level 3 are swallowed until "isUpgradeFirstTime" is
        // set; tables without the gate skip the test.
        if (table_.firstVisitGate && LevelNumber == 3 && !Settings().getBoolForKey("isUpgradeFirstTime"))
            return;
        openLockNote(m);
        return;
    }

    // The running-action check drops a second tap during the 0.2 second bounce, which would
    // otherwise queue another scene change.
    if (IsHit(BackButton, P) && BackButton->getNumberOfRunningActions() == 0) {
        BackButton->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, static_cast<float>(static_cast<double>(minscale) * 0.9)),
            engine::ScaleTo::create(0.1f, minscale), call([] { ReplaceWithLevelMap(); }), nullptr));
        PlayAlertSound("button.mp3");
    }
}

// Common start of the three open methods. It leaves touch off, so a caller must go on to popIn(),
// whose last step turns it on again.
void UpgradeScreen::startOpening() {
    UpgradeBackground->setTag(kOpen);
    PlayAlertSound("button.mp3");
    TouchStatus(false);
    DimOverlay->setVisible(true);
}

// Grows the card from 0 to 1.1, back to 0.9 and to its normal size in 0.6 seconds, all relative to
// minscale. Touch returns after that, or after 0.8 seconds with thenWait.
void UpgradeScreen::popIn(engine::Sprite* card, bool thenWait) {
    const double scale = minscale;
    card->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, static_cast<float>(scale * 1.1)),
                                             engine::ScaleTo::create(0.2f, static_cast<float>(scale * 0.9)),
                                             engine::ScaleTo::create(0.2f, minscale),
                                             engine::DelayTime::create(thenWait ? 0.2f : 0.0f),
                                             call([this] { TouchStatus(true); }), nullptr));
}

void UpgradeScreen::openCard(int item) {
    startOpening();
    engine::log("price is %d", ItemPrice[item]);
    // The balance may have changed since the card was built or last redrawn, so the price is
    // compared again at each opening.
    if (ItemPrice[item] > TotalCoin) greyBuyButton(item);
    popIn(UpgradeCard[item], true);
}

void UpgradeScreen::openDoneCard(int item) {
    startOpening();
    popIn(DoneCard[item], false);
}

// Cloches count from 1 while the table counts from 0: cloche 4 of the Steak kitchen reads entry 3,
// and the note says "Level 10".
void UpgradeScreen::openLockNote(int cloche) {
    startOpening();
    // Set besides the kOpen tag because it outlasts it: closing resets UpgradeBackground at once,
    // but this tag only after the animation.
    DimOverlay->setTag(kNoteUp);
    LockLevel = table_.cloches[cloche - 1].noteLevel;
    LockNoteLabel->setString(Format("Level %d", LockLevel));
    popIn(LockNote, true);
}

// Serves upgrade cards and done cards alike. The card ends at scale 0, which onTouchesBegan()
// reads as "not up", so the final scale is state as well as looks.
void UpgradeScreen::closeCard(engine::Sprite* card, engine::Sprite* closeButton) {
    TouchStatus(false);
    // Makes the button ignore further taps until the 0.4 second shrink is over; the callback then
    // restores it for the next opening.
    closeButton->setTag(kClosing);
    UpgradeBackground->setTag(kClosed);
    PlayAlertSound("button.mp3");
    DimOverlay->setVisible(false);
    card->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, static_cast<float>(static_cast<double>(minscale) * 1.1)),
        engine::ScaleTo::create(0.2f, 0), call([this, closeButton] {
            TouchStatus(true);
            closeButton->setTag(kAnswers);
        }),
        nullptr));
}

// Works like closeCard() but holds touch for 0.5 seconds after the shrink, 0.9 in all, and only
// then clears the note's tag on DimOverlay.
void UpgradeScreen::closeLockNote() {
    TouchStatus(false);
    LockNoteButton->setTag(kClosing);
    UpgradeBackground->setTag(kClosed);
    PlayAlertSound("button.mp3");
    DimOverlay->setVisible(false);
    LockNote->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, static_cast<float>(static_cast<double>(minscale) * 1.1)),
        engine::ScaleTo::create(0.2f, 0), engine::DelayTime::create(0.5f), call([this] {
            TouchStatus(true);
            LockNoteButton->setTag(kAnswers);
            DimOverlay->setTag(kNoteDown);
        }),
        nullptr));
}

void UpgradeScreen::greyBuyButton(int item) {
    BuyButton[item]->setTexture("alert_upgrade_button1.png");
    // A tag other than kCanBuy is enough here, since onTouchesBegan() sells only through a button
    // that carries kCanBuy.
    BuyButton[item]->setTag(kClosed);
}

// Buys one step, then closes the card and redraws it while it is hidden. Touch is already off when
// this runs from the buy button.
void UpgradeScreen::UpgradeAction(int item) {
    if (item < 1 || item > itemCount()) return;
    const KitchenItemRow& r = row(item);

    // The saved balance and level decide, not the card: a tap that raced the last purchase, or a
    // wallet spent elsewhere, must neither buy twice nor run the coins below zero.
    const Kitchen::Purchase bought = Kitchen::Buy(table_, item);
    // A price of 0 means nothing was bought. The card stays open with a grey button, and touch,
    // switched off by the tap, has to come back here.
    if (bought.price == 0) {
        greyBuyButton(item);
        TouchStatus(true);
        return;
    }

    // Holds the price just paid only until redrawCard() replaces it with the price of the next
    // step.
    ItemPrice[item] = bought.price;
    CoinLabel->runAction(
        engine::Sequence::create(engine::DelayTime::create(0),
                                 call([this] { CoinLabel->setString(Format("%d", TotalCoin)); }), nullptr));
    RecommendedBadge[item]->setVisible(false);

    const int level = bought.level;
    // Stations show levels, other items show coins. The Lime bought up to level 2 now shows 12 and
    // next 14; at the top level the coin pair stays as it was, because there is no next value.
    if (IsStation(r.card)) {
        CardNowValue[item] = level;
        CardNextValue[item] = level + 1;
    } else if (level == r.firstLevel + 1) {
        CardNowValue[item] = r.coins[1];
        CardNextValue[item] = r.coins[2];
    }
    // The redraw waits until the card has shrunk to 0, so the player never sees its numbers
    // change.
    UpgradeCard[item]->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, static_cast<float>(static_cast<double>(minscale) * 1.1)),
        engine::ScaleTo::create(0.2f, 0), call([this, item, level] { redrawCard(item, level); }), nullptr));
    UpgradeBackground->setTag(kClosed);
    TouchStatus(false);
    // Runs on the screen and lasts 0.5 seconds, longer than the 0.4 second shrink, so the card is
    // redrawn before a tap can open it again.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), call([this, item] {
                                           TouchStatus(true);
                                           CardCloseButton[item]->setTag(kAnswers);
                                       }),
                                       nullptr));
}

// Brings the picture, price and labels to the new level. It relies on CardNowValue and
// CardNextValue, which UpgradeAction() must have set before.
void UpgradeScreen::redrawCard(int item, int level) {
    const KitchenItemRow& r = row(item);
    DimOverlay->setVisible(false);
    // From here on a tap on the picture opens the done card instead of the upgrade card.
    if (level == r.maxLevel) ItemPicture[item]->setTag(kTopOrLocked);

    engine::Sprite* shown = ItemPicture[item];
    runAction(engine::Sequence::create(call([this, shown] {
                                           const engine::Size size = shown->getContentSize();
                                           DelayParticle(1, shown, {size.width / 2, size.height / 2});
                                       }),
                                       nullptr));
    shown->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f),
                                              engine::ScaleTo::create(0.1f, 1.0f), nullptr));

    // Steps count from an item's first level, not from level 1. The Steak Plate starts at level 2,
    // so level 3 is its step 2, with the second picture and the price 5000.
    const int step = stepOf(item, level);
    shown->setTexture(picture(item, step));
    ItemPrice[item] = UpgradeStepPrice[item][step];
    PriceLabel[item]->setString(Format("%d", ItemPrice[item]));

    if (IsStation(r.card)) {
        NowLabel[item]->setString(Format("%d", level));
        NextLabel[item]->setString(Format("%d", level + 1));
        if (IsTimedStation(r.card)) {
            // For a station the card values are levels, so they pass through stepOf() before they
            // can index the time tables.
            NowTimeLabel[item]->setString(Format("%d", timeOf(item, stepOf(item, CardNowValue[item]))));
            NextTimeLabel[item]->setString(Format("%d", timeOf(item, stepOf(item, CardNextValue[item]))));
        }
    } else {
        NowLabel[item]->setString(Format("%d", CardNowValue[item]));
        NextLabel[item]->setString(Format("%d", CardNextValue[item]));
    }

    // The next step costs more and the wallet has just been charged, so the button may have to go
    // grey for the next opening.
    if (ItemPrice[item] > TotalCoin) greyBuyButton(item);
}
