/*
 * Sets up a hotdog stand stage from the player's kitchen upgrades and the stage's row in the order
 * table. ReadKitchen loads the upgrade levels and coin values and builds the icon name of each
 * item code. SetCustomerOrder then turns the row into customer counts, order records and a flat
 * queue of icons, so it needs ReadKitchen to have run before it. It also chooses the header's
 * counter, which SetHeader passes on, so the header comes last. PauseStations halts or resumes the
 * cooking stations.
 */
#include "game/restaurants/hotdog/Hotdog.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/restaurants/common/CustomerLine.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/hotdog/HotdogOrderTable.h"
#include "game/upgrades/HotdogKitchen.h"
#include "game/upgrades/Kitchen.h"

namespace {

// The stand's boards name their dishes from the orders, not from the pictures.
// Order icon places on the board by the customer's dish count.
constexpr engine::Vec2 kIconAt[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 145}, {61, 95}, {61, 36}}};
// Icon places are indexed by dish count and then by dish, both from 1, so the empty entries at 0
// are only padding. With two dishes the first sits at height 111 and the second at 50.
const CustomerLayout kCustomers = CounterLayout(kIconAt, nullptr);

// The second of two condition icons stands a little further right than on the other headers.
constexpr float kSecondConditionIconX = 560;

}  // namespace

engine::Scene* Hotdog::createScene() {
    return SceneWithScreen<Hotdog>();
}

Hotdog* Hotdog::create() {
    return engine::createAutoreleased<Hotdog>();
}

Hotdog::Hotdog() {
    ClockStopsUnderFailNote = true;
}

// Looks up the same level and stage pair that SetCustomerOrder applies, so a stage accepted here
// has a row there.
bool Hotdog::OrderTableHasStage() const {
    return HotdogOrderTable::find(LevelNumber, SubLevelNumber).has_value();
}

const KitchenTable& Hotdog::KitchenOf() const {
    return kHotdogKitchen;
}

const CustomerLayout& Hotdog::CustomerLayoutOf() const {
    return kCustomers;
}

// An upgrade's level and its coin value come from the same key: "Hotdog_TikkiValue" gives both the
// sausage level and SausageCoin.
void Hotdog::ReadKitchen() {
    const KitchenTable& k = kHotdogKitchen;
    NoOfPlate = Kitchen::Level(k, "Hotdog_NoOfPlate");
    NoOfFrayer = Kitchen::Level(k, "Hotdog_NoOfFrayer");
    JuiceMachineValue = Kitchen::Level(k, "Hotdog_JuiceMachineValue");
    NoOfGlassUpgade = Kitchen::Level(k, "Hotdog_NoOfGlassUpgade");
    DecorationValue[1] = Kitchen::Level(k, "Hotdog_MayonnaiseValue");
    DecorationValue[2] = Kitchen::Level(k, "Hotdog_LettuceValue");
    NoOfDecoration = Kitchen::Level(k, "Hotdog_NoOfDecoration");
    TikkiValue = Kitchen::Level(k, "Hotdog_TikkiValue");
    HotdogNo = Kitchen::Level(k, "Hotdog_HotdogNo");
    FriesBoxNo = Kitchen::Level(k, "Hotdog_FriesBoxNo");
    FriesBoxValue = Kitchen::Level(k, "Hotdog_FriesBoxValue");
    BunCoin = Kitchen::ItemCoinValue(k, "Hotdog_HotdogNo");
    SausageCoin = Kitchen::ItemCoinValue(k, "Hotdog_TikkiValue");
    MayonnaiseCoin = Kitchen::ItemCoinValue(k, "Hotdog_MayonnaiseValue");
    LeafCoin = Kitchen::ItemCoinValue(k, "Hotdog_LettuceValue");
    JuiceCoin = Kitchen::ItemCoinValue(k, "Hotdog_NoOfGlassUpgade");
    FriesCoin = Kitchen::ItemCoinValue(k, "Hotdog_FriesBoxValue");
    // Must stay last, because the icon names are built from the levels read above.
    FillItemCodeNames();
}

void Hotdog::FillItemCodeNames() {
    const int bun = HotdogNo, sausage = TikkiValue, sauce = DecorationValue[1], leaf = DecorationValue[2];
    // Code 1 alone has an underscore before the sausage number; the others write it directly. Bun
    // 2, sausage 1 and sauce 3 make code 3 "icon_hotdog2_sausage1_sauce3.png".
    ItemCodeNames[1] = Format("icon_hotdog%d_sausage_%d.png", bun, sausage);
    ItemCodeNames[2] = Format("icon_tea_cup%d.png", NoOfGlassUpgade);
    ItemCodeNames[3] = Format("icon_hotdog%d_sausage%d_sauce%d.png", bun, sausage, sauce);
    ItemCodeNames[4] = Format("icon_hotdog%d_sausage%d_leaf%d.png", bun, sausage, leaf);
    ItemCodeNames[5] = Format("icon_hotdog%d_sausage%d_sauce%d_leaf%d.png", bun, sausage, sauce, leaf);
    ItemCodeNames[6] = Format("icon_fries%d.png", FriesBoxValue);
}

void Hotdog::SetCustomerOrder() {
    // Clamping keeps the lookup inside the target table; a number beyond its end reads the last
    // entry.
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<HotdogStageRow> row = HotdogOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;  // the frame refuses the stage first
    HotdogStageOrders orders = HotdogOrderTable::Apply(*row, isTimer);
    CustomerCount[LevelNumber] = orders.customers;
    // The header counts seconds on a timed stage and customers on the others.
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    OrderQueue.clear();
    OrderKeys.clear();
    // Records count from 0 and customers from 1, so the second condition keeps the customer number
    // below kMaxCustomers.
    for (size_t m = 0; m < orders.records.size() && m + 1 < kMaxCustomers; ++m) {
        const int customer = static_cast<int>(m) + 1;
        DishCount[SubLevelNumber][customer] = orders.dishCounts[m];
        const std::string& record = orders.records[m];
        // A record is a string with one digit per item code, stored from slot 1 on, five at most.
        // The record "36" with two dishes fills slots 1 and 2 with 3 and 6, then queues the icons
        // and names of those codes.
        for (size_t j = 0; j < record.size() && j < 5; ++j)
            OrderRecords[customer][j + 1] = record[j] - '0';
        for (int j = 1; j <= orders.dishCounts[m]; ++j) {
            const int code = OrderRecords[customer][j];
            // Icon and dish name are pushed in pairs, so one index fits both lists. They run on
            // across customers without a break; DishCount tells where each customer's part ends.
            OrderQueue.push_back(ItemCodeNames[code]);
            OrderKeys.push_back(HotdogOrderTable::DishKey(code));
        }
    }
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Hotdog: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

void Hotdog::SetHeader() {
    // Set before the header call below, so that the place is already changed when the header is
    // built.
    Header.TwoConditionPlaces[1] = {kSecondConditionIconX, 36};
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}

void Hotdog::PauseStations(bool pause) {
    std::vector<engine::ProgressBar*> bars{JuiceProgressBar, FriesProgressBar};
    for (engine::ProgressBar* bar : bars) {
        // Either bar may be null, as may the juice machine below; those are skipped and the rest
        // still pause.
        if (!bar) continue;
        if (pause)
            bar->pause();
        else
            bar->resume();
    }
    Fryer.PauseBars(pause);
    if (JuiceMachineSprite) {
        if (pause)
            JuiceMachineSprite->pause();
        else
            JuiceMachineSprite->resume();
    }
}
