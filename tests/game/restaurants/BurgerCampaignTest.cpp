// All 75 Burger stages played in order from a fresh store through the level map and its popups.

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SavedValues.h"
#include "game/app/Wallet.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/burger/Burger.h"
#include "game/upgrades/BurgerKitchen.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/CampaignRun.h"
#include "tests/game/restaurants/player/Shop.h"
#include "tests/support/Sanitizer.h"

namespace {

class BurgerCampaignTest : public player::CampaignTest {};

TEST_F(BurgerCampaignTest, EveryStageIsWon) {
    testsupport::TakeTodaysBonus(game());
    player::ShowMap(game());
    const player::RunClock clock(game());
    player::Campaign<Burger> campaign(
        game(), 1, [this](bool dustbin) { return std::make_unique<player::BurgerPlayer>(game(), dustbin); });
    // The kitchen the quick player buys on the way (player::kBurgerPlan), on the Burger upgrade
    // screen with the coins it earned. It shops whenever the level-start popup is up and the coins
    // pay for the next wanted step.
    player::KitchenPlan plan = player::RunPlan(game(), 1);
    // Under the sanitizers the first levels only: the whole run is the release build's.
    const int stages = testsupport::kUnderSanitizer ? 12 : 75;
    campaign.Play(stages, stages * 400.0, [&] {
        // The first stages earn too little for the kitchen that levels 4 and 8 need (the quick
        // player holds about 2,000 of the 5,000 coins at level 4 and 7,300 of the 16,500 at level 8;
        // the whole kitchen of level 20 it pays for itself): what the due steps cost beyond the
        // coins held is added to its coins, never to the kitchen, and the run prints the total.
        plan.Shop(LevelNumber);
    });
    const int won = player::Won(campaign.outcomes);
    player::PrintRun("Burger", won, campaign.outcomes.size(), clock, "; " + plan.Summary());
    EXPECT_EQ(won, stages);
    // everything due by the last level played was bought on the screen
    ASSERT_FALSE(campaign.outcomes.empty());
    EXPECT_EQ(plan.Missing(campaign.outcomes.back().level), std::vector<std::string>{});
}

// The shop's other way in, the restaurant's board on a map without a popup: it buys what the coins
// pay for, in order, and comes back to the map; with too few coins for any step it stays on the map.
TEST_F(BurgerCampaignTest, TheShopBuysFromTheMapsBoard) {
    testsupport::TakeTodaysBonus(game());
    game().setInt("TotalCoin", 4000);
    Wallet::Reload();
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game().run(1);
    ASSERT_NE(testsupport::RunningLayer<LevelSelect>(), nullptr);
    player::Shop shop(game(), kBurgerKitchen);
    const player::KitchenWant wants[] = {{"Burger_NoOfPlate", 3}, {"Burger_NoOfFrayer", 4}};
    EXPECT_EQ(shop.Cost(wants), 2000 + 1500 + 3000);
    EXPECT_EQ(shop.Visit(wants), 2);  // the plate and the first pan; the second pan is short
    EXPECT_EQ(SavedKitchenLevel("Burger_NoOfPlate"), 3);
    EXPECT_EQ(SavedKitchenLevel("Burger_NoOfFrayer"), 3);
    EXPECT_EQ(Wallet::Coins(), 500);
    EXPECT_NE(testsupport::RunningLayer<LevelSelect>(), nullptr);
    EXPECT_EQ(shop.Visit(wants), 0);
    EXPECT_NE(testsupport::RunningLayer<LevelSelect>(), nullptr);
}

}  // namespace
