// The small pages of the level map: no more job, unlock key and rate us.

#include <gtest/gtest.h>

#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"
#include "game/popups/pages/RateUsPage.h"
#include "tests/game/popups/LevelFlowTest.h"

namespace {

// Opens the pages of kinds 15, 19 and 21 and checks what they show and what a tap leaves behind in
// the globals and the host calls. Results meant for the level map are read from isFindNewJob and
// AlertNo, which outlive the popup, so the tests reset the flag before each opening.
class SmallPopupsTest : public LevelFlowTest {
protected:
    // The page popped in.
    AllAlert* shown(int kind) {
        AllAlert* popup = open(kind);
        game().run(0.7);
        return popup;
    }

    // Reads only the panel's direct children, in their order, so a comparison fails on swapped
    // texts too.
    static std::vector<std::string> labels(const AllAlert* popup) {
        std::vector<std::string> texts;
        for (engine::Node* child : popup->Panel->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
};

TEST_F(SmallPopupsTest, TheFindJobButtonHandsTheSearchToTheLevelMap) {
    struct Case {
        int kind;
        const char* button;
    };
    for (auto c : {Case{15, "alert_no_more_job_button.png"}, Case{19, "alert_unlock_key_button.png"}}) {
        SCOPED_TRACE(c.kind);
        isFindNewJob = false;
        shown(c.kind);
        ASSERT_TRUE(game().tapSprite(c.button));
        EXPECT_TRUE(isFindNewJob);
        EXPECT_EQ(popupUp(), nullptr);
        // The button leaves the page's kind in AlertNo, while the close button below sets it back
        // to 0.
        EXPECT_EQ(AlertNo, c.kind);

        // the close button sends the player nowhere
        isFindNewJob = false;
        shown(c.kind);
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        game().run(0.5);
        EXPECT_FALSE(isFindNewJob);
        EXPECT_EQ(AlertNo, 0);
    }
}

TEST_F(SmallPopupsTest, UnlockKeyShowsTheKeysOfTheFirstClosedGift) {
    struct Case {
        int giftsOpen, tapped;
        std::vector<std::string> keys;
    };
    // With three gifts open the fourth is next, so KeyValue4 gives 20; with two open it is
    // KeyValue3, 12. When all four are open the page still shows the fourth. A tapped gift wins
    // over the first closed one: tapping 3 with none open shows 12, not the 25 of KeyValue1.
    for (auto c : {Case{3, 0, {"20", "35"}}, Case{2, 0, {"12", "25"}}, Case{4, 0, {"20", "35"}},
                   Case{0, 3, {"12", "25"}}}) {
        SCOPED_TRACE(testing::Message() << c.giftsOpen << " " << c.tapped);
        for (int r = 1; r <= 4; ++r)
            game().setBool("isGiftOpen" + std::to_string(r), r <= c.giftsOpen);
        game().setInt("KeyValue1", 25);
        game().setInt("KeyValue3", 12);
        game().setInt("KeyValue4", 20);
        UnlockKeyGiftNo = c.tapped;
        AllAlert* popup = shown(19);
        EXPECT_EQ(labels(popup), c.keys);
    }
}

TEST_F(SmallPopupsTest, RateUsOpensTheStorePageEachTimeAndStays) {
    AllAlert* popup = shown(21);
    ASSERT_TRUE(game().tapSprite("alert_rate_us_button.png"));
    game().run(0.1);
    ASSERT_TRUE(game().tapSprite("alert_rate_us_button.png"));  // still bouncing
    game().run(0.2);
    ASSERT_TRUE(game().tapSprite("alert_rate_us_button.png"));
    // Three taps make two calls: the one 0.1 seconds after the first is swallowed, the one at 0.3
    // seconds counts.
    EXPECT_EQ(hostCalls("showMoreApps"), 2);
    EXPECT_NE(game().dump("calls").find(RateUsPage::kStoreLink), std::string::npos);
    EXPECT_EQ(popupUp(), popup);
}

}  // namespace
