// What the map does with the flags left for it: credits, videos, task popups, the won stage and
// the request for a new job.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "game/app/TaskTable.h"
#include "tests/game/map/MapFixture.h"

namespace maptest {
namespace {

// Stands in for the rest of the game: the tests leave globals or saved keys for the map, let
// frames run, then read the store, the labels and the popup. A flag set before enterMap is met by
// the new map, one set later by pollAgain. SetUp marks the daily bonus as taken, since its page
// would otherwise open first. A popup is a child of the map tagged 999, and removing that child
// stands for closing it.
class MapPoll : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        bonusTaken();
    }
    int plays(const std::string& sound) {
        const std::string audio = game().dump("audio");
        int count = 0;
        // The quotes are part of the match, so a longer name that merely ends in this one is not
        // counted.
        for (size_t at = audio.find("\"" + sound + "\""); at != std::string::npos;
             at = audio.find("\"" + sound + "\"", at + 1))
            ++count;
        return count;
    }
};

TEST_F(MapPoll, AWonStageCreditsCoinsAndDiamondsThenOffersTheHighestLevel) {
    game().setInt("WhichLevel", 4);
    game().setInt("LevelValue4", 1);
    game().setInt("TotalCoin", 300);
    isLevelDone = true;
    SubLevelNumber = 2;
    TotalLocalCoin = 120;
    LevelSelect* m = enterMap();
    EXPECT_FALSE(isLevelDone);
    EXPECT_FALSE(m->TouchListener->isEnabled());
    // The win is paid between 0.9 and 1.05 s after entry, and the start page follows by 1.25 s.
    // Touch is off at entry and back on once that page is up.
    game().run(0.9);
    EXPECT_EQ(savedInt("TotalCoin"), 300);
    EXPECT_EQ(plays("score_coin_star.mp3"), 0);
    game().run(0.15);
    // 300 saved coins plus the 120 won make 420; stage 2 pays 4 diamonds on top of the starting
    // 50, which gives 54.
    EXPECT_EQ(savedInt("TotalCoin"), 420);
    EXPECT_EQ(TotalCoin, 420);
    EXPECT_EQ(savedInt("TotalDiamond"), 54);
    EXPECT_EQ(m->DiamondLabel->getString(), "54");
    EXPECT_EQ(m->CoinLabel->getString(), "420");
    EXPECT_EQ(plays("score_coin_star.mp3"), 1);
    EXPECT_EQ(popup(), nullptr);
    game().run(0.2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(AlertNo, 1);
    EXPECT_EQ(Getno, 4);
    EXPECT_EQ(MainLevelNumber, 1);
    EXPECT_EQ(LevelNumber, 4);
    EXPECT_EQ(SubLevelNumber, 1);
    EXPECT_TRUE(m->TouchListener->isEnabled());
}

TEST_F(MapPoll, StageDiamondsFollowTheStage) {
    struct Case {
        int stage, diamonds;
    };
    // Stages 1 to 3 pay twice their number in diamonds; 0 and 4 lie just outside that range and
    // pay nothing.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{3, 6}, Case{0, 0}, Case{4, 0}}) {
        freshScene();
        game().setInt("TotalDiamond", 50);
        isLevelDone = true;
        SubLevelNumber = c.stage;
        TotalLocalCoin = 0;
        enterMap();
        game().run(1.1);
        EXPECT_EQ(savedInt("TotalDiamond"), 50 + c.diamonds) << c.stage;
    }
}

TEST_F(MapPoll, CreditsReachTheWalletAtOnceAndTheLabelsLater) {
    LevelSelect* m = enterMap();
    // The poll moves both amounts into the store and zeroes them, so the next frame cannot pay
    // them twice. With Delay_Value at 1 the labels still show 0 and 50 then, and show 200 and 80
    // after 1.1 s.
    CoinAddNo = 200;
    Delay_Value = 1;
    DiamonAddNo = 30;
    pollAgain();
    EXPECT_EQ(savedInt("TotalCoin"), 200);
    EXPECT_EQ(CoinAddNo, 0);
    EXPECT_EQ(savedInt("TotalDiamond"), 80);
    EXPECT_EQ(DiamonAddNo, 0);
    EXPECT_EQ(m->CoinLabel->getString(), "0");
    EXPECT_EQ(m->DiamondLabel->getString(), "50");
    game().run(1.1);
    EXPECT_EQ(m->CoinLabel->getString(), "200");
    EXPECT_EQ(m->DiamondLabel->getString(), "80");
}

TEST_F(MapPoll, DiamondsWaitWhileALifeVideoIsPending) {
    enterMap();
    isVideoForLife = true;
    DiamonAddNo = 10;
    // The poll leaves DiamonAddNo standing instead of dropping it, so the 10 diamonds are paid
    // once the flag falls: 50 becomes 60.
    pollAgain();
    EXPECT_EQ(savedInt("TotalDiamond"), 50);
    isVideoForLife = false;
    pollAgain();
    EXPECT_EQ(savedInt("TotalDiamond"), 60);
}

TEST_F(MapPoll, AFinishedRewardVideoBecomesTheRewardPage) {
    LevelSelect* m = enterMap();
    tapNode(m->VideoButton);
    ASSERT_EQ(AlertNo, 8);
    isVideoForDiamond = true;
    game().host("myCppFunction");
    pollAgain();
    EXPECT_EQ(AlertNo, 7);
    EXPECT_FALSE(isVideoForDiamond);
    EXPECT_FALSE(savedBool("V4VC_VideoAdd"));
    EXPECT_TRUE(savedBool("DisplayAdTime"));
}

TEST_F(MapPoll, ARewardVideoAndATaskClaimInOneFrameOpenOnePopupEach) {
    LevelSelect* m = enterMap();
    tapNode(m->VideoButton);
    isVideoForDiamond = true;
    isTaskDoneAlert = true;
    game().host("myCppFunction");
    pollAgain();
    pollAgain();
    // Whichever frame the poll took them in, the reward page came first and the task list after.
    EXPECT_FALSE(isTaskDoneAlert);
    EXPECT_EQ(AlertNo, 9);
    // Counted by tag, because a plain lookup would also succeed with two popups stacked on the
    // map.
    int popups = 0;
    for (engine::Node* child : m->getChildren())
        if (child->getTag() == 999) ++popups;
    EXPECT_EQ(popups, 1);
}

TEST_F(MapPoll, ATaskNoticeAtTheLastWinHoldsBackTheAllDonePageWithoutLosingIt) {
    game().setBool("isAllLevelDone", true);
    isLevelDone = true;
    SubLevelNumber = 3;
    LevelSelect* m = enterMap();
    game().run(1.05);
    // the coins credited a second in reach a task: its notice stands when the page is due
    game().setBool("isTaskDone3", true);
    pollAgain();
    ASSERT_EQ(AlertNo, 10);
    game().run(0.3);
    EXPECT_EQ(AlertNo, 10);
    // Two marks with different lifetimes: the saved isAllLevelShow keeps the page owed, while the
    // map's own isAllLevelAlertShown says whether this map has shown it. Here only the first is
    // set, so page 16 can still open after the notice goes.
    EXPECT_TRUE(savedBool("isAllLevelShow"));
    EXPECT_FALSE(m->isAllLevelAlertShown);
    m->removeChildByTag(999);
    pollAgain();
    EXPECT_EQ(AlertNo, 16);
    EXPECT_TRUE(m->isAllLevelAlertShown);
    // once closed it waits for the next map
    m->removeChildByTag(999);
    pollAgain();
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MapPoll, ReachedTasksOpenOneAtATimeLowestFirst) {
    game().setBool("isTaskDone5", true);
    game().setBool("isTaskDone3", true);
    LevelSelect* m = enterMap();
    EXPECT_EQ(AlertNo, 10);
    EXPECT_TRUE(savedBool("Alert_Open3"));
    EXPECT_FALSE(savedBool("Alert_Open5"));
    // With a notice still up the poll must not mark task 5 as announced, or its own notice would
    // never open.
    pollAgain();
    EXPECT_FALSE(savedBool("Alert_Open5"));
    m->removeChildByTag(999);
    // Taking the child away by hand does not clear AlertNo; zeroing it makes the 10 below proof of
    // a new popup.
    AlertNo = 0;
    pollAgain();
    EXPECT_TRUE(savedBool("Alert_Open5"));
    EXPECT_EQ(AlertNo, 10);
}

// The map looks at the task keys again only once the store has changed since it last found none
// due: a task made due while the map stands is announced in the next frame whatever wrote it.
TEST_F(MapPoll, ATaskMadeDueWhileTheMapStandsIsAnnouncedWhateverWroteIt) {
    struct Case {
        const char* how;
        int task;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"a script's set", 7, [this] { game().setBool("isTaskDone7", true); }},
        {"the host's thread", 20,
         [this] { std::thread([this] { saved().setBoolForKey("isTaskDone20", true); }).join(); }},
        {"the counter's door", 63,
         [this] {
             // One like short of task 63. The poll in between lets the map see this write and find
             // nothing due, so the counter's own write has to be what wakes it.
             game().setInt("ALL_LikeCount", 149);
             pollAgain();
             TaskCounter(CountingTask::Likes);
         }},
        {"its notice made due again", 3,
         [this] {
             // Done and already announced, so the poll finds nothing due; clearing Alert_Open3
             // alone then makes the task due again.
             game().setBool("isTaskDone3", true);
             game().setBool("Alert_Open3", true);
             pollAgain();
             game().setBool("Alert_Open3", false);
         }},
    };
    LevelSelect* m = enterMap();
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        pollAgain();
        ASSERT_EQ(popup(), nullptr);
        c.write();
        pollAgain();
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(AlertNo, 10);
        EXPECT_TRUE(savedBool("Alert_Open" + std::to_string(c.task)));
        m->removeChildByTag(999);
        AlertNo = 0;
        game().setBool("isTaskDone" + std::to_string(c.task), false);
    }
    pollAgain();
    EXPECT_EQ(popup(), nullptr);
}

// A task the last run made due and never announced is announced on the first map of the next.
TEST_F(MapPoll, ATaskLeftDueByTheLastRunIsAnnouncedAfterARestart) {
    game().setBool("isTaskDone30", true);
    // No map has been entered yet, so the task crosses the restart done but unannounced.
    game().restart();
    bonusTaken();
    enterMap();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(AlertNo, 10);
    EXPECT_TRUE(savedBool("Alert_Open30"));
}

TEST_F(MapPoll, TheLivesPopupWaitsForTheDailyBonusToClose) {
    // Undoes what SetUp marked, so the bonus page, kind 18, opens first. The lives request stays
    // set behind it until page 4 opens.
    game().setBool("isToadayBonus", false);
    isOpenLifeAlert = true;
    LevelSelect* m = enterMap();
    EXPECT_EQ(AlertNo, 18);
    EXPECT_TRUE(isOpenLifeAlert);
    m->removeChildByTag(999);
    AlertNo = 0;
    pollAgain();
    EXPECT_EQ(AlertNo, 4);
    EXPECT_FALSE(isOpenLifeAlert);
}

TEST_F(MapPoll, ANewJobIsTheFirstLevelShortOfThreeStars) {
    // Levels 1 to 7 have three stars and level 8 has one, so 8 is offered although WhichLevel is
    // 10; its stage 2 comes from LevelValue8.
    game().setInt("WhichLevel", 10);
    for (int g = 1; g <= 7; ++g)
        game().setInt("LevelStarValue" + std::to_string(g), 3);
    game().setInt("LevelStarValue8", 1);
    game().setInt("LevelValue8", 2);
    enterMap();
    isFindNewJob = true;
    pollAgain();
    EXPECT_FALSE(isFindNewJob);
    EXPECT_EQ(AlertNo, 1);
    EXPECT_EQ(Getno, 8);
    EXPECT_EQ(MainLevelNumber, 1);
    EXPECT_EQ(LevelNumber, 8);
    EXPECT_EQ(SubLevelNumber, 2);
}

TEST_F(MapPoll, ANewJobOnALevelWhoseSavedStageIsOddStillOffersAStage) {
    struct Case {
        int stored, stage;
    };
    // The saved stage is brought into 1 to 3: 0 and -1 become 1, 4 and 9 become 3.
    for (const Case c : {Case{0, 1}, Case{-1, 1}, Case{4, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.stored);
        freshScene();
        bonusTaken();
        game().setInt("WhichLevel", 2);
        game().setInt("LevelStarValue1", 1);
        game().setInt("LevelValue1", c.stored);
        enterMap();
        isFindNewJob = true;
        pollAgain();
        EXPECT_EQ(AlertNo, 1);
        EXPECT_NE(popup(), nullptr);
        EXPECT_EQ(Getno, 1);
        EXPECT_EQ(SubLevelNumber, c.stage);
    }
}

TEST_F(MapPoll, ANewJobWithEverythingDoneOffersNothing) {
    game().setInt("WhichLevel", 3);
    for (int g = 1; g <= 3; ++g)
        game().setInt("LevelStarValue" + std::to_string(g), 3);
    enterMap();
    isFindNewJob = true;
    pollAgain();
    EXPECT_FALSE(isFindNewJob);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MapPoll, AWinWithAllLevelsDoneOpensTheAllDonePageOnce) {
    game().setBool("isAllLevelDone", true);
    isLevelDone = true;
    SubLevelNumber = 3;
    LevelSelect* m = enterMap();
    game().run(1.3);
    EXPECT_EQ(AlertNo, 16);
    EXPECT_TRUE(savedBool("isAllLevelShow"));
    EXPECT_TRUE(m->isAllLevelAlertShown);
    // Every later map reopens it until the progress is reset.
    m = enterMap();
    EXPECT_EQ(AlertNo, 16);
    // AlertNo could still hold 16 from the first map, so the popup itself shows that this map
    // opened the page again.
    EXPECT_NE(popup(), nullptr);
}

}  // namespace
}  // namespace maptest
