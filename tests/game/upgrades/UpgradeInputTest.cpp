// Taps on the upgrade screen: the first half second, cards, done cards and the lock note with their
// timings, the purchase and what refuses one, the header and back buttons.

#include <string>

#include "game/app/ScreenHints.h"
#include "game/popups/AllAlert.h"
#include "tests/game/upgrades/UpgradeFixture.h"
#include "tests/support/KitchenLevels.h"

namespace upgradetest {
namespace {

using UpgradeInput = UpgradeTest;

// Two taps on the same picture, one 0.3 seconds in and one past 0.6, so that the wait is the
// difference between them.
TEST_F(UpgradeInput, TouchesWaitHalfASecondAfterTheScreenOpens) {
    Burger_Upgrade* s = enter(0.3);
    EXPECT_FALSE(s->TouchListener->isEnabled());
    tapNode(s->ItemPicture[1]);
    game().run(0.3);
    EXPECT_EQ(s->UpgradeCard[1]->getScale(), 0);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    tapNode(s->ItemPicture[1]);
    game().run(0.9);
    EXPECT_FLOAT_EQ(s->UpgradeCard[1]->getScale(), s->minscale);
    EXPECT_EQ(s->UpgradeBackground->getTag(), 10);
    EXPECT_TRUE(s->DimOverlay->isVisible());
}

TEST_F(UpgradeInput, ACardTakesTouchesAgainOnlyWhenItsPopHasEnded) {
    Burger_Upgrade* s = enter();
    tapNode(s->ItemPicture[4]);
    EXPECT_FALSE(s->TouchListener->isEnabled());
    // The pop ends between 0.75 and 0.85 seconds after the tap, which is why openCard waits 0.9
    // before it returns.
    game().run(0.75);
    EXPECT_FALSE(s->TouchListener->isEnabled());
    game().run(0.1);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    // a second card does not open over the first
    tapNode(s->ItemPicture[5]);
    game().run(0.9);
    EXPECT_EQ(s->UpgradeCard[5]->getScale(), 0);

    tapNode(s->CardCloseButton[4]);
    // The button carries tag 10 while its card shrinks and is back at 9 once the card has gone.
    EXPECT_EQ(s->CardCloseButton[4]->getTag(), 10);
    EXPECT_EQ(s->UpgradeBackground->getTag(), 9);
    EXPECT_FALSE(s->DimOverlay->isVisible());
    game().run(0.45);
    EXPECT_EQ(s->UpgradeCard[4]->getScale(), 0);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    EXPECT_EQ(s->CardCloseButton[4]->getTag(), 9);
}

TEST_F(UpgradeInput, BuyingThePlateWithExactlyItsPriceLeavesNoCoins) {
    // The exact price tests the edge of the comparison: 2000 of 2000 buys, while 1999 is refused
    // in AGreyedBuyButtonDoesNothingNotEvenASound.
    setCoins(2000);
    Burger_Upgrade* s = enter();
    openCard(s, 1);
    EXPECT_EQ(s->BuyButton[1]->getTag(), 10);
    tapNode(s->BuyButton[1]);
    game().step();
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfPlate"), 3);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);
    EXPECT_EQ(TotalCoin, 0);
    EXPECT_FALSE(s->TouchListener->isEnabled());
    // The label is given one more frame than the wallet, so it is checked a step later than
    // TotalCoin.
    game().step();
    EXPECT_EQ(s->CoinLabel->getString(), "0");

    // the card shrinks, then redraws the next step behind it
    game().run(0.45);
    EXPECT_EQ(s->UpgradeCard[1]->getScale(), 0);
    EXPECT_FALSE(s->DimOverlay->isVisible());
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_burger1_2.png");
    EXPECT_EQ(s->NowLabel[1]->getString(), "3");
    EXPECT_EQ(s->NextLabel[1]->getString(), "4");
    EXPECT_EQ(s->PriceLabel[1]->getString(), "3500");
    EXPECT_EQ(s->ItemPrice[1], 3500);
    EXPECT_EQ(s->BuyButton[1]->getTag(), 9);
    EXPECT_EQ(soundsPlayed("particle.mp3"), 1);
    int voices = 0;
    for (const char* voice : kPraiseVoices)
        voices += soundsPlayed(voice);
    EXPECT_EQ(voices, 1);
    const engine::Node* burst = nullptr;
    for (const engine::Node* child : s->ItemPicture[1]->getChildren())
        if (child->getPictureName() == "successParticles.plist") burst = child;
    ASSERT_NE(burst, nullptr);
    // above the screen, not under the cards drawn after the picture
    EXPECT_EQ(burst->getGlobalZOrder(), 1);
    game().run(0.1);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    EXPECT_EQ(s->UpgradeBackground->getTag(), 9);
    // Level 3 is not the plate's last; the task is marked on reaching 4.
    EXPECT_FALSE(saved().getBoolForKey("isTaskDone1"));
}

TEST_F(UpgradeInput, AQuickDoubleTapOnBuyBuysOnce) {
    // 5000 coins would pay 2000 twice, so 3000 left rather than 1000 is the proof of a single
    // purchase.
    setCoins(5000);
    Burger_Upgrade* s = enter();
    openCard(s, 1);
    doubleTap(s->BuyButton[1]);
    game().run(1);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfPlate"), 3);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 3000);
}

TEST_F(UpgradeInput, APurchaseRereadsTheSavedCoinsAndRefusesWhenTheyAreShort) {
    setCoins(2000);
    Burger_Upgrade* s = enter();
    openCard(s, 1);
    // Called directly, past the button and its tag, so that the purchase's own check of the coins
    // has to refuse the second call.
    s->UpgradeAction(1);
    // a second purchase before the redraw, with the mirror still showing the old wallet
    TotalCoin = 2000;
    s->UpgradeAction(1);
    game().run(1);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfPlate"), 3);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 0);

    // coins spent behind the screen's back after the card opened
    setCoins(1500);
    tapNode(s->ItemPicture[2]);
    game().run(0.9);
    ASSERT_EQ(s->BuyButton[2]->getTag(), 10);
    // Writes the saved key alone, unlike setCoins: TotalCoin was last set to 1500, enough for the
    // fryer, while the saved 1000 is not.
    game().setInt("TotalCoin", 1000);
    tapNode(s->BuyButton[2]);
    game().run(0.2);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfFrayer"), 2);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 1000);
    EXPECT_EQ(s->BuyButton[2]->getTag(), 9);
    EXPECT_FLOAT_EQ(s->UpgradeCard[2]->getScale(), s->minscale);
    // the card can still be closed
    EXPECT_TRUE(s->TouchListener->isEnabled());
    tapNode(s->CardCloseButton[2]);
    game().run(0.5);
    EXPECT_EQ(s->UpgradeCard[2]->getScale(), 0);
}

TEST_F(UpgradeInput, TheBuyButtonOfAClosedCardNeverAnswers) {
    setCoins(100000);
    Burger_Upgrade* s = enter();
    // a card at scale 0 has no space of its own: a touch would reach its buttons unchanged
    for (int i = 1; i <= 9; ++i) {
        const engine::Vec2 at = s->BuyButton[i]->getPosition();
        game().tap(at.x, at.y);
        game().run(0.6);
    }
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 100000);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfPlate"), 2);
}

TEST_F(UpgradeInput, AGreyedBuyButtonDoesNothingNotEvenASound) {
    setCoins(1999);
    Burger_Upgrade* s = enter();
    openCard(s, 1);
    // Counted after the card is open, because opening it may play the same sound.
    const int sounds = soundsPlayed("button.mp3");
    tapNode(s->BuyButton[1]);
    game().run(0.5);
    EXPECT_EQ(soundsPlayed("button.mp3"), sounds);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfPlate"), 2);
}

// Starts from level 3 so that one purchase for 3500 reaches 4, the last. From then on the picture
// carries tag 10, its price is 0 and a tap on it opens DoneCard in place of UpgradeCard.
TEST_F(UpgradeInput, TheTopLevelPurchaseMarksItsTaskAndTurnsThePictureIntoADoneCard) {
    testsupport::BuyKitchenLevel("Burger_NoOfPlate", 3);
    setCoins(3500);
    Burger_Upgrade* s = enter();
    openCard(s, 1);
    tapNode(s->BuyButton[1]);
    game().run(0.6);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfPlate"), 4);
    EXPECT_TRUE(saved().getBoolForKey("isTaskDone1"));
    EXPECT_EQ(s->ItemPicture[1]->getTag(), 10);
    EXPECT_EQ(s->ItemPicture[1]->getPictureName(), "upgrade_burger1_3.png");
    EXPECT_EQ(s->ItemPrice[1], 0);
    tapNode(s->ItemPicture[1]);
    game().run(0.7);
    EXPECT_FLOAT_EQ(s->DoneCard[1]->getScale(), s->minscale);
    EXPECT_EQ(s->UpgradeCard[1]->getScale(), 0);
    tapNode(s->DoneCloseButton[1]);
    game().run(0.5);
    EXPECT_EQ(s->DoneCard[1]->getScale(), 0);
    EXPECT_EQ(s->DoneCloseButton[1]->getTag(), 9);
}

// The pair 14 and 16 appears after the first purchase. The second reaches level 3, past which
// there is no step to show, so the redraw must leave 14 standing. The wallet ends at 10000 - 3000
// - 4500 = 2500.
TEST_F(UpgradeInput, AnIngredientsSecondPurchaseKeepsItsLevelTwoPair) {
    setCoins(10000);
    Burger_Upgrade* s = enter();
    openCard(s, 6);
    tapNode(s->BuyButton[6]);
    game().run(0.6);
    EXPECT_EQ(s->NowLabel[6]->getString(), "14");
    EXPECT_EQ(s->NextLabel[6]->getString(), "16");
    EXPECT_EQ(s->PriceLabel[6]->getString(), "4500");
    openCard(s, 6);
    tapNode(s->BuyButton[6]);
    game().run(0.6);
    EXPECT_EQ(saved().getIntegerForKey("Burger_NoOfGlassUpgade"), 3);
    // Task numbers do not follow item numbers: item 6 marks task 4, item 1 marks task 1.
    EXPECT_TRUE(saved().getBoolForKey("isTaskDone4"));
    EXPECT_EQ(s->NowLabel[6]->getString(), "14");
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 10000 - 3000 - 4500);
}

TEST_F(UpgradeInput, TheFryerRedrawShowsItsNextCookTimes) {
    setCoins(1500);
    Burger_Upgrade* s = enter();
    openCard(s, 2);
    tapNode(s->BuyButton[2]);
    game().run(0.6);
    // The two rows move in opposite directions: the count has gone up from 2 to 3, while the time
    // will go down from 4 to 3.
    EXPECT_EQ(s->NowLabel[2]->getString(), "3");
    EXPECT_EQ(s->NowTimeLabel[2]->getString(), "4");
    EXPECT_EQ(s->NextTimeLabel[2]->getString(), "3");
    EXPECT_EQ(s->ItemPicture[2]->getPictureName(), "upgrade_burger2_2.png");
}

TEST_F(UpgradeInput, BuyingHidesTheBadgeUntilTheScreenIsBuiltAgain) {
    game().setInt("WhichLevel", 20);
    setCoins(2000);
    Burger_Upgrade* s = enter();
    ASSERT_TRUE(s->RecommendedBadge[1]->isVisible());
    openCard(s, 1);
    tapNode(s->BuyButton[1]);
    game().step();
    EXPECT_FALSE(s->RecommendedBadge[1]->isVisible());
    // A new screen object: the earlier pointer belongs to the replaced scene and must not be used
    // again. The badge is back because the purchase hid it on the old screen alone, with
    // WhichLevel still 20.
    s = enter();
    EXPECT_TRUE(s->RecommendedBadge[1]->isVisible());
}

TEST_F(UpgradeInput, ALockedItemShowsItsLockNoteAndCannotBeBought) {
    game().setInt("WhichLevel", 5);
    setCoins(100000);
    // Not 3, on which a cloche tap depends on isUpgradeFirstTime, as the next test shows.
    LevelNumber = 4;
    Burger_Upgrade* s = enter();
    // the cheese waits off the board; only its cloche answers
    EXPECT_GT(s->ItemPicture[9]->convertToWorldSpace({0, 0}).x, 1024);
    // Cloches have their own numbering: ItemCloche[3] stands for item 9 here.
    tapNode(s->ItemCloche[3]);
    // This tag runs the other way from the background's: 9 while the note is up, 10 once it has
    // gone.
    EXPECT_EQ(s->DimOverlay->getTag(), 9);
    game().run(0.9);
    EXPECT_FLOAT_EQ(s->LockNote->getScale(), s->minscale);
    EXPECT_EQ(s->LockNoteLabel->getString(), "Level 11");
    EXPECT_EQ(s->UpgradeCard[9]->getScale(), 0);

    tapNode(s->LockNoteButton);
    game().run(0.8);
    // nothing answers until the note has gone and its half second has passed
    EXPECT_FALSE(s->TouchListener->isEnabled());
    // Brackets the moment: touches are still off 0.8 seconds after the tap and on again by 0.95.
    game().run(0.15);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    EXPECT_EQ(s->DimOverlay->getTag(), 10);
    tapNode(s->ItemCloche[2]);
    game().run(0.9);
    EXPECT_EQ(s->LockNoteLabel->getString(), "Level 7");
    EXPECT_EQ(saved().getIntegerForKey("Burger_CheeseValue"), 1);
    EXPECT_EQ(saved().getIntegerForKey("TotalCoin"), 100000);
}

TEST_F(UpgradeInput, OnLocalLevelThreeAClocheTapDoesNothingWhileTheFirstVisitFlagIsFalse) {
    game().setInt("WhichLevel", 5);
    // Both passes use the same levels, so isUpgradeFirstTime is what differs; it is written before
    // enter, so that the screen is built with it.
    for (bool firstVisit : {false, true}) {
        SCOPED_TRACE(firstVisit);
        game().setBool("isUpgradeFirstTime", firstVisit);
        LevelNumber = 3;
        Burger_Upgrade* s = enter();
        const int sounds = soundsPlayed("button.mp3");
        tapNode(s->ItemCloche[2]);
        game().run(0.9);
        EXPECT_EQ(s->LockNote->getScale() > 0, firstVisit);
        // An ignored tap must be silent too; the count is relative because the first pass's sounds
        // may still be in the records.
        EXPECT_EQ(soundsPlayed("button.mp3"), sounds + (firstVisit ? 1 : 0));
    }
}

TEST_F(UpgradeInput, TheHeaderButtonOpensTheFreeRewardOfferAndItHoldsEveryTouch) {
    Burger_Upgrade* s = enter();
    tapNode(s->HeaderButton);
    auto* popup = dynamic_cast<AllAlert*>(s->getChildByTag(AlertTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(AlertNo, 6);
    EXPECT_EQ(popup->getLocalZOrder(), AlertZOrder);
    game().run(0.7);
    tapNode(s->ItemPicture[1]);
    tapNode(s->BackButton);
    game().run(0.9);
    EXPECT_EQ(s->UpgradeCard[1]->getScale(), 0);
    // A back button that had felt the tap would be running its press action, so none running means
    // the popup took the touch.
    EXPECT_EQ(s->BackButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(screen(), s);
}

TEST_F(UpgradeInput, TheBackButtonPressesThenFadesToTheMapAndIgnoresASecondTap) {
    Burger_Upgrade* s = enter();
    tapNode(s->BackButton);
    // The second tap falls inside the press animation; a single sound shows that it was ignored.
    game().run(0.05);
    tapNode(s->BackButton);
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);
    game().run(0.2);
    EXPECT_FLOAT_EQ(s->BackButton->getScale(), s->minscale);
    game().run(0.5);
    // The screen has been replaced by now, so s is no longer read and the running layer is asked
    // for its class.
    EXPECT_EQ(runningLayerClass(), "LevelSelect");
}

}  // namespace
}  // namespace upgradetest
