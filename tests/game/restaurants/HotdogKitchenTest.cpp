// The Hotdog kitchen at play: stage openings, customers' moods, the sausage fryer, plates and
// their dish names, serving, the dustbin, the fail note and the level-1 and level-4 tutorials.

#include <map>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/HotdogFixture.h"
#include "tests/support/KitchenLevels.h"

namespace {

class HotdogKitchenTest : public HotdogTest {
protected:
    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call == "playEffect") ++n;
        return n;
    }

    // The slot of a raw sausage just dropped (0 if none).
    static int cookingSlot(Hotdog* h) {
        for (int k = 1; k <= h->NoOfFrayer; ++k)
            if (h->FryerSausages[k]->isVisible() && h->FryerSausages[k]->getName() == "TikkiNotCooked")
                return k;
        return 0;
    }

    // A sausage fried and taken onto the first bun that lacks one.
    void plateSausage(Hotdog* h) {
        tapNode(h->SausageTray);
        const int slot = cookingSlot(h);
        ASSERT_NE(slot, 0);
        ASSERT_TRUE(runUntil([&] { return h->FryerSausages[slot]->getName() == "TikkiCooked"; }, 8));
        tapNode(h->FryerSausages[slot]);
        game().run(0.25);
    }

    void tapPlate(Hotdog* h, int plate) {
        tapNode(h->BunSlots[plate]);
        game().run(0.35);  // past the double-tap window
    }
};

TEST_F(HotdogKitchenTest, TheFourOpenings) {
    struct Case {
        int level;
        const char* undone;  // the one tutorial key left false
        std::vector<int> gates;
        int customersAt1s, customersAt31s;
    };
    const Case cases[] = {
        {1, "isHintDone3", {1}, 1, 1},        {4, "isMayonnaiseHintDone", {1, 4}, 1, 1},
        {18, "isFriesHintDone", {7}, 1, 1},   {18, "", {1, 2, 3, 4, 5, 6, 7}, 1, 4},
        {1, "", {1, 2, 3, 4, 5, 6, 7}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.undone);
        tutorialsDone();
        if (*c.undone) game().setBool(c.undone, false);
        Hotdog* h = startedStage(c.level, 1);
        ASSERT_NE(h, nullptr);
        for (int g = 1; g <= 7; ++g)
            EXPECT_EQ(h->TapGates[g], std::find(c.gates.begin(), c.gates.end(), g) != c.gates.end()) << g;
        // the level-4 and level-18 tutorials take touches as their customer sets off, the level-1
        // one a second later
        EXPECT_EQ(h->TouchListener->isEnabled(), !*c.undone || c.level != 1);
        game().run(1);
        EXPECT_EQ(h->Customers.ArrivalCount, c.customersAt1s);
        game().run(30.1);
        EXPECT_EQ(h->Customers.ArrivalCount, c.customersAt31s);
    }
}

// Customer 1 sits 1 s after the start; L3 S2 is an Angry stage, L3 S1 is not.
TEST_F(HotdogKitchenTest, MoodsEveryTenSecondsAndTheAngryCondition) {
    tutorialsDone();
    for (const auto& [stage, angry] : {std::pair{2, true}, std::pair{1, false}}) {
        SCOPED_TRACE(stage);
        Hotdog* h = startedStage(3, stage);
        ASSERT_NE(h, nullptr);
        // seated at 1 s; each step may come a frame late
        const double sat = game().elapsed() + 1;
        for (int mood = 1; mood <= 4; ++mood) {
            game().run(sat + 10 * (mood - 1) - 0.1 - game().elapsed());
            EXPECT_EQ(h->Customers.MoodStage[1], mood - 1) << mood;
            game().run(0.2);
            EXPECT_EQ(h->Customers.MoodStage[1], mood) << mood;
        }
        EXPECT_EQ(h->BlackScreen->isVisible(), angry);
        if (angry) {
            EXPECT_EQ(h->FailLabel->getString(), "Keep customers happy and let nobody leaves.");
            continue;
        }
        game().run(sat + 40 - 0.1 - game().elapsed());
        EXPECT_FALSE(h->Customers.Gone[1]);
        game().run(0.2);
        EXPECT_TRUE(h->Customers.Gone[1]);
    }
}

TEST_F(HotdogKitchenTest, ABurntSausageBreaksTheBurnStageOnly) {
    tutorialsDone();
    for (const auto& [stage, broken] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(stage);
        Hotdog* h = startedStage(3, stage);
        ASSERT_NE(h, nullptr);
        tapNode(h->SausageTray);
        ASSERT_TRUE(runUntil([&] { return h->FryerSausages[1]->getName() == "TikkiBurn"; }, 18));
        EXPECT_EQ(h->BlackScreen->isVisible(), broken);
        if (broken) {
            EXPECT_EQ(h->FailLabel->getString(), "Don't burn out food.");
        }
    }
}

// One loop for the whole fryer; sausages taken halfway through their burn bar never burn, and the
// loop stops with the last one out.
TEST_F(HotdogKitchenTest, OneFryLoopAndASausageTakenEarlyNeverBurns) {
    tutorialsDone();
    Hotdog* h = startedStage(3, 1);  // a Burn stage
    ASSERT_NE(h, nullptr);
    const int loops = effectsPlayed("fry.mp3");
    tapNode(h->SausageTray);
    game().run(0.3);
    tapNode(h->SausageTray);
    game().run(0.4);
    EXPECT_EQ(effectsPlayed("fry.mp3"), loops);  // 0.74 s after the first drop
    game().run(0.1);
    EXPECT_EQ(effectsPlayed("fry.mp3"), loops + 1);
    tapNode(h->BunTray);
    game().run(0.3);
    tapNode(h->BunTray);
    EXPECT_TRUE(h->isFrySoundOn);
    ASSERT_TRUE(runUntil([&] { return h->FryerSausages[2]->getName() == "TikkiCooked"; }, 8));
    game().run(6);  // halfway through the burn bar
    tapNode(h->FryerSausages[1]);
    EXPECT_TRUE(h->isFrySoundOn);
    tapNode(h->FryerSausages[2]);
    EXPECT_TRUE(h->BunSausages[1]->isVisible());
    EXPECT_TRUE(h->BunSausages[2]->isVisible());
    EXPECT_FALSE(h->isFrySoundOn);
    EXPECT_EQ(effectsPlayed("fry.mp3"), loops + 1);
    game().run(8);
    EXPECT_FALSE(h->BlackScreen->isVisible());
    EXPECT_FALSE(h->FryerSausages[1]->isVisible());
    EXPECT_FALSE(h->FryerFire[1]->isVisible());
}

// Taps on the trays and bowls in order (b bun, s sausage, m mayonnaise, l leaf) and the names of
// plates 1 and 2 after them; always the lowest plate that fits.
TEST_F(HotdogKitchenTest, TapSequencesNameThePlates) {
    tutorialsDone();
    game().setInt("Hotdog_NoOfDecoration", 2);
    struct Case {
        const char* taps;
        const char *plate1, *plate2;  // "" hidden
    };
    const Case cases[] = {
        {"b", "NotReady", ""},
        {"bs", "S_H", ""},
        {"bsm", "M_H", ""},
        {"bsl", "L_H", ""},
        {"bsml", "ML_H", ""},
        {"bslm", "ML_H", ""},
        {"bm", "NotReady", ""},
        {"bsmm", "M_H", ""},
        {"bbs", "S_H", "NotReady"},
        {"bbssm", "M_H", "S_H"},
        {"bbssmm", "M_H", "M_H"},
        {"bbsslml", "ML_H", "L_H"},
        {"bbb", "NotReady", "NotReady"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        Hotdog* h = startedStage(11, 1);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->NoOfDecoration, 2);
        for (const char* t = c.taps; *t; ++t) {
            if (*t == 'b') tapNode(h->BunTray);
            if (*t == 's') plateSausage(h);
            if (*t == 'm') tapNode(h->DecorationBowls[1]);
            if (*t == 'l') tapNode(h->DecorationBowls[2]);
            game().run(0.25);
        }
        const char* expected[3] = {"", c.plate1, c.plate2};
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(h->BunSlots[p]->isVisible(), *expected[p] != 0) << p;
            if (*expected[p]) {
                EXPECT_EQ(h->BunSlots[p]->getName(), expected[p]) << p;
            }
        }
    }
}

// L4 S1 is a coin stage whose customer 1 orders a hot dog with mayonnaise and a plain one: at
// level 1 they pay 22 + 12 when the coin lands, 0.9 s after the second serve.
TEST_F(HotdogKitchenTest, ServingPaysTheSumOfItsPartsWhenTheCoinLands) {
    tutorialsDone();
    game().setInt("Hotdog_HotdogCount", 398);  // the 400th hot dog reaches task 44
    Hotdog* h = startedStage(4, 1);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(isCoinTarget);
    ASSERT_EQ(h->Customers.OrderIcon[1][1]->getName(), "M_H");
    ASSERT_EQ(h->Customers.OrderIcon[1][2]->getName(), "S_H");
    tapNode(h->BunTray);
    game().run(0.3);
    tapNode(h->BunTray);
    plateSausage(h);
    plateSausage(h);
    tapNode(h->DecorationBowls[1]);
    ASSERT_EQ(h->BunSlots[1]->getName(), "M_H");
    // the S_H first: it goes to the customer's second icon
    tapPlate(h, 2);
    EXPECT_EQ(h->Customers.OrderIcon[1][2]->getName(), "Done");
    EXPECT_EQ(h->Customers.PendingCoins[1], 12);
    const int before = TotalLocalCoin;
    tapNode(h->BunSlots[1]);
    bool flying = false;
    for (engine::Node* child : h->Customers.OrderBoard[1]->getChildren())
        flying = flying || child->getPictureName() == "hotdog_move_plate_1.png";
    EXPECT_TRUE(flying);
    EXPECT_FALSE(h->BunSlots[1]->isVisible());
    EXPECT_TRUE(h->Customers.OrderDone[1]);
    EXPECT_EQ(h->Customers.PendingCoins[1], 34);
    game().run(0.85);
    EXPECT_EQ(TotalLocalCoin, before);
    game().run(0.1);
    EXPECT_EQ(TotalLocalCoin, before + 34);
    EXPECT_EQ(Settings().getIntegerForKey("Hotdog_HotdogCount"), 400);
    EXPECT_TRUE(Settings().getBoolForKey("isTaskDone44"));
}

TEST_F(HotdogKitchenTest, DishValuesByPartLevel) {
    tutorialsDone();
    for (int level = 1; level <= 3; level += 2) {
        SCOPED_TRACE(level);
        for (const char* key :
             {"Hotdog_HotdogNo", "Hotdog_TikkiValue", "Hotdog_MayonnaiseValue", "Hotdog_LettuceValue"})
            testsupport::BuyKitchenLevel(key, level);
        Hotdog* h = startedStage(11, 1);
        ASSERT_NE(h, nullptr);
        const int expected[2][4] = {{12, 22, 24, 34}, {20, 34, 36, 50}};
        const char* keys[4] = {"S_H", "M_H", "L_H", "ML_H"};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(h->DishCoins(keys[k]), expected[level / 2][k]) << keys[k];
        EXPECT_EQ(h->DishCoins("NotReady"), 0);
    }
}

// L2 S1 is a Dustbin stage: two taps on a bun-only plate within 0.3 s throw it away.
TEST_F(HotdogKitchenTest, ADoubleTapThrowsAwayOnlyInsideItsWindow) {
    tutorialsDone();
    for (const auto& [gap, thrown] : {std::pair{0.2, true}, std::pair{0.4, false}}) {
        SCOPED_TRACE(gap);
        Hotdog* h = startedStage(2, 1);
        ASSERT_NE(h, nullptr);
        tapNode(h->BunTray);
        game().run(0.3);
        tapNode(h->BunSlots[1]);
        game().run(gap);
        tapNode(h->BunSlots[1]);
        EXPECT_EQ(h->BunSlots[1]->isVisible(), !thrown);
        EXPECT_EQ(h->BlackScreen->isVisible(), thrown);
        if (thrown) {
            EXPECT_EQ(h->FailLabel->getString(), "Don't throw away food in this level.");
            EXPECT_EQ(Picture(h->DustbinSprite), "hotdog_dustbin1.png");
            game().run(0.45);
            EXPECT_EQ(Picture(h->DustbinSprite), "hotdog_dustbin.png");
        }
    }
}

// The fail note is answered first, even over the bun tray, and the tap ends there.
TEST_F(HotdogKitchenTest, TheFailNoteIsAnsweredBeforeAnyStation) {
    tutorialsDone();
    Hotdog* h = startedStage(2, 1);
    ASSERT_NE(h, nullptr);
    tapNode(h->BunTray);
    game().run(0.3);
    tapNode(h->BunSlots[1]);
    tapNode(h->BunSlots[1]);
    ASSERT_TRUE(h->BlackScreen->isVisible());
    game().run(0.4);  // the note takes taps 0.3 s after it shows
    tapNode(h->BunTray);
    EXPECT_FALSE(h->BlackScreen->isVisible());
    EXPECT_TRUE(isLevelFail);
    EXPECT_FALSE(h->BunSlots[1]->isVisible());
}

TEST_F(HotdogKitchenTest, TheFirstTutorialStepByStep) {
    tutorialsDone(false);
    Hotdog* h = startedStage(1, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->TouchListener->isEnabled());
    game().run(1.1);
    EXPECT_TRUE(h->TutorialHighlight->isVisible());
    EXPECT_TRUE(h->TutorialNote->isVisible());
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_bun_plate_indication.png");
    EXPECT_EQ(h->TutorialText->getString(), "Tap on hotdog bun.");
    EXPECT_TRUE(h->TouchListener->isEnabled());
    tapNode(h->SausageTray);  // not yet
    EXPECT_FALSE(h->FryerSausages[1]->isVisible());
    tapNode(h->PauseButton);  // refused while the hint shows
    game().step();
    EXPECT_EQ(h->getChildByTag(AlertTag), nullptr);
    tapNode(h->BunTray);
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_sausage_indication.png");
    EXPECT_EQ(h->TutorialText->getString(), "Tap on sausage.");
    EXPECT_FALSE(h->TapGates[1]);
    game().run(0.3);
    tapNode(h->SausageTray);
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_fryer_indication1.png");
    EXPECT_FALSE(h->TutorialNote->isVisible());
    EXPECT_FALSE(h->TapGates[4]);
    ASSERT_TRUE(runUntil([&] { return h->FryerSausages[1]->getName() == "TikkiCooked"; }, 6));
    EXPECT_EQ(h->TutorialText->getString(), "Tap on fry sausage.");
    EXPECT_TRUE(h->TutorialNote->isVisible());
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_fryer_indication.png");
    EXPECT_FALSE(h->FryerTimerBacks[1]->isVisible());
    game().run(13);  // it never burns in the tutorial
    EXPECT_EQ(h->FryerSausages[1]->getName(), "TikkiCooked");
    tapNode(h->FryerSausages[1]);
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_plate_indication.png");
    EXPECT_EQ(h->TutorialText->getString(), "Tap on ready hotdog.");
    EXPECT_EQ(h->Customers.MoodStage[1], 0);  // customer 1 waits for ever
    game().run(0.3);
    tapNode(h->BunSlots[1]);
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_tea_indication.png");
    EXPECT_EQ(h->TutorialText->getString(), "Tap on juice glass.");
    EXPECT_FALSE(h->TapGates[2]);
    EXPECT_TRUE(h->TapGates[3]);
    EXPECT_EQ(h->Customers.ArrivalCount, 1);
    tapNode(h->Glasses[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isHintDone3"));
    EXPECT_FALSE(h->TutorialHighlight->isVisible());
    EXPECT_FALSE(h->TutorialNote->isVisible());
    for (int g : {1, 2, 3, 4, 5})
        EXPECT_TRUE(h->TapGates[g]) << g;
    game().run(0.5);
    EXPECT_TRUE(h->Customers.OrderDone[1]);
    // customer 2 at once, customer 5 into the seat customer 1 left, then 3 Ch_Time later
    EXPECT_EQ(h->Customers.ArrivalCount, 3);
    game().run(Ch_Time);
    EXPECT_EQ(h->Customers.ArrivalCount, 4);
}

// From the first sausage on a bun to the mayonnaise bowl the fryer's bars and loop stand still.
TEST_F(HotdogKitchenTest, TheMayonnaiseTutorialHoldsTheFryerUntilTheBowl) {
    tutorialsDone();
    game().setBool("isMayonnaiseHintDone", false);
    Hotdog* h = startedStage(4, 1);
    ASSERT_NE(h, nullptr);
    game().run(0.1);
    EXPECT_TRUE(h->TouchListener->isEnabled());
    EXPECT_FALSE(h->TutorialHighlight->isVisible());
    tapNode(h->BunTray);
    tapNode(h->SausageTray);
    game().run(0.3);
    tapNode(h->SausageTray);
    ASSERT_TRUE(runUntil([&] { return h->FryerSausages[1]->getName() == "TikkiCooked"; }, 6));
    tapNode(h->FryerSausages[1]);
    EXPECT_EQ(h->BunSlots[1]->getName(), "S_H");
    EXPECT_FALSE(h->TouchListener->isEnabled());
    EXPECT_TRUE(h->TapGates[5]);
    EXPECT_FALSE(h->TapGates[1]);
    EXPECT_FALSE(h->TapGates[4]);
    game().run(0.6);
    EXPECT_TRUE(h->TutorialHighlight->isVisible());
    EXPECT_TRUE(h->TutorialNote->isVisible());
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_sauce_indication.png");
    EXPECT_EQ(h->TutorialText->getString(), "Tap on mayonnaise bowl.");
    EXPECT_TRUE(h->TouchListener->isEnabled());
    const float held = h->FryerBars[2]->getPercentage();
    game().run(3);
    EXPECT_FLOAT_EQ(h->FryerBars[2]->getPercentage(), held);
    EXPECT_NE(h->FryerSausages[2]->getName(), "TikkiCooked");
    EXPECT_EQ(h->Customers.ArrivalCount, 1);
    tapNode(h->DecorationBowls[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isMayonnaiseHintDone"));
    EXPECT_EQ(h->BunSlots[1]->getName(), "M_H");
    EXPECT_FALSE(h->TutorialHighlight->isVisible());
    for (int g : {1, 2, 3, 4, 6})
        EXPECT_TRUE(h->TapGates[g]) << g;
    game().run(1);
    EXPECT_EQ(h->FryerSausages[2]->getName(), "TikkiCooked");
    EXPECT_EQ(h->Customers.ArrivalCount, 2);
}

// The three customers bought for diamonds take seats 1, 2 and 3, each its seat at its call.
TEST_F(HotdogKitchenTest, ContinueCustomersTakeSeatsOneToThree) {
    tutorialsDone();
    game().setInt("TotalDiamond", 100);
    TotalDiamond = 100;
    Hotdog* h = startedStage(1, 1);  // seven customers
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(runUntil([] { return isLevelFail; }, 300));
    game().run(1.9);
    ASSERT_EQ(AlertNo, 13);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
    const float seatX[4] = {0, 0, 767, 267};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(runUntil([&] { return h->Customers.ArrivalCount >= 7 + i; }, 11));
        EXPECT_EQ(h->Customers.SeatOf(7 + i), i);
        game().run(1.1);
        EXPECT_FLOAT_EQ(h->Customers.CustomerSkeleton[7 + i]->getPositionX(), seatX[i]);
    }
}

// L3 S1 is a dish stage: every dish flies a plate to the header from its customer's seat, drawn over
// everything else. With two cups the first tea goes to customer 1 (seat 1), the second to customer 2
// (seat 2).
TEST_F(HotdogKitchenTest, DishFlightsStartFromTheCustomersSeat) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", 2);
    Hotdog* h = startedStage(3, 1);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(isPlateTarget);
    ASSERT_TRUE(runUntil([&] { return h->Customers.PatienceBar[2]->getNumberOfRunningActions() > 0; }, 12));
    std::vector<float> starts;
    for (int cup = 1; cup <= 2; ++cup) {
        tapNode(h->Glasses[cup]);
        ASSERT_TRUE(runUntil([&] { return h->ReachedValue == cup; }, 0.5));
        for (engine::Node* child : h->getChildren())
            if (child->getPictureName() == "header_target_2.png" && child->getPositionY() == 562) {
                starts.push_back(child->getPositionX());
                EXPECT_EQ(child->getGlobalZOrder(), 1);
            }
        game().run(0.4);
    }
    EXPECT_EQ(h->ReachedValue, 2);
    EXPECT_EQ(starts, (std::vector<float>{186, 971}));
    EXPECT_EQ(h->Customers.ServedDishCount[1], 1);
    EXPECT_EQ(h->Customers.ServedDishCount[2], 1);
}

// A plate's flight is the same whether another plate is in the air beside it or an earlier one
// has landed before it: frame by frame the same places from its seat to the header, then gone,
// each counted on the header.
TEST_F(HotdogKitchenTest, PlatesFlyAlikeTogetherOrOneAfterAnother) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", 2);
    using Track = std::vector<engine::Vec2>;
    std::map<float, Track> flown[2];  // by the seat a plate starts from, for each way of serving
    for (int together = 0; together < 2; ++together) {
        SCOPED_TRACE(together);
        Hotdog* h = startedStage(3, 1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(
            runUntil([&] { return h->Customers.PatienceBar[2]->getNumberOfRunningActions() > 0; }, 12));
        // a plate's flight begins where it first shows; a landed plate may fly again for a later dish
        std::map<const engine::Node*, float> seen;
        auto look = [&] {
            std::map<const engine::Node*, float> now;
            for (engine::Node* child : h->getChildren()) {
                if (child->getPictureName() != "header_target_2.png") continue;
                EXPECT_TRUE(child->isVisible());
                auto shown = seen.find(child);
                const float seat = shown != seen.end() ? shown->second : child->getPositionX();
                now[child] = seat;
                flown[together][seat].push_back(child->getPosition());
            }
            seen.swap(now);
        };
        auto flyFor = [&](double seconds) {
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                game().step();
                look();
            }
        };
        tapNode(h->Glasses[1]);
        if (!together) flyFor(0.8);  // the first plate has landed
        tapNode(h->Glasses[2]);
        flyFor(0.8);
        EXPECT_EQ(h->ReachedValue, 2);
        EXPECT_EQ(h->Header.HeaderDoneLabel->getString(), "2");
    }
    ASSERT_EQ(flown[0].size(), 2u);
    EXPECT_EQ(flown[0], flown[1]);
    for (const auto& [seat, track] : flown[0]) {
        SCOPED_TRACE(seat);
        // 0.3 s in 18 frames from the seat, the last seen 1/18 short of the header: landed, it is gone
        // a plate made inside a frame stands at its seat until its first step in the next
        ASSERT_GE(track.size(), 18u);
        ASSERT_LE(track.size(), 19u);
        EXPECT_EQ(track.front(), engine::Vec2(seat, 562));
        EXPECT_NEAR(track.back().x, seat + (438 * scaleX - seat) * 17 / 18, 0.01);
        EXPECT_NEAR(track.back().y, 562 + (744 * scaleY - 562) * 17 / 18, 0.01);
    }
}

// A tea flies onto its order icon and shrinks away there; the next tea, served once the first has
// landed, flies the same way from its own full size.
TEST_F(HotdogKitchenTest, EachServedTeaFliesFromItsFullSize) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", 2);
    Hotdog* h = startedStage(3, 1);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(runUntil([&] { return h->Customers.PatienceBar[2]->getNumberOfRunningActions() > 0; }, 12));
    std::vector<std::pair<float, float>> scales[2];  // each flying tea's scale, frame by frame
    for (int cup = 1; cup <= 2; ++cup) {
        tapNode(h->Glasses[cup]);
        for (int frame = 0; frame < 48; ++frame) {
            game().step();
            // what flies to an order stands above the board's icons and ticks
            for (engine::Node* child : h->Customers.OrderBoard[cup]->getChildren())
                if (child->getLocalZOrder() == 10 && child->isVisible())
                    scales[cup - 1].emplace_back(child->getScaleX(), child->getScaleY());
        }
    }
    ASSERT_GE(scales[0].size(), 6u);
    EXPECT_EQ(scales[0], scales[1]);
    EXPECT_EQ(h->Customers.ServedDishCount[1], 1);
    EXPECT_EQ(h->Customers.ServedDishCount[2], 1);
}

// L2 S3 is a like stage whose customer 1 orders two teas: a like when the order is complete
// with 40 % patience or more, none later.
TEST_F(HotdogKitchenTest, ALikeNeedsFortyPercentAtTheLastDish) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", 2);
    for (const auto& [at, liked] : {std::pair{5.0, true}, std::pair{30.0, false}}) {
        SCOPED_TRACE(at);
        Hotdog* h = startedStage(2, 3);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(isLikeTarget);
        game().run(at);
        tapNode(h->Glasses[1]);
        tapNode(h->Glasses[2]);
        game().run(0.2);
        EXPECT_TRUE(h->Customers.OrderDone[1]);
        EXPECT_EQ(h->ReachedValue, liked ? 1 : 0);
    }
}

// L2 S1 is a Dustbin stage without the Burn condition: a sausage burns quietly, and throwing it
// away breaks the stage; the fry loop stops when the bin closes.
TEST_F(HotdogKitchenTest, ThrowingABurntSausageAwayFailsADustbinStage) {
    tutorialsDone();
    Hotdog* h = startedStage(2, 1);
    ASSERT_NE(h, nullptr);
    tapNode(h->SausageTray);
    ASSERT_TRUE(runUntil([&] { return h->FryerSausages[1]->getName() == "TikkiBurn"; }, 18));
    EXPECT_FALSE(h->BlackScreen->isVisible());
    EXPECT_TRUE(h->isFrySoundOn);
    tapNode(h->FryerSausages[1]);
    EXPECT_FALSE(h->FryerSausages[1]->isVisible());
    EXPECT_EQ(h->FryerSausages[1]->getName(), "TikkiNotCooked");
    EXPECT_FALSE(h->FryerFire[1]->isVisible());
    EXPECT_EQ(Picture(h->DustbinSprite), "hotdog_dustbin1.png");
    EXPECT_TRUE(h->BlackScreen->isVisible());
    EXPECT_EQ(h->FailLabel->getString(), "Don't throw away food in this level.");
    EXPECT_TRUE(h->isFrySoundOn);  // until the bin closes
    bool flying = false;
    for (engine::Node* child : h->getChildren())
        flying = flying || child->getPictureName() == "hotdog_fry_sausage_1_3.png";
    EXPECT_TRUE(flying);
}

}  // namespace
