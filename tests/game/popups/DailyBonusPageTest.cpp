// The daily bonus over the map: a week of claims, the missed days and their video, the new week,
// and the days counted between whole dates.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "hosts/headless/HeadlessGame.h"
#include "hosts/headless/ScriptRunner.h"
#include "tests/game/popups/MetaPopupTest.h"
#include "tests/support/TempDir.h"

namespace metapopups {
namespace {

class DailyBonus : public MetaPopupTest {
protected:
    AllAlert* openOn(int day) {
        mapAt(At(day, 12, 0));
        return open(18);
    }

    // A claim stored for that date (month 1..12) with the day after it next.
    void claimedOn(int year, int month, int day, int next) {
        game().setInt("BonusStoreDate", day);
        game().setInt("BonusStoreMonth", month - 1);
        game().setInt("BonusStoreYear", year - 1900);
        game().setInt("NextClaimNo", next);
        for (int d = 1; d < next; ++d)
            game().setInt(dayKey(d), 1);
    }

    static std::string dayKey(int day) {
        char key[32];
        std::snprintf(key, sizeof key, "DayClaimNo%d", day);
        return key;
    }

    // The one day card in view, 0 when none is.
    int dayInView() {
        int shown = 0;
        for (int day = 1; day <= 7; ++day)
            if (alert()->BonusDayCards[day]->isVisible()) shown = shown ? -1 : day;
        return shown;
    }

    // What the card of a day says it gives: its reward's picture and amount.
    std::string cardSays(int day) {
        std::string picture, amount;
        for (engine::Node* child : alert()->BonusDayCards[day]->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) amount = label->getString();
            if (child->isVisible() && !child->getPictureName().empty()) picture = child->getPictureName();
        }
        return picture + " " + amount;
    }

    // A shown picture on the panel.
    bool shows(const std::string& file) {
        for (engine::Node* child : alert()->Panel->getChildren())
            if (child->isVisible() && child->getPictureName() == file) return true;
        return false;
    }

    void tapAndSettle(engine::Node* node) {
        tapNode(node);
        game().run(0.3);
    }
};

TEST_F(DailyBonus, AWeekOfClaimsDayByDay) {
    struct Case {
        int day;
        const char* reward;
        const char* amount;   // on the day's card
        int coins, diamonds;  // in the wallet after the claim
    };
    const Case cases[] = {
        {1, "alert_daily_bonus_coin.png", "200", 200, 50},
        {2, "alert_daily_bonus_diamond.png", "2", 200, 52},
        {3, "alert_daily_bonus_coin.png", "400", 600, 52},
        {4, "alert_daily_bonus_diamond.png", "4", 600, 56},
        {5, "alert_daily_bonus_coin.png", "600", 1200, 56},
        {6, "alert_daily_bonus_diamond.png", "5", 1200, 61},
        {7, "alert_daily_bonus_coin.png", "1000", 2200, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        openOn(c.day);
        EXPECT_EQ(dayInView(), c.day);
        EXPECT_TRUE(shows(c.reward));
        EXPECT_EQ(cardSays(c.day), std::string(c.reward) + " " + c.amount);
        ASSERT_TRUE(alert()->BonusClaimButton->isVisible());
        tapAndSettle(alert()->BonusClaimButton);
        pollAgain();
        EXPECT_EQ(savedInt("TotalCoin"), c.coins);
        EXPECT_EQ(savedInt("TotalDiamond"), c.diamonds);
        EXPECT_EQ(savedInt(dayKey(c.day)), 1);
        EXPECT_FALSE(alert()->BonusClaimButton->isVisible());
        EXPECT_TRUE(shows("alert_daily_bonus_stamp.png"));
        EXPECT_EQ(dayInView(), c.day == 7 ? 1 : c.day + 1);
        EXPECT_EQ(savedInt("NextClaimNo"), c.day == 7 ? 1 : c.day + 1);
    }
    EXPECT_TRUE(savedBool("isBonusReset"));
    EXPECT_EQ(savedInt("BonusStoreDate"), 7);
    EXPECT_EQ(savedInt("BonusStoreMonth"), 0);
    EXPECT_EQ(savedInt("BonusStoreYear"), 126);

    // the same day again: the week is done, no claim, no ticks
    openOn(7);
    EXPECT_EQ(dayInView(), 1);
    EXPECT_FALSE(alert()->BonusClaimButton->isVisible());
    EXPECT_FALSE(shows("right_sign.png"));
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(savedInt(dayKey(day)), 0);

    // the next day starts a new week at day 1
    openOn(8);
    EXPECT_EQ(dayInView(), 1);
    tapAndSettle(alert()->BonusClaimButton);
    pollAgain();
    EXPECT_EQ(savedInt("TotalCoin"), 2400);
}

TEST_F(DailyBonus, ClaimedTodayShowsTheNextDayAndTakesNoClaim) {
    openOn(1);
    tapAndSettle(alert()->BonusClaimButton);
    pollAgain();
    openOn(1);
    EXPECT_EQ(dayInView(), 2);
    EXPECT_TRUE(shows("alert_daily_bonus_diamond.png"));
    EXPECT_FALSE(alert()->BonusClaimButton->isVisible());
    tapAndSettle(alert()->BonusClaimButton);  // the OK button stands there: the page leaves
    game().run(1.0);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(savedInt("TotalCoin"), 200);
}

TEST_F(DailyBonus, MissedDayIsClaimedAfterItsVideo) {
    openOn(1);
    tapAndSettle(alert()->BonusClaimButton);
    openOn(3);
    // lives short since the map's clock caught up on entry
    game().setInt("TotalLife", 3);
    TotalLife = 3;
    EXPECT_EQ(dayInView(), 3);
    ASSERT_TRUE(alert()->BonusDayNotes[1]->isVisible());  // day 2 was let pass

    tapAndSettle(alert()->BonusDayNotes[1]);
    EXPECT_EQ(dayInView(), 2);
    EXPECT_TRUE(alert()->BonusVideoButton->isVisible());
    EXPECT_FALSE(alert()->BonusClaimButton->isVisible());
    // the home cell brings the claim of today back
    tapAndSettle(alert()->BonusDayNotes[2]);
    EXPECT_EQ(dayInView(), 3);
    EXPECT_TRUE(alert()->BonusClaimButton->isVisible());
    EXPECT_FALSE(alert()->BonusVideoButton->isVisible());

    tapAndSettle(alert()->BonusDayNotes[1]);
    tapAndSettle(alert()->BonusVideoButton);
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_TRUE(isVideoForBonus);
    EXPECT_FALSE(isVideoForLife);
    game().host("myCppFunction");
    pollAgain();
    EXPECT_FALSE(savedBool("V4VC_VideoAdd"));
    EXPECT_TRUE(alert()->BonusClaimButton->isVisible());
    EXPECT_EQ(savedInt("TotalLife"), 3);  // the video was not a life

    tapAndSettle(alert()->BonusClaimButton);
    pollAgain();
    EXPECT_EQ(savedInt("TotalDiamond"), 52);
    EXPECT_EQ(savedInt(dayKey(2)), 1);
}

TEST_F(DailyBonus, VideoFinishingAfterThePageIsGoneIsNoLife) {
    openOn(1);
    tapAndSettle(alert()->BonusClaimButton);
    openOn(3);
    game().setInt("TotalLife", 3);
    TotalLife = 3;
    tapAndSettle(alert()->BonusDayNotes[1]);
    tapAndSettle(alert()->BonusVideoButton);
    ASSERT_TRUE(isVideoForBonus);

    mapAt(At(3, 12, 5));  // the map again, the page gone with the old one
    EXPECT_FALSE(isVideoForBonus);
    game().host("myCppFunction");
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 3);
}

TEST_F(DailyBonus, DaysCountBetweenWholeDates) {
    struct Case {
        int year, month, day;  // the stored claim
        int today;             // day number from 2026-01-01
        int days, inView;
        bool claimable;
    };
    const Case cases[] = {
        {2026, 1, 5, 64, 59, 7, true},   // 5 January, opened 5 March: not claimed today
        {2025, 12, 30, 2, 3, 4, true},   // over the turn of the year
        {2026, 1, 30, 33, 3, 4, true},   // 2 February after a 31-day month
        {2028, 2, 28, 791, 2, 3, true},  // 1 March of a leap year
        {2026, 1, 5, 5, 0, 2, false},    // the same day: claimed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        mapAt(At(c.today, 12, 0));
        claimedOn(c.year, c.month, c.day, 2);
        open(18);
        char line[32];
        std::snprintf(line, sizeof line, "day is %d", c.days);
        EXPECT_TRUE(logHas(line));
        EXPECT_EQ(dayInView(), c.inView);
        EXPECT_EQ(alert()->BonusClaimButton->isVisible(), c.claimable);
        // the days let pass between the last claim and the day in view carry notes
        for (int note = 1; note <= 6; ++note)
            EXPECT_EQ(alert()->BonusDayNotes[note]->isVisible(), note + 1 < c.inView && c.claimable) << note;
    }
}

TEST_F(DailyBonus, NextDayOutsideTheWeekStaysInIt) {
    struct Case {
        int next, today, inView;
    };
    const Case cases[] = {
        {12, 3, 7},  // a day later: the last day of the week
        {0, 3, 1},
        {-4, 2, 1},  // claimed today: the card after it
        {9, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        mapAt(At(c.today, 12, 0));
        game().setInt("BonusStoreDate", 2);
        game().setInt("BonusStoreMonth", 0);
        game().setInt("BonusStoreYear", 126);
        game().setInt("NextClaimNo", c.next);
        open(18);
        EXPECT_EQ(dayInView(), c.inView);
        pollAgain();
    }
}

}  // namespace
namespace {

// The popup of the running scene, wherever it hangs.
AllAlert* findAlert(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* alert = dynamic_cast<AllAlert*>(node)) return alert;
    for (engine::Node* child : node->getChildren())
        if (AllAlert* found = findAlert(child)) return found;
    return nullptr;
}

}  // namespace

// Found by the random-input net: with no day missed, the card two to the right of the claimed day
// showed the missed-day notes from before the first one (UBSan abort; in release the day 7 card).
TEST(DailyBonusMissedNotes, AFreshClaimThenTheCardTwoToTheRightShowsNoStrayCard) {
    testsupport::TempDir data;
    headless::Options options;
    options.dataDir = data.path();
    options.now = 1767225600;
    options.online = false;
    headless::HeadlessGame game(options);
    game.launch();
    // the net's script, with its tap aimed at the note over the day 3 card of this layout
    std::istringstream script(
        "run 8.5\ntap-sprite play.png\nrun 2.5\ntap-sprite alert_daily_bonus_button1.png\nrun 1\n");
    std::ostringstream out;
    ASSERT_EQ(headless::runScript(game, script, out).exitCode, 0);
    AllAlert* alert = findAlert(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->BonusOpenDay, 2) << "day 1 claimed, day 2 next";
    engine::Sprite* note = alert->BonusDayNotes[2];
    const engine::Size size = note->getContentSize();
    const engine::Vec2 centre = note->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    game.tap(centre.x, centre.y);
    game.run(1);
    int shown = 0;
    for (int day = 1; day <= 7; ++day)
        if (alert->BonusDayCards[day] && alert->BonusDayCards[day]->isVisible()) ++shown;
    EXPECT_FALSE(alert->BonusDayCards[7]->isVisible());
    EXPECT_LE(shown, 1);
}

}  // namespace metapopups
