// The booster shop and the way to the mystery box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "tests/game/popups/PopupTest.h"
#include "tests/support/Probe.h"

namespace {

using testsupport::NodesOf;

// Drives two popups by touch: the booster shop, opened as alert 22, and the mystery box page,
// opened as alert 17. The helpers find nodes by panel position or picture name and tap them at
// their centre. Results are then read back from the saved settings, the game's globals and the
// pictures on show. Loops that open a popup for each row remove it before the next one. Pack
// numbers start at 1, so slot 0 of this table is only a filler.
constexpr engine::Vec2 kPackButtons[7] = {{},        {109, 348}, {360, 348}, {612, 348},
                                          {109, 47}, {360, 47},  {612, 47}};

class BoosterPopupsTest : public PopupTest {
protected:
    // The panel's child standing at a panel point.
    static engine::Node* onPanel(engine::Vec2 at) {
        // Positions are compared exactly and the first match wins, so a point must be written just
        // as the layout has it. The popup must be up, since the search result is used without a
        // check.
        for (engine::Node* child : testsupport::FindInScene<AllAlert>()->Panel->getChildren())
            if (child->getPosition() == at) return child;
        return nullptr;
    }

    // Gives the strings of the panel's direct label children, in child order; labels nested deeper
    // are left out.
    static std::vector<std::string> panelTexts() {
        std::vector<std::string> out;
        for (engine::Node* child : testsupport::FindInScene<AllAlert>()->Panel->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child)) out.push_back(l->getString());
        return out;
    }

    // Visible nodes of the popup that show a picture.
    static int showing(const std::string& picture) {
        int count = 0;
        // A node squeezed to zero width counts as hidden even when its visible flag is set.
        for (engine::Node* node : NodesOf(testsupport::FindInScene<AllAlert>()))
            if (node->getPictureName() == picture && node->isVisible() && node->getScaleX() != 0) ++count;
        return count;
    }

    // The tap goes to a screen point, not to the node, so whatever lies on top can take it. The
    // notice test depends on that.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        game().tap(at.x, at.y);
    }

    int saved(const std::string& key) { return Settings().getIntegerForKey(key); }

    // The 0.7 s let the popup settle before the first tap.
    void openShop() {
        open(22);
        game().run(0.7);
    }
};

TEST_F(BoosterPopupsTest, PacksBuyTheirContentsWhenTheBalanceCoversThem) {
    struct Case {
        int diamonds;
        int pack;
        int owned[3];
        int diamondsAfter;
        int ownedAfter[3];
    };
    // The pairs around 300 fix the price limit: an exact balance buys, one diamond less changes
    // nothing. Pack 4 takes 150 from 299, leaves 149 and gives one of each booster. Pack 6 adds
    // three to each count, so {0, 2, 5} becomes {3, 5, 8}.
    const Case cases[] = {
        {300, 5, {0, 0, 0}, 0, {2, 2, 2}},   {299, 5, {0, 0, 0}, 299, {0, 0, 0}},
        {299, 4, {0, 0, 0}, 149, {1, 1, 1}}, {150, 1, {0, 0, 0}, 0, {3, 0, 0}},
        {150, 3, {1, 1, 1}, 0, {1, 1, 4}},   {450, 6, {0, 2, 5}, 0, {3, 5, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        SCOPED_TRACE(c.diamonds);
        game().setInt("TotalDiamond", c.diamonds);
        // If this value were used, the row with 299 diamonds would get pack 5.
        TotalDiamond = 9999;  // a stale mirror must not pay
        for (int k = 0; k < 3; ++k)
            game().setInt("BoosterNo" + std::to_string(k + 1), c.owned[k]);
        // A row that bought leaves the flag true, and the refused row after it expects false.
        isBoosterPurchase = false;
        openShop();
        tapNode(onPanel(kPackButtons[c.pack]));
        EXPECT_EQ(saved("TotalDiamond"), c.diamondsAfter);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(saved("BoosterNo" + std::to_string(k + 1)), c.ownedAfter[k]);
        // Each pack bought here costs diamonds, so a changed balance is enough to tell a purchase.
        const bool bought = c.diamondsAfter != c.diamonds;
        EXPECT_EQ(isBoosterPurchase, bought);
        EXPECT_EQ(showing("alert_booster_added.png"), bought ? 1 : 0);
        if (bought) {
            // A purchase also brings the stale global back in line with the saved balance.
            EXPECT_EQ(TotalDiamond, c.diamondsAfter);
            EXPECT_EQ(showing("alert_booster_added_" + std::to_string(c.pack) + ".png"), 1);
            const std::vector<std::string> owned = {std::to_string(c.ownedAfter[0]),
                                                    std::to_string(c.ownedAfter[1]),
                                                    std::to_string(c.ownedAfter[2])};
            // Comparing the whole list also shows that the panel has no labels besides the three
            // counts.
            EXPECT_EQ(panelTexts(), owned);
        }
        // Otherwise the next search could find this row's popup instead of the new one.
        testsupport::FindInScene<AllAlert>()->removeFromParent();
    }
}

TEST_F(BoosterPopupsTest, NoticeHoldsThePacksUntilItsButton) {
    game().setInt("TotalDiamond", 600);
    isAddPurchaseAlert = true;
    openShop();
    EXPECT_FALSE(isAddPurchaseAlert);
    tapNode(onPanel(kPackButtons[1]));
    EXPECT_EQ(saved("TotalDiamond"), 450);
    game().run(0.3);
    tapNode(onPanel(kPackButtons[2]));  // under the notice: nothing
    // The 450 left would pay for pack 2 at 150, so the unchanged balance shows that the notice
    // stopped the tap, not a lack of diamonds.
    EXPECT_EQ(saved("TotalDiamond"), 450);
    EXPECT_EQ(saved("BoosterNo2"), 0);

    engine::Node* ok = nullptr;
    // Searches the whole popup, as the button need not be a direct child of the panel.
    for (engine::Node* node : NodesOf(testsupport::FindInScene<AllAlert>()))
        if (node->getPictureName() == "alert_life1_button.png") ok = node;
    ASSERT_NE(ok, nullptr);
    tapNode(ok);
    EXPECT_EQ(showing("alert_booster_added.png"), 0);
    game().run(0.3);
    tapNode(onPanel(kPackButtons[2]));
    // The same tap that did nothing before now buys: 450 - 150 = 300.
    EXPECT_EQ(saved("TotalDiamond"), 300);
    EXPECT_EQ(saved("BoosterNo2"), 3);
}

TEST_F(BoosterPopupsTest, TheCloseButtonClosesTheShopAlsoUnderTheNotice) {
    game().setInt("TotalDiamond", 150);
    openShop();
    tapNode(onPanel(kPackButtons[1]));
    ASSERT_EQ(showing("alert_booster_added.png"), 1);
    tapNode(testsupport::FindInScene<AllAlert>()->CloseButton);
    game().run(0.5);
    EXPECT_EQ(testsupport::FindInScene<AllAlert>(), nullptr);
    EXPECT_EQ(AlertNo, 0);
    // a purchase is kept
    EXPECT_EQ(saved("BoosterNo1"), 3);
    EXPECT_EQ(saved("TotalDiamond"), 0);
}

TEST_F(BoosterPopupsTest, StepsLightByStagesWonSinceTheLastBox) {
    struct Case {
        int won;
        int lit;
        engine::Vec2 pointer;
    };
    // Going from 4 back to 2 shows that the lit steps follow the saved number at each opening and
    // do not just grow.
    for (const Case c : {Case{0, 0, {406, 223}}, Case{4, 4, {324, 406}}, Case{2, 2, {518, 312}}}) {
        SCOPED_TRACE(c.won);
        game().setInt("MistyLevelNo", c.won);
        open(17);
        EXPECT_EQ(showing("selection_button_1.png"), c.lit);
        // There are five steps in all, so with 2 won, 2 are lit and 3 are not.
        EXPECT_EQ(showing("selection_button_2.png"), 5 - c.lit);
        int numbers = 0;
        for (engine::Node* node : NodesOf(testsupport::FindInScene<AllAlert>()))
            if (dynamic_cast<engine::Label*>(node) && node->isVisible()) ++numbers;
        // Only lit steps show a number, so the visible labels of the whole popup match the lit
        // count.
        EXPECT_EQ(numbers, c.lit);
        EXPECT_NE(onPanel(c.pointer), nullptr);
        EXPECT_EQ(onPanel(c.pointer)->getPictureName(), "alert_booster_reward_indication.png");
        testsupport::FindInScene<AllAlert>()->removeFromParent();
    }
}

TEST_F(BoosterPopupsTest, FindJobLeavesForTheNextUnfinishedLevel) {
    open(17);
    game().run(0.7);
    engine::Node* findJob = nullptr;
    // Another child may use the same picture at x 339; the position tells the two apart.
    for (engine::Node* child : testsupport::FindInScene<AllAlert>()->Panel->getChildren())
        if (child->getPictureName() == "alert_booster_reward_button.png" && child->getPosition().x != 339)
            findJob = child;
    ASSERT_NE(findJob, nullptr);
    tapNode(findJob);
    EXPECT_TRUE(isFindNewJob);
    EXPECT_EQ(testsupport::FindInScene<AllAlert>(), nullptr);
    // Leaving by this button removes the popup at once but keeps its number, while the close
    // button sets AlertNo to 0.
    EXPECT_EQ(AlertNo, 17);
}

TEST_F(BoosterPopupsTest, TheCloseButtonSendsThePlayerNowhere) {
    open(17);
    game().run(0.7);
    tapNode(testsupport::FindInScene<AllAlert>()->CloseButton);
    game().run(0.5);
    EXPECT_EQ(testsupport::FindInScene<AllAlert>(), nullptr);
    EXPECT_EQ(AlertNo, 0);
    EXPECT_FALSE(isFindNewJob);
}

}  // namespace
