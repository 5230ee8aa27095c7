// The task list, its claims and the task-done notices, over a bare scene and over the level map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "game/app/TaskTable.h"
#include "game/map/LevelSelect.h"
#include "tests/game/popups/PopupTest.h"
#include "tests/support/KitchenLevels.h"
#include "tests/support/Probe.h"

namespace {

using testsupport::NodesOf;

// Checks the task list (popup 9) and the task-done notice (popup 10) by way of the saved settings.
// A test writes counters, claim counts and flags, opens the popup, then reads the row nodes back
// or taps a claim button. The claim button carries its task number as its tag, and the row helpers
// start from that button's parent. ScrollPositionGetNo is set before opening when a low row has to
// be tapped, and the popups set it back to 0 once it is used.
class TaskPopupsTest : public PopupTest {
protected:
    // The claim button of task n in the popup that is up.
    static engine::Button* claimButton(int n) {
        // A hidden button is found as well, which lets the tests ask whether it is visible; null
        // means that no button carries the tag.
        for (engine::Node* node : NodesOf(testsupport::FindInScene<AllAlert>()))
            if (auto* b = dynamic_cast<engine::Button*>(node); b && b->getTag() == n) return b;
        return nullptr;
    }

    // The row is the direct parent of its claim button. The helpers below use the result without a
    // null test, so call them just for a task whose row is in the list that is up.
    static engine::Node* row(int n) {
        engine::Button* b = claimButton(n);
        return b ? b->getParent() : nullptr;
    }

    // The row's texts left to right as the row holds them: price, slash, value, goal.
    static std::vector<std::string> texts(int n) {
        // The index follows child order, not position on screen. A full row gives five entries,
        // with the caption last as entry 4.
        std::vector<std::string> out;
        for (engine::Node* child : row(n)->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child)) out.push_back(l->getString());
        return out;
    }

    static bool rowShows(int n, const std::string& picture) {
        // The row's own picture is compared without asking for visibility, while a child counts
        // only when visible, so a hidden star is not taken for a shown one.
        if (row(n)->getPictureName() == picture) return true;
        for (engine::Node* child : row(n)->getChildren())
            if (child->getPictureName() == picture && child->isVisible()) return true;
        return false;
    }

    static engine::ProgressBar* bar(int n) {
        for (engine::Node* child : row(n)->getChildren())
            if (auto* b = dynamic_cast<engine::ProgressBar*>(child)) return b;
        return nullptr;
    }

    static engine::ScrollView* list() {
        for (engine::Node* node : NodesOf(testsupport::FindInScene<AllAlert>()))
            if (auto* v = dynamic_cast<engine::ScrollView*>(node)) return v;
        return nullptr;
    }

    // The tap goes through the game at the node's centre, as a player's would, so a row below the
    // first screen must be scrolled into view first.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    int saved(const char* key) { return Settings().getIntegerForKey(key); }

    // The 0.7 s give the popup time to finish opening before a row is read or tapped.
    AllAlert* openList() {
        AllAlert* popup = open(9);
        game().run(0.7);
        return popup;
    }

    // The bonus call comes before the scene is created, so its state is in place when the map
    // starts.
    void toLevelMap() {
        bonusTakenToday();
        engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
        game().run(0.1);
    }
};

TEST_F(TaskPopupsTest, FreshGameShowsEveryTaskAtItsStart) {
    openList();
    const std::string dump = game().dump("scene");
    // an upgrade task, a Sandwich plate task, count tasks: value, goal, reward and what it asks
    struct Case {
        int task;
        const char* value;
        const char* goal;
        const char* price;
        const char* caption;
    };
    // The fields here run value, goal, price, while a row holds price, slash, value, goal, so the
    // checks below pair them by index and not by order.
    for (const Case c :
         {Case{1, "0", "2", "6", "Burger plates"}, Case{48, "0", "2", "6", "Sandwich plates"},
          Case{10, "0", "400", "2", "Serve burgers"}, Case{64, "0", "800", "2", "Serve plates"},
          Case{67, "0", "3", "2", "Use ultra cooker"}}) {
        SCOPED_TRACE(c.task);
        const auto t = texts(c.task);
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[0], c.price);
        EXPECT_EQ(t[1], "/");
        EXPECT_EQ(t[2], c.value);
        EXPECT_EQ(t[3], c.goal);
        EXPECT_EQ(t[4], c.caption);
        // The caption is held against both the literal and the task table, so a change in just one
        // of them fails here.
        EXPECT_EQ(t[4], FindTask(c.task).caption);
        EXPECT_NE(dump.find("\"text\":\"" + std::string(c.caption) + "\""), std::string::npos);
        EXPECT_FALSE(claimButton(c.task)->isVisible());
    }
}

// Every row's caption reads whole on its row, clear of the picture, the stars and the numbers.
TEST_F(TaskPopupsTest, EveryCaptionStandsClearOnItsRow) {
    // One claim puts counting task 10 at stage 2 with the first star and finishes one-claim task 1
    // with the third, so rows of both forms are measured.
    for (int n = 1; n <= kTaskCount; ++n)
        game().setInt("TaskClaimCount" + std::to_string(n), 1);  // a star on every row
    openList();
    // The rectangle starts at 0,0 because the positions of a row's children are measured in the
    // row's own space; their rectangles can then be compared with it directly.
    auto box = [](const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return engine::Rect(0, 0, size.width, size.height);
    };
    for (int n = 1; n <= kTaskCount; ++n) {
        SCOPED_TRACE(n);
        engine::Label* caption = nullptr;
        // The caption is picked by its text, so a row that shows other words than the table leaves
        // null and stops the test at the assertion.
        for (engine::Node* child : row(n)->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getString() == FindTask(n).caption)
                caption = l;
        ASSERT_NE(caption, nullptr);
        ASSERT_TRUE(caption->isVisible());
        // in the row's points
        const engine::Rect words =
            engine::Rect(caption->getPosition().x - caption->getContentSize().width / 2,
                         caption->getPosition().y - caption->getContentSize().height / 2,
                         caption->getContentSize().width, caption->getContentSize().height);
        // Both rectangles are upright, so two opposite corners inside the row prove that the whole
        // caption lies inside.
        EXPECT_TRUE(box(row(n)).containsPoint({words.getMinX(), words.getMinY()}) &&
                    box(row(n)).containsPoint({words.getMaxX(), words.getMaxY()}));
        for (engine::Node* other : row(n)->getChildren()) {
            // Hidden siblings, such as the claim button of a task not yet reached, cannot cover
            // words and are skipped.
            if (other == caption || !other->isVisible()) continue;
            const engine::Size size = other->getContentSize();
            const engine::Vec2 at = other->getPosition();
            // Positions are taken as centres, so half the size is subtracted: a node 40 wide at x
            // 100 spans 80 to 120.
            const engine::Rect them(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
            EXPECT_FALSE(words.intersectsRect(them))
                << FindTask(n).caption << " covers " << other->getPictureName()
                << other->getDescriptionText();
        }
    }
}

TEST_F(TaskPopupsTest, RowsShowProgressByStage) {
    struct Case {
        const char* key;
        int counter;
        int task, claims;
        const char* value;
        const char* goal;
        float percent;
        bool claimable;
    };
    // The value is the counter less the goals already claimed, held between 0 and the stage's
    // goal. Task 10 with 450 and one claim gives 450 - 400 = 50, and 50 of 800 is 6.25 %, shown as
    // 6; task 11 gives 50 - 100, held at 0. Upgrade rows count from 1, so a saved 2 shows as 1 of
    // 2 and a saved 4 is held at 2.
    const Case cases[] = {
        {"Burger_BurgerCount", 450, 10, 1, "50", "800", 6, false},  // stage 2, truncated
        {"Burger_JuiceCount", 50, 11, 1, "0", "350", 0, false},     // below its stage's start
        {"Hotdog_FriesCount", 500, 46, 3, "300", "300", 100, false},
        {"ALL_PlateCount", 11000, 64, 3, "8000", "8000", 100, false},
        {"Burger_TomatoValue", 2, 7, 0, "1", "2", 50, false},
        {"Steak_NoOfPlate", 4, 12, 0, "2", "2", 100, true},
        {"InstantCookCount", 12, 65, 0, "3", "3", 100, true},   // two stages passed: stage 1 reached
        {"Burger_CheeseValue", 3, 9, 9, "2", "2", 100, false},  // a claim count past the task's one
    };
    // Each case has its own task and its own key, so all of them can be written first and read
    // from a single opening of the list.
    for (const Case& c : cases) {
        game().setInt(c.key, c.counter);
        game().setInt("TaskClaimCount" + std::to_string(c.task), c.claims);
    }
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        const auto t = texts(c.task);
        EXPECT_EQ(t[2], c.value);
        EXPECT_EQ(t[3], c.goal);
        EXPECT_FLOAT_EQ(bar(c.task)->getPercentage(), c.percent);
        // A full bar alone does not offer a claim: tasks 46, 64 and 9 stand at 100 % with no
        // claims left, and their buttons stay hidden.
        EXPECT_EQ(claimButton(c.task)->isVisible(), c.claimable);
    }
    EXPECT_TRUE(rowShows(46, "alert_achievement46_3.png"));
    EXPECT_TRUE(rowShows(46, "alert_achievement_star3.png"));
    EXPECT_TRUE(rowShows(46, "alert_achievement_base1.png"));
    // A claim count of 9 on a one-claim task is treated as finished and gives the same base
    // picture as task 46 after its third claim.
    EXPECT_TRUE(rowShows(9, "alert_achievement_base1.png"));
    EXPECT_TRUE(rowShows(10, "alert_achievement10_2.png"));
}

TEST_F(TaskPopupsTest, ClaimingThePlateTaskPaysSixDiamondsAndFinishesIt) {
    testsupport::BuyKitchenLevel("Burger_NoOfPlate", 4);
    // Set beforehand so that the check after the tap can see the claim clear it.
    game().setBool("Alert_Open1", true);
    openList();
    ASSERT_TRUE(claimButton(1)->isVisible());
    EXPECT_EQ(texts(1)[0], "6");

    tapNode(claimButton(1));
    // The balance starts at 50 and the claim pays 6. The saved value and the global are both
    // checked before the row's refresh has had its time.
    EXPECT_EQ(saved("TotalDiamond"), 56);
    EXPECT_EQ(TotalDiamond, 56);
    EXPECT_EQ(saved("TaskClaimCount1"), 1);
    EXPECT_FALSE(Settings().getBoolForKey("Alert_Open1"));
    EXPECT_FALSE(Settings().getBoolForKey("isTaskDone1"));
    game().run(1.0);
    EXPECT_FALSE(claimButton(1)->isVisible());
    EXPECT_TRUE(rowShows(1, "alert_achievement_base1.png"));
    EXPECT_TRUE(rowShows(1, "alert_achievement_star3.png"));
    // Checked again once the row has refreshed: the refresh must not pay a second time.
    EXPECT_EQ(saved("TotalDiamond"), 56);
}

TEST_F(TaskPopupsTest, CountingTaskClaimsStageOneAndShowsStageTwo) {
    struct Case {
        const char* key;
        int counter;
        int task;
        double refresh;  // the first claim of task 10 refreshes its row after 1.5 s, others after 0.5 s
        const char* value;
        const char* goal;
        float percent;
        const char* picture;
    };
    // Claiming stage 1 takes its goal off the shown value: 400 - 400 = 0 for task 10, and 120 -
    // 100 = 20 for task 11, where 20 of 350 is 5.7 %, cut to 5.
    const Case cases[] = {
        {"Burger_BurgerCount", 400, 10, 1.6, "0", "800", 0, "alert_achievement10_2.png"},
        {"Burger_JuiceCount", 120, 11, 0.6, "20", "350", 5, "alert_achievement11_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        // The cases share one store, and the first has already paid 2 into it; starting again from
        // 50 makes 52 right for both.
        game().setInt("TotalDiamond", 50);
        game().setInt(c.key, c.counter);
        ScrollPositionGetNo = c.task;  // these rows lie below the first screen of the list
        openList();
        // openList has already run 0.7 s, so 1.2 s have passed in all.
        game().run(0.5);  // the scroll and its 1.0 s hold are over
        ASSERT_TRUE(claimButton(c.task)->isVisible());

        tapNode(claimButton(c.task));
        EXPECT_EQ(saved("TotalDiamond"), 52);
        EXPECT_EQ(saved(("TaskClaimCount" + std::to_string(c.task)).c_str()), 1);
        game().run(c.refresh);
        const auto t = texts(c.task);
        // The price is now that of stage 2: the stage just claimed paid 2, the next one pays 4.
        EXPECT_EQ(t[0], "4");
        EXPECT_EQ(t[2], c.value);
        EXPECT_EQ(t[3], c.goal);
        EXPECT_FLOAT_EQ(bar(c.task)->getPercentage(), c.percent);
        EXPECT_TRUE(rowShows(c.task, c.picture));
        EXPECT_TRUE(rowShows(c.task, "alert_achievement_star1.png"));
        EXPECT_TRUE(rowShows(c.task, "alert_achievement_base.png"));
        EXPECT_FALSE(claimButton(c.task)->isVisible());
        // The popup is taken out directly, without its close button, so the next openList starts
        // with no popup up and builds fresh rows.
        testsupport::FindInScene<AllAlert>()->removeFromParent();
    }
}

// Every counter of a count task finishes its task exactly where the list shows a stage's goal
// reached: one short, the list shows one short of the goal and the task is not done; at the last
// stage's value the counter stops.
TEST_F(TaskPopupsTest, EveryCounterFinishesItsTaskWhereTheListShowsTheGoalReached) {
    struct Case {
        int task;
        const char* key;
        // goals are the sizes of the single stages and reachedAt their running sums. For task 10
        // that is 400, then 400 + 800 = 1200, then 1200 + 1100 = 2300.
        int goals[3];
        int reachedAt[3];
    };
    const Case cases[] = {
        {10, "Burger_BurgerCount", {400, 800, 1100}, {400, 1200, 2300}},
        {11, "Burger_JuiceCount", {100, 350, 550}, {100, 450, 1000}},
        {21, "Steak_SteakCount", {400, 800, 1200}, {400, 1200, 2400}},
        {22, "Steak_JuiceCount", {50, 250, 400}, {50, 300, 700}},
        {32, "Donut_DonutCount", {400, 800, 1100}, {400, 1200, 2300}},
        {33, "Donut_JuiceCount", {50, 250, 400}, {50, 300, 700}},
        {44, "Hotdog_HotdogCount", {400, 600, 1100}, {400, 1000, 2100}},
        {45, "Hotdog_TeaCount", {250, 550, 900}, {250, 800, 1700}},
        {46, "Hotdog_FriesCount", {50, 150, 300}, {50, 200, 500}},
        {59, "Sandwich_SandwichCount", {300, 600, 1000}, {300, 900, 1900}},
        {60, "Sandwich_CoffeCount", {50, 200, 400}, {50, 250, 650}},
        {61, "Sandwich_ICCount", {150, 450, 900}, {150, 600, 1500}},
        {62, "ALL_CustomerCount", {900, 1700, 4500}, {900, 2600, 7100}},
        {63, "ALL_LikeCount", {150, 450, 900}, {150, 600, 1500}},
        {64, "ALL_PlateCount", {800, 2200, 8000}, {800, 3000, 11000}},
        {65, "InstantCookCount", {3, 7, 10}, {3, 10, 20}},
        {66, "DoubleCoinCount", {3, 7, 10}, {3, 10, 20}},
        {67, "UltraCookerCount", {3, 7, 10}, {3, 10, 20}},
    };
    const std::string done = "isTaskDone", announced = "Alert_Open";
    for (const Case& c : cases) {
        const CountingTask task = static_cast<CountingTask>(c.task);
        const std::string n = std::to_string(c.task);
        // No scroll is asked for: the rows are read as nodes here and none is tapped, so they need
        // not be on screen.
        ScrollPositionGetNo = 0;
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << "task " << c.task << ", stage " << stage);
            const std::string goal = std::to_string(c.goals[stage - 1]);
            const int at = c.reachedAt[stage - 1];
            // Starting two short puts the first count one below the goal and the second exactly on
            // it. Task 10 at stage 2 goes 1198, 1199, 1200, and 1199 - 400 shows as 799 of 800.
            game().setInt(c.key, at - 2);
            // The number of claims selects the stage the row shows, so stage 1 needs 0 claims and
            // stage 3 needs 2.
            game().setInt("TaskClaimCount" + n, stage - 1);
            // Both flags start opposite to what finishing a stage writes, so the change is
            // visible, and so is its absence after the first count.
            game().setBool(done + n, false);
            game().setBool(announced + n, true);

            TaskCounter(task);
            EXPECT_EQ(saved(c.key), at - 1);
            EXPECT_FALSE(Settings().getBoolForKey(done + n));
            openList();
            EXPECT_EQ(texts(c.task)[2], std::to_string(c.goals[stage - 1] - 1));
            EXPECT_EQ(texts(c.task)[3], goal);
            EXPECT_FALSE(claimButton(c.task)->isVisible());
            // The list has to go before the next count, because the check that follows reads a
            // newly built row with the new value.
            testsupport::FindInScene<AllAlert>()->removeFromParent();

            TaskCounter(task);
            EXPECT_EQ(saved(c.key), at);
            EXPECT_TRUE(Settings().getBoolForKey(done + n));
            EXPECT_FALSE(Settings().getBoolForKey(announced + n));
            openList();
            EXPECT_EQ(texts(c.task)[2], goal);
            EXPECT_EQ(texts(c.task)[3], goal);
            EXPECT_TRUE(claimButton(c.task)->isVisible());
            testsupport::FindInScene<AllAlert>()->removeFromParent();
        }
        // The loop has left the counter at the last sum and the claim count at 2. With the flags
        // turned back, one more count must change neither the counter nor the flags; otherwise a
        // finished task would be announced again.
        game().setBool(done + n, false);
        game().setBool(announced + n, true);
        TaskCounter(task);
        EXPECT_EQ(saved(c.key), c.reachedAt[2]) << "task " << c.task << " stops at its last stage";
        EXPECT_FALSE(Settings().getBoolForKey(done + n));
        EXPECT_TRUE(Settings().getBoolForKey(announced + n));
    }
}

TEST_F(TaskPopupsTest, TheLastStageFinishesACountingTask) {
    // With two claims the row stands at 500 - 50 - 150 = 300, exactly the goal of stage 3, so the
    // last claim is open.
    game().setInt("Hotdog_FriesCount", 500);
    game().setInt("TaskClaimCount46", 2);
    ScrollPositionGetNo = 46;
    openList();
    game().run(0.5);
    EXPECT_EQ(texts(46)[0], "6");
    tapNode(claimButton(46));
    game().run(1.0);
    // The third stage pays 6, as the row's price says: 50 + 6 = 56.
    EXPECT_EQ(saved("TotalDiamond"), 56);
    EXPECT_EQ(saved("TaskClaimCount46"), 3);
    EXPECT_TRUE(rowShows(46, "alert_achievement_star3.png"));
    EXPECT_TRUE(rowShows(46, "alert_achievement_base1.png"));
    EXPECT_FALSE(claimButton(46)->isVisible());
}

TEST_F(TaskPopupsTest, CounterPastTheNextStageOffersTheNextClaimAfterTheHold) {
    // Stage 2 ends at 3 + 7 = 10, so 12 passes both goals. After the first claim 12 - 3 = 9 is
    // left, held at 7 of 7, which makes the row claimable again.
    game().setInt("InstantCookCount", 12);
    ScrollPositionGetNo = 65;
    openList();
    game().run(0.5);
    tapNode(claimButton(65));
    EXPECT_EQ(saved("TotalDiamond"), 52);
    game().run(0.3);
    tapNode(claimButton(65));  // within the 0.6 s hold: refused
    EXPECT_EQ(saved("TaskClaimCount65"), 1);
    // This brings the time since the first claim to 0.7 s, past the hold, and the row shows the
    // second stage.
    game().run(0.4);
    EXPECT_EQ(texts(65)[2], "7");
    EXPECT_EQ(texts(65)[3], "7");
    ASSERT_TRUE(claimButton(65)->isVisible());
    tapNode(claimButton(65));
    EXPECT_EQ(saved("TaskClaimCount65"), 2);
    // The two claims pay 2 and 4, and the refused tap between them pays nothing: 50, 52, 56.
    EXPECT_EQ(saved("TotalDiamond"), 56);
}

TEST_F(TaskPopupsTest, TheLevelMapShowsTheClaimedDiamonds) {
    game().setInt("Burger_NoOfPlate", 4);
    toLevelMap();
    ASSERT_TRUE(game().tapSprite("achievement_button.png"));
    game().run(0.7);
    ASSERT_EQ(AlertNo, 9);
    tapNode(claimButton(1));
    game().run(0.5);
    // The map is the popup's parent, and its diamond label must follow the claim while the popup
    // is still up.
    auto* map = dynamic_cast<LevelSelect*>(testsupport::FindInScene<AllAlert>()->getParent());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->DiamondLabel->getString(), "56");
    EXPECT_EQ(saved("TotalDiamond"), 56);
}

TEST_F(TaskPopupsTest, ClaimDuringTheCloseKeepsItsReward) {
    testsupport::BuyKitchenLevel("Burger_NoOfPlate", 4);
    openList();
    engine::Node* close = popupUp()->CloseButton;
    tapNode(close);
    // The close has begun but the popup is still there, so the claim button can be hit. The claim
    // and its reward must not depend on the popup living long enough to refresh the row.
    game().run(0.25);
    tapNode(claimButton(1));
    game().run(1.0);
    EXPECT_EQ(popupUp(), nullptr);
    EXPECT_EQ(saved("TaskClaimCount1"), 1);
    EXPECT_EQ(saved("TotalDiamond"), 56);
}

// The notice finds no finished, unannounced task to show, so it removes itself within a step and
// resets AlertNo instead of leaving an empty popup.
TEST_F(TaskPopupsTest, TaskDoneWithNothingPendingClosesAtOnce) {
    open(10);
    game().step();
    EXPECT_EQ(popupUp(), nullptr);
    EXPECT_EQ(AlertNo, 0);
    EXPECT_EQ(ScrollPositionGetNo, 0);
}

TEST_F(TaskPopupsTest, TwoPendingTasksAreAnnouncedLowestFirstThenTheListScrolls) {
    // A task is pending when isTaskDone is true and Alert_Open is false. Task 5 is written before
    // task 2 to show that the task number decides the order, not the order of writing.
    for (int task : {5, 2}) {
        game().setBool("isTaskDone" + std::to_string(task), true);
        game().setBool("Alert_Open" + std::to_string(task), false);
    }
    toLevelMap();
    for (int task : {2, 5}) {
        SCOPED_TRACE(task);
        AllAlert* notice = testsupport::FindInScene<AllAlert>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(AlertNo, 10);
        bool shows = false;
        bool says = false;
        // Picture and caption may sit on different nodes of the panel, so each is looked for on
        // its own over the whole walk.
        for (engine::Node* node : NodesOf(notice->Panel)) {
            shows = shows || node->getPictureName() == "alert_achievement" + std::to_string(task) + ".png";
            says = says || node->getDescriptionText() == FindTask(task).caption;
        }
        EXPECT_TRUE(shows);
        EXPECT_TRUE(says) << "the notice does not say what task " << task << " asks";
        EXPECT_FALSE(Settings().getBoolForKey("isTaskDone" + std::to_string(task)));
        // An entry still stored under this key must keep its Bool type; if the key has been
        // removed, the loop finds nothing and that passes too.
        for (const auto& e : Settings().entries()) {
            if (e.key == "isTaskDone" + std::to_string(task)) {
                EXPECT_EQ(e.type, engine::SavedSettings::Type::Bool);
            }
        }
        EXPECT_TRUE(Settings().getBoolForKey("Alert_Open" + std::to_string(task)));
        game().run(0.7);
        bool tapped = false;
        for (engine::Node* node : NodesOf(notice->Panel))
            if (node->getPictureName() == "alert_achievement_hint_button.png") {
                tapNode(node);
                tapped = true;
            }
        ASSERT_TRUE(tapped);
        // The tap needs this time to bring up what comes next: task 5's notice after task 2, and
        // the list itself after task 5.
        game().run(0.7);
    }
    ASSERT_NE(testsupport::FindInScene<AllAlert>(), nullptr);
    EXPECT_EQ(AlertNo, 9);
    game().run(1.2);
    // tasks 4 to 6 scroll to 4.315424 % of the range
    engine::ScrollView* view = list();
    ASSERT_NE(view, nullptr);
    const float top = view->minContainerOffset().y;
    const float bottom = view->maxContainerOffset().y;
    // The minimum offset is the top of the list and the maximum its bottom, so the percentage runs
    // from one to the other. With offsets of -1000 and 0, for example, the list would stand near
    // -956.8.
    EXPECT_NEAR(view->getContentOffset().y, top + (bottom - top) * 4.315424f / 100, 0.5f);
    // The request is used up by the scroll, so the next opening of the list does not jump.
    EXPECT_EQ(ScrollPositionGetNo, 0);
}

TEST_F(TaskPopupsTest, OpeningFromTheTaskButtonDoesNotScroll) {
    openList();
    // The same wait as in the scrolling test, so a scroll would have shown by now; the offset
    // still has to be the top.
    game().run(1.2);
    engine::ScrollView* view = list();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
}

}  // namespace
