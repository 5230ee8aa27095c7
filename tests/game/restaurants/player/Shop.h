#pragma once
// Buys kitchen levels on a restaurant's upgrade screen as a player does: from the level map to the
// screen (the level-start popup's upgrade button while that popup is up, else the restaurant's
// board on the map), a tap on an item's picture, on its card's buy button, again for the next level,
// and the back button to the map. Any restaurant's run can use it with its KitchenTable.

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Wallet.h"
#include "game/map/LevelSelect.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/upgrades/KitchenTable.h"
#include "game/upgrades/UpgradeScreen.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/Probe.h"

namespace player {

// One kitchen level a run wants: the item's saved key and the level it should have.
struct KitchenWant {
    const char* key;
    int level;
};

class Shop {
public:
    Shop(headless::HeadlessGame& game, const KitchenTable& table) : game_(game), table_(table) {}

    // The coins the steps still missing for `wants` cost, at the table's prices. Items still behind
    // their cloche count for nothing here and in Visit: they are bought once they open.
    int Cost(std::span<const KitchenWant> wants) const {
        int coins = 0;
        for (const KitchenWant& w : wants) {
            const KitchenItemRow* r = find(w.key);
            if (!r || locked(*r)) continue;
            for (int level = owned(*r); level < std::min(w.level, r->maxLevel); ++level)
                coins += r->prices[level - r->firstLevel];
        }
        return coins;
    }

    // The wants in order that the coins held pay for, each in full, up to the first they do not;
    // items still behind their cloche wait without stopping the list.
    std::vector<KitchenWant> Affordable(std::span<const KitchenWant> wants) const {
        std::vector<KitchenWant> out;
        std::map<std::string, int> have;
        int coins = Wallet::Coins();
        for (const KitchenWant& w : wants) {
            const KitchenItemRow* r = find(w.key);
            if (!r || locked(*r)) continue;
            int& level = have.try_emplace(w.key, owned(*r)).first->second;
            int cost = 0;
            for (int l = level; l < std::min(w.level, r->maxLevel); ++l)
                cost += r->prices[l - r->firstLevel];
            if (cost == 0) continue;
            if (cost > coins) break;
            coins -= cost;
            level = std::min(w.level, r->maxLevel);
            out.push_back(w);
        }
        return out;
    }

    // From the running level map: when the coins pay for at least the first missing step, goes to
    // the screen and buys, in order, every missing step they pay for, then goes back to the map.
    // Returns the levels bought (0: the map was not left).
    int Visit(std::span<const KitchenWant> wants) {
        if (!affordable(wants) || !enter()) return 0;
        int bought = 0;
        for (const KitchenWant& w : wants) {
            const KitchenItemRow* r = find(w.key);
            if (!r) continue;
            const int item = static_cast<int>(r - table_.items.data()) + 1;
            while (owned(*r) < std::min(w.level, r->maxLevel) && price(*r) <= Wallet::Coins()) {
                UpgradeScreen* screen = testsupport::RunningLayer<UpgradeScreen>();
                // a locked item stands off the board under its cloche
                if (!screen || !screen->CardEnabled[item] || screen->ItemPicture[item]->getTag() == 10) break;
                const int before = owned(*r);
                testsupport::TapNode(game_, screen->ItemPicture[item]);
                game_.run(0.9);  // the card pops in and takes taps
                testsupport::TapNode(game_, screen->BuyButton[item]);
                game_.run(0.6);  // the card closes and the screen takes taps again
                if (owned(*r) == before) {
                    // the screen refused (its greyed button): the card closes, not a loop
                    testsupport::TapNode(game_, screen->CardCloseButton[item]);
                    game_.run(1.0);
                    break;
                }
                ++bought;
            }
        }
        if (UpgradeScreen* screen = testsupport::RunningLayer<UpgradeScreen>()) {
            testsupport::TapNode(game_, screen->BackButton);
            game_.run(1.0);  // the button's bounce and the fade to the map
        }
        return bought;
    }

private:
    const KitchenItemRow* find(const char* key) const {
        for (const KitchenItemRow& r : table_.items)
            if (std::string(r.key) == key) return &r;
        return nullptr;
    }
    // Behind its cloche until "WhichLevel" passes its group's threshold.
    bool locked(const KitchenItemRow& r) const {
        const int item = static_cast<int>(&r - table_.items.data()) + 1;
        for (const UnlockGroup& g : table_.groups)
            for (int k = 0; k < 3 && g.items[k] != 0; ++k)
                if (g.items[k] == item) return SavedProgress("WhichLevel") <= g.threshold;
        return false;
    }
    // A stored level below the item's first counts as the first, as its card shows it.
    static int owned(const KitchenItemRow& r) {
        return std::clamp(SavedKitchenLevel(r.key), r.firstLevel, r.maxLevel);
    }
    static int price(const KitchenItemRow& r) { return r.prices[owned(r) - r.firstLevel]; }

    bool affordable(std::span<const KitchenWant> wants) const {
        for (const KitchenWant& w : wants)
            if (const KitchenItemRow* r = find(w.key); r && !locked(*r))
                if (owned(*r) < std::min(w.level, r->maxLevel) && price(*r) <= Wallet::Coins()) return true;
        return false;
    }

    // The map's way to the screen; true once the screen takes taps.
    bool enter() {
        LevelSelect* map = testsupport::RunningLayer<LevelSelect>();
        if (!map) return false;
        if (IsPopupOpen(map)) {
            if (AlertNo != static_cast<int>(AlertKind::LevelStart) ||
                !game_.tapSprite("alert_start_button1.png"))
                return false;
        } else {
            testsupport::TapNode(game_, map->RestaurantBoard[table_.restaurant]);
        }
        game_.run(1.5);  // the fade, the screen's 0.5 s before it takes taps and a cloche's lifting
        return testsupport::RunningLayer<UpgradeScreen>() != nullptr;
    }

    headless::HeadlessGame& game_;
    const KitchenTable& table_;
};

// A step of a run's kitchen: wanted from level `from` of its restaurant on.
struct KitchenStep {
    int from;
    KitchenWant want;
};

// How a run pays for its kitchen: the steps due are bought whatever the coins held (the shortfall
// topped up), or the steps are bought in order as far as the coins held pay (nothing topped up).
enum class Paying { TopUp, AsEarned };

// A run's kitchen bought as it goes: on each level-start popup the steps due by then are bought on
// the screen. Topping up, the coins the due steps cost beyond those held are added to the coins,
// never to the kitchen, and counted with the level where it happened.
class KitchenPlan {
public:
    KitchenPlan(headless::HeadlessGame& game, const KitchenTable& table, std::span<const KitchenStep> steps,
                Paying paying = Paying::TopUp)
        : game_(game), shop_(game, table), steps_(steps), paying_(paying) {}

    void Shop(int level) {
        std::vector<KitchenWant> due = Due(level);
        if (paying_ == Paying::AsEarned) {
            due = shop_.Affordable(due);
        } else if (const int shortfall = shop_.Cost(due) - Wallet::Coins(); shortfall > 0) {
            toppedUp += shortfall;
            toppedUpAt.push_back({level, shortfall});
            game_.setInt("TotalCoin", Wallet::Coins() + shortfall);
            Wallet::Reload();
        }
        bought += shop_.Visit(due);
    }

    // "N kitchen levels bought, M coins topped up"
    std::string Summary() const {
        return std::to_string(bought) + " kitchen levels bought, " + std::to_string(toppedUp) +
               " coins topped up";
    }

    // The keys of the steps due by `level` that the saved kitchen still lacks.
    std::vector<std::string> Missing(int level) const {
        std::vector<std::string> missing;
        for (const KitchenWant& w : Due(level))
            if (SavedKitchenLevel(w.key) < w.level) missing.push_back(w.key);
        return missing;
    }

    int bought = 0, toppedUp = 0;
    struct TopUp {
        int level, coins;
    };
    std::vector<TopUp> toppedUpAt;

private:
    std::vector<KitchenWant> Due(int level) const {
        std::vector<KitchenWant> due;
        for (const KitchenStep& s : steps_)
            if (level >= s.from) due.push_back(s.want);
        return due;
    }

    headless::HeadlessGame& game_;
    player::Shop shop_;
    std::span<const KitchenStep> steps_;
    Paying paying_;
};

}  // namespace player
