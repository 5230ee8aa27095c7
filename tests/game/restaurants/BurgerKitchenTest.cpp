// The Burger kitchen at play: taps and assembly, patties, juice, dustbin, serving and scoring.

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/BurgerFixture.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"

namespace {

// Plays Burger stages by tapping nodes and letting game time pass, then reads the scene's fields,
// the saved counts and the sound record to see what the kitchen did. A test writes the saved
// levels it depends on first, opens the stage next and taps last, since the scene is built from
// those values. addPatty and play put food on plate 1 through the same stations a player would
// tap. Waits run until a state is reached, with a limit in seconds, so a kitchen that stalls fails
// the test instead of hanging it.
class BurgerKitchenTest : public BurgerTest {
protected:
    // One patty from the station through the pan onto the first bun that waits for it.
    void addPatty(Burger* b) {
        // Pan 1 has to be free here, because the wait below watches that pan alone; a patty that
        // landed in pan 2 would go unseen.
        tapNode(b->PattyStation);
        // An ASSERT in a void helper leaves just the helper. The calling test carries on without
        // the patty and fails at its own later checks.
        ASSERT_TRUE(runUntil([&] { return b->FryPatty[1]->getName() == "TikkiCooked"; }, 8));
        tapNode(b->FryPatty[1]);
    }

    // Plays taps of a sequence on plate 1: b bun, p patty, t tomato, l lettuce, c cheese.
    void play(Burger* b, const std::string& taps) {
        // Letters are played strictly in order, so "bptl" and "bplt" put the same food on the
        // plate by different routes. A letter outside the five taps nothing and merely costs half
        // a second.
        for (char c : taps) {
            if (c == 'b') tapNode(b->BunStation);
            if (c == 'p') addPatty(b);
            if (c == 't') tapNode(b->ToppingTray[1]);
            if (c == 'l') tapNode(b->ToppingTray[2]);
            if (c == 'c') tapNode(b->ToppingTray[3]);
            game().run(0.5);
        }
    }

    // Counts over the whole sound record, which is not cleared here. Callers therefore compare a
    // count taken before a tap with one taken after it, or expect zero.
    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call == "playEffect") ++n;
        return n;
    }
};

// The table fixes the rules of assembly: the order of toppings does not change the key, a topping
// without a patty is ignored ("bt"), a repeated topping counts once ("bptt"), and a third topping
// is refused, so "bptlc" stays TL_B.
TEST_F(BurgerKitchenTest, TapSequencesMakeTheirDishKey) {
    tutorialsDone();
    // Three owned trays are saved before the stage opens; tomato, lettuce and cheese can then be
    // tapped in the cases below.
    game().setInt("Burger_NoOfDecoration", 3);
    struct Case {
        const char* taps;
        const char* key;
        int toppings;
    };
    const Case cases[] = {
        {"b", "NotReady", 0}, {"bp", "S_B", 0},     {"bpt", "T_B", 1},   {"bpl", "L_B", 1},
        {"bpc", "C_B", 1},    {"bptl", "TL_B", 2},  {"bplt", "TL_B", 2}, {"bptc", "TC_B", 2},
        {"bpct", "TC_B", 2},  {"bplc", "LC_B", 2},  {"bpcl", "LC_B", 2}, {"bt", "NotReady", 0},
        {"bptt", "T_B", 1},   {"bptlc", "TL_B", 2}, {"bpp", "S_B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        Burger* b = startedStage(11, 3);  // a dish goal with every tray
        ASSERT_NE(b, nullptr);
        play(b, c.taps);
        EXPECT_TRUE(b->PlateBun[1]->isVisible());
        EXPECT_EQ(b->PlateBun[1]->getName(), c.key);
        EXPECT_EQ(b->ToppingCount[1], c.toppings);
        // Plate 2 should stay empty, as no sequence taps the bun station twice. For "bpp" the
        // condition holds whatever plate 2 shows. The std::string is needed to compare the text
        // and not two pointers.
        EXPECT_FALSE(b->PlateBun[2]->isVisible() && std::string(c.taps) != "bpp");
        // The number of the bun's top picture follows the filling: 0 for a bare bun, 1 for a plain
        // patty, then toppings + 1. "bptl" has two toppings, so it expects burger_bun_top1_3.png.
        const int top = c.toppings == 0 ? (std::string(c.key) == "NotReady" ? 0 : 1) : c.toppings + 1;
        EXPECT_EQ(b->PlateBunTop[1]->getPictureName(), "burger_bun_top1_" + std::to_string(top) + ".png");
    }
}

TEST_F(BurgerKitchenTest, BunsGoToTheFirstFreePlateAndPattiesToTheFirstFreePan) {
    tutorialsDone();
    Burger* b = startedStage(2, 2);
    ASSERT_NE(b, nullptr);
    tapNode(b->BunStation);
    tapNode(b->BunStation);
    EXPECT_TRUE(b->PlateBun[1]->isVisible());
    EXPECT_TRUE(b->PlateBun[2]->isVisible());
    // Taken after two buns have already sounded, so the check below measures the third tap alone.
    const int sounds = effectsPlayed("button.mp3");
    tapNode(b->BunStation);  // no free plate: only the sound
    EXPECT_EQ(effectsPlayed("button.mp3"), sounds + 1);
    tapNode(b->PattyStation);
    tapNode(b->PattyStation);
    // Both pans are taken by now, so this third patty has nowhere to go.
    tapNode(b->PattyStation);
    EXPECT_TRUE(b->FryPatty[1]->isVisible());
    EXPECT_TRUE(b->FryPatty[2]->isVisible());
    // a patty still cooking ignores taps
    game().run(1);
    // Plate 1 has a bun waiting for a patty, so the patty staying off it can only come from its
    // not being cooked yet.
    tapNode(b->FryPatty[1]);
    EXPECT_FALSE(b->PlatePatty[1]->isVisible());
}

TEST_F(BurgerKitchenTest, BurnConditionFromTheGoalTable) {
    tutorialsDone();
    // 4/3 burns fail by both lists; 3/2 only by the goal table, which holds; 4/2 has no Burn
    struct Case {
        int level, stage;
        bool fails;
    };
    for (const Case& c : {Case{4, 3, true}, Case{3, 2, true}, Case{4, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Burger* b = startedStage(c.level, c.stage);
        ASSERT_NE(b, nullptr);
        tapNode(b->PattyStation);
        // The patty is left in the pan past its cooked state. The wait ends as soon as it is
        // burnt, and the fail screen has to be up by that same moment.
        ASSERT_TRUE(runUntil([&] { return b->FryPatty[1]->getName() == "TikkiBurn"; }, 20));
        EXPECT_EQ(b->BlackScreen->isVisible(), c.fails);
        if (c.fails) {
            EXPECT_EQ(b->FailLabel->getString(), "Don't burn out food.");
            // Either flag will do here. Which slot a condition takes is compared with the goal
            // table in the set-up tests.
            EXPECT_TRUE(isCondition1Fail || isCondition2Fail);
        }
    }
}

TEST_F(BurgerKitchenTest, TheFryLoopPlaysOnlyWhileAPanIsBusy) {
    tutorialsDone();
    game().setInt("BoosterNo3", 5);
    select(1, 2, 2, 2);
    // This is a global, so it is cleared before the stage opens; a true left by an earlier stage
    // would end the wait for it below at once.
    isOneTime = false;
    open(1);
    game().run(0.7);
    // Written after the popup has been built, because building the popup resets the booster
    // choice.
    game().setInt("WhichBooster", 3);  // InstantCook: a patty can leave before the loop starts
    ASSERT_TRUE(game().tapSprite("alert_start_button3.png"));
    game().run(0.5);
    Burger* b = burger();
    ASSERT_TRUE(runUntil([] { return isOneTime; }, 8));
    tapNode(b->BunStation);
    tapNode(b->PattyStation);
    // With the booster on, 0.3 s is enough for a cooked patty, which is then taken off before the
    // fry loop has begun. The later second of play proves the loop does not start late over an
    // empty pan.
    game().run(0.3);
    ASSERT_EQ(b->FryPatty[1]->getName(), "TikkiCooked");
    tapNode(b->FryPatty[1]);
    EXPECT_FALSE(b->FryPatty[1]->isVisible());
    game().run(1);
    EXPECT_FALSE(b->isFrySoundOn);
    EXPECT_EQ(effectsPlayed("fry.mp3"), 0);

    // two patties: the loop goes on until the second leaves
    tapNode(b->PlateBun[1]);
    tapNode(b->PlateBun[1]);  // thrown away: both plates free
    ASSERT_FALSE(b->PlateBun[1]->isVisible());
    // Two buns are laid so that both patties have a plate to go to; a patty without a waiting bun
    // could not leave its pan.
    tapNode(b->BunStation);
    tapNode(b->BunStation);
    // Switched off in the running stage, so the next two patties cook at the normal pace and stay
    // long enough for the loop to start.
    b->isInstantCookBoosterActive = false;
    tapNode(b->PattyStation);
    tapNode(b->PattyStation);
    game().run(1);
    EXPECT_TRUE(b->isFrySoundOn);
    // Pan 2 was filled last, so once its patty is cooked the one in pan 1 is ready to be tapped
    // too.
    ASSERT_TRUE(runUntil([&] { return b->FryPatty[2]->getName() == "TikkiCooked"; }, 8));
    tapNode(b->FryPatty[1]);
    EXPECT_TRUE(b->isFrySoundOn);
    tapNode(b->FryPatty[2]);
    EXPECT_FALSE(b->isFrySoundOn);
}

TEST_F(BurgerKitchenTest, JuiceFillsByMachineCount) {
    tutorialsDone();
    for (int machines = 1; machines <= 3; ++machines) {
        SCOPED_TRACE(machines);
        game().setInt("Burger_JuiceMachineValue", machines);
        Burger* b = startedStage(1, 2);
        ASSERT_NE(b, nullptr);
        // The clock is read once the stage has started, so the time spent opening it does not
        // count towards the fill.
        const double start = game().elapsed();
        ASSERT_TRUE(runUntil([&] { return b->Drinks.Glass[machines]->getTag() == kGlassFull; }, 8));
        // One machine takes 5.5 s, two take 4.5 s and three take 3.5 s. The last glass is the one
        // watched.
        EXPECT_NEAR(game().elapsed() - start, 6 - machines + 0.5, 0.05);
        EXPECT_EQ(b->Drinks.Glass[machines]->getPosition(), b->Drinks.ReadyGlassPos[machines]);
    }
}

TEST_F(BurgerKitchenTest, ARefillIsHeldByAPause) {
    tutorialsDone();
    Burger* b = startedStage(1, 1);  // customer 1 orders a burger and a juice; customer 2 a juice
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return b->Drinks.Glass[1]->getTag() == kGlassFull; }, 8));
    tapNode(b->Drinks.Glass[1]);
    game().run(0.2);
    ASSERT_EQ(b->Drinks.Glass[1]->getTag(), kGlassServed);
    game().run(2);
    b->PauseAction();
    const float held = b->Drinks.JuiceTimerBar[1]->getPercentage();
    // Ten seconds is longer than a whole fill, so a refill that ignored the pause would be
    // finished by now and the glass would show.
    game().run(10);
    EXPECT_FLOAT_EQ(b->Drinks.JuiceTimerBar[1]->getPercentage(), held);
    EXPECT_FALSE(b->Drinks.Glass[1]->isVisible());
    b->ResumeAction();
    // About 2 s of the refill passed before the pause. Four seconds cover the rest of a 5.5 s fill
    // but not one begun again from zero, so this shows that the refill resumes.
    ASSERT_TRUE(runUntil([&] { return b->Drinks.Glass[1]->getTag() == kGlassFull; }, 4));
}

// A full glass tapped twice during its squash is served once: one juice, one refill.
TEST_F(BurgerKitchenTest, AGlassTappedTwiceIsServedOnce) {
    tutorialsDone();
    Burger* b = startedStage(1, 1);  // customers 1 and 2 both wait for a juice
    ASSERT_NE(b, nullptr);
    // Customer 2 must be waiting too; with a single taker, a second serving would have nobody to
    // go to and the test would prove nothing.
    ASSERT_TRUE(runUntil([&] { return b->Customers.PatienceBar[2]->getNumberOfRunningActions() > 0; }, 13));
    ASSERT_EQ(b->Drinks.Glass[1]->getTag(), kGlassFull);
    const int juices = Settings().getIntegerForKey("Burger_JuiceCount");
    tapNode(b->Drinks.Glass[1]);
    // One step puts the second tap inside the squash that the first one started.
    game().step();
    tapNode(b->Drinks.Glass[1]);
    game().run(0.3);
    EXPECT_EQ(Settings().getIntegerForKey("Burger_JuiceCount"), juices + 1);
    EXPECT_EQ(b->Customers.ServedDishCount[1] + b->Customers.ServedDishCount[2], 1);
}

TEST_F(BurgerKitchenTest, ADoubleTapThrowsFoodAway) {
    tutorialsDone();
    struct Case {
        int level, stage;
        double gap;
        bool thrown, fails;
    };
    // Two taps 0.2 s apart throw the burger away, while 0.35 s is too slow and it stays. Stage 2/1
    // carries the dustbin condition, so the same quick taps also fail the level there.
    for (const Case& c :
         {Case{2, 2, 0.2, true, false}, Case{2, 2, 0.35, false, false}, Case{2, 1, 0.2, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage << " gap " << c.gap);
        Burger* b = startedStage(c.level, c.stage);
        ASSERT_NE(b, nullptr);
        tapNode(b->BunStation);
        game().run(0.5);
        tapNode(b->PlateBun[1]);
        game().run(c.gap);
        tapNode(b->PlateBun[1]);
        EXPECT_EQ(b->PlateBun[1]->isVisible(), !c.thrown);
        EXPECT_EQ(b->BlackScreen->isVisible(), c.fails);
        bool flying = false;
        // Thrown food is shown by a separate child of the scene with the burger's thumb picture,
        // so it can be seen after the plate itself has been cleared.
        for (engine::Node* child : b->getChildren())
            flying = flying || child->getPictureName() == "jumbo_thumb_burger1.png";
        EXPECT_EQ(flying, c.thrown);
        if (c.fails) {
            EXPECT_EQ(b->FailLabel->getString(), "Don't throw away food in this level.");
            EXPECT_TRUE(isCondition1Fail);
            // only the note answers now, and only after 0.3 s
            tapNode(b->BunStation);
            // A tap right after the failure is swallowed, so the hurried tapping that threw the
            // food cannot also dismiss the note unread.
            EXPECT_TRUE(b->BlackScreen->isVisible());
            game().run(0.35);
            tapNode(b->BunStation);
            EXPECT_FALSE(b->BlackScreen->isVisible());
            // The tap that closes the note must not reach the bun station beneath it, or a bun
            // would lie on the freed plate.
            EXPECT_FALSE(b->PlateBun[1]->isVisible());
            game().run(0.3);
            EXPECT_EQ(AlertNo, 3);
        }
        game().run(0.5);
        for (engine::Node* child : b->getChildren())
            EXPECT_NE(child->getPictureName(), "jumbo_thumb_burger1.png");
    }
}

// Each plate counts its own taps: taps on two plates in turn never throw either away.
TEST_F(BurgerKitchenTest, TheDoubleTapCountIsPerPlate) {
    tutorialsDone();
    Burger* b = startedStage(2, 2);
    ASSERT_NE(b, nullptr);
    tapNode(b->BunStation);
    tapNode(b->BunStation);
    game().run(0.5);
    tapNode(b->PlateBun[1]);
    game().run(0.1);
    tapNode(b->PlateBun[2]);
    game().run(0.1);
    EXPECT_TRUE(b->PlateBun[1]->isVisible());
    EXPECT_TRUE(b->PlateBun[2]->isVisible());
    tapNode(b->PlateBun[1]);  // plate 1's second tap, 0.2 s after its first
    // The tap on plate 2 in between must not reset the count of plate 1, so this one still pairs
    // with the first.
    EXPECT_FALSE(b->PlateBun[1]->isVisible());
    EXPECT_TRUE(b->PlateBun[2]->isVisible());
}

TEST_F(BurgerKitchenTest, ServingSumsByKitchenLevel) {
    tutorialsDone();
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        for (const char* key : {"Burger_BurgerNo", "Burger_TikkiValue", "Burger_NoOfGlassUpgade"})
            game().setInt(key, level);
        Burger* b = startedStage(1, 1);  // coins; customer 1: a burger and a juice
        ASSERT_NE(b, nullptr);
        tapNode(b->BunStation);
        addPatty(b);
        ASSERT_TRUE(runUntil([&] { return b->Drinks.Glass[1]->getTag() == kGlassFull; }, 8));
        // The burger goes first and leaves the order open for the juice; the order is done after
        // both dishes are served.
        tapNode(b->PlateBun[1]);
        EXPECT_EQ(b->Customers.ServedDishCount[1], 1);
        EXPECT_FALSE(b->PlateBun[1]->isVisible());
        tapNode(b->Drinks.Glass[1]);
        game().run(0.2);
        ASSERT_TRUE(b->Customers.OrderDone[1]);
        // Bun and patty pay 4 + 2 per level apiece and juice 10 + 2 per level, so level 1 gives 24
        // coins and level 3 gives 36.
        const int coins = level == 1 ? 6 + 6 + 12 : 10 + 10 + 16;
        EXPECT_EQ(b->Customers.PendingCoins[1], coins);
        EXPECT_EQ(TotalLocalCoin, 0);  // the coin flight is still on its way
        game().run(0.9);
        EXPECT_EQ(TotalLocalCoin, coins);
        EXPECT_EQ(b->Header.HeaderDoneLabel->getString(), std::to_string(coins));
        EXPECT_EQ(b->CustomersDone, 1);
        // At least one, not exactly one, since the saved counts carry over from the first pass of
        // the loop to the second.
        EXPECT_GE(Settings().getIntegerForKey("Burger_BurgerCount"), 1);
        EXPECT_GE(Settings().getIntegerForKey("Burger_JuiceCount"), 1);
    }
}

TEST_F(BurgerKitchenTest, ATomatoBurgerAtLevelOneEarnsTwenty) {
    tutorialsDone();
    Burger* b = startedStage(3, 1);  // dishes; customer 1 orders a tomato burger
    ASSERT_NE(b, nullptr);
    tapNode(b->BunStation);
    addPatty(b);
    game().run(0.3);
    tapNode(b->ToppingTray[1]);
    ASSERT_EQ(b->PlateBun[1]->getName(), "T_B");
    // A running action on the patience bar means the customer has begun to wait; before that the
    // burger would have no taker.
    ASSERT_TRUE(runUntil([&] { return b->Customers.PatienceBar[1]->getNumberOfRunningActions() > 0; }, 3));
    tapNode(b->PlateBun[1]);
    ASSERT_TRUE(b->Customers.OrderDone[1]);
    // Bun 6, patty 6 and tomato 8 make 20. On this dish goal the coins are in the total at once,
    // while the header counts dishes and shows 1.
    EXPECT_EQ(TotalLocalCoin, 20);
    EXPECT_EQ(b->ReachedValue, 1);
    game().run(0.4);
    EXPECT_EQ(b->Header.HeaderDoneLabel->getString(), "1");
}

TEST_F(BurgerKitchenTest, TaskCounterMilestone) {
    tutorialsDone();
    // One short of the milestone, so the single burger served below takes the count to 400 and
    // marks the task done.
    game().setInt("Burger_BurgerCount", 399);
    game().setBool("isTaskDone10", false);
    Burger* b = startedStage(3, 1);
    ASSERT_NE(b, nullptr);
    tapNode(b->BunStation);
    addPatty(b);
    game().run(0.3);
    tapNode(b->ToppingTray[1]);
    ASSERT_TRUE(runUntil([&] { return b->Customers.PatienceBar[1]->getNumberOfRunningActions() > 0; }, 3));
    tapNode(b->PlateBun[1]);
    EXPECT_EQ(Settings().getIntegerForKey("Burger_BurgerCount"), 400);
    EXPECT_TRUE(Settings().getBoolForKey("isTaskDone10"));
    EXPECT_FALSE(Settings().getBoolForKey("Alert_Open10"));
}

// Level 1 stage 1 from a fresh store, tutorial and all, won by the quick player's taps.
TEST_F(BurgerKitchenTest, LevelOneStageOneWonByTaps) {
    Burger* b = startedStage(1, 1);
    ASSERT_NE(b, nullptr);
    player::BurgerPlayer player(game(), false);
    int frame = 0;
    const bool won = runUntil(
        [&] {
            // The condition handed to runUntil also drives the player, who acts on calls 0, 6, 12
            // and so on and not on each one.
            if (frame++ % 6 == 0) player.act();
            return isLevelDone;
        },
        400);
    EXPECT_TRUE(won);
    EXPECT_TRUE(Settings().getBoolForKey("isHintDone"));
    // 180 is the coin target that the header shows for this stage.
    EXPECT_GE(TotalLocalCoin, 180);
    game().run(1.2);
    EXPECT_EQ(AlertNo, 2);
}

TEST_F(BurgerKitchenTest, LevelOneStageOneLostByLettingCustomersGo) {
    tutorialsDone();
    Burger* b = startedStage(1, 1);
    ASSERT_NE(b, nullptr);
    // Nothing is tapped, so the customers leave unserved. They still count as done, and the stage
    // fails once its 10 customers are gone.
    ASSERT_TRUE(runUntil([] { return isLevelFail; }, 300));
    EXPECT_FALSE(isLevelDone);
    EXPECT_EQ(b->CustomersDone, 10);
    game().run(1.1);
    EXPECT_EQ(AlertNo, 13);
}

}  // namespace
