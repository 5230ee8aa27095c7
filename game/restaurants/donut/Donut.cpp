/*
 * Sets up a donut stage: reads the kitchen levels, turns the stage's order row into per-customer
 * dish records, and flattens those into picture and key queues. ReadKitchen has to run before
 * SetCustomerOrder, because the queues copy the picture names it builds, and SetHeader comes last,
 * because it shows the target and counter that SetCustomerOrder leaves behind. Customers and dish
 * slots count from 1, while the vectors from DonutOrderTable count from 0.
 */
#include "game/restaurants/donut/Donut.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/donut/DonutOrderTable.h"
#include "game/upgrades/DonutKitchen.h"
#include "game/upgrades/Kitchen.h"

namespace {

// Order icon places on the board by the customer's dish count.
constexpr engine::Vec2 kIconAt[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 146}, {61, 96}, {61, 42}}};
// The icon table is indexed by dish count, then by dish, both from 1: a customer with two dishes
// has icons at heights 111 and 50. DishKeyOf leads from an icon's picture back to its dish key.
const CustomerLayout kCustomers = CounterLayout(kIconAt, &DonutOrderTable::DishKeyOf);

}  // namespace

engine::Scene* Donut::createScene() {
    return SceneWithScreen<Donut>();
}

Donut* Donut::create() {
    return engine::createAutoreleased<Donut>();
}

Donut::Donut() {
    ClockStopsUnderFailNote = true;
}

void Donut::SetTimings() {
    // Stage 3/3 of this restaurant alone gets the shorter times, 30 and 8 in place of 40 and 10.
    const bool quick = MainLevelNumber == 3 && LevelNumber == 3 && SubLevelNumber == 3;
    Ch_StayTime = quick ? 30 : 40;
    Ch_Time = quick ? 8 : 10;
}

bool Donut::OrderTableHasStage() const {
    return DonutOrderTable::find(LevelNumber, SubLevelNumber).has_value();
}

const KitchenTable& Donut::KitchenOf() const {
    return kDonutKitchen;
}

const CustomerLayout& Donut::CustomerLayoutOf() const {
    return kCustomers;
}

void Donut::ReadKitchen() {
    const KitchenTable& k = kDonutKitchen;
    NoOfPlate = Kitchen::Level(k, "Donut_NoOfPlate");
    NoOfFrayer = Kitchen::Level(k, "Donut_NoOfFrayer");
    JuiceMachineValue = Kitchen::Level(k, "Donut_JuiceMachineValue");
    NoOfGlassUpgade = Kitchen::Level(k, "Donut_NoOfGlassUpgade");
    BowlValue[1] = Kitchen::Level(k, "Donut_BowlValue1");
    BowlValue[2] = Kitchen::Level(k, "Donut_BowlValue2");
    BowlValue[3] = Kitchen::Level(k, "Donut_BowlValue3");
    NoOfBowl = Kitchen::Level(k, "Donut_NoOfBowl");
    SprinkleBoxValue = Kitchen::Level(k, "Donut_SprinkleBoxValue");
    DonutNo = Kitchen::Level(k, "Donut_DonutNo");
    DonutCoin = Kitchen::ItemCoinValue(k, "Donut_DonutNo");
    CreamCoin[1] = Kitchen::ItemCoinValue(k, "Donut_BowlValue1");
    CreamCoin[2] = Kitchen::ItemCoinValue(k, "Donut_BowlValue2");
    CreamCoin[3] = Kitchen::ItemCoinValue(k, "Donut_BowlValue3");
    SprinkleCoin = Kitchen::ItemCoinValue(k, "Donut_SprinkleBoxValue");
    JuiceCoin = Kitchen::ItemCoinValue(k, "Donut_NoOfGlassUpgade");

    // Picture names depend on the levels read above, so they are built once here. With DonutNo 2,
    // code 1 is named thumb_2.png.
    DonutPictureLevels levels;
    levels.donut = DonutNo;
    levels.glass = NoOfGlassUpgade;
    levels.sprinkle = SprinkleBoxValue;
    for (int b = 1; b <= 3; ++b)
        levels.bowl[b] = BowlValue[b];
    for (int code = 1; code <= DonutOrderTable::kItemCodes; ++code)
        ItemCodeNames[code] = DonutOrderTable::Picture(code, levels);
}

void Donut::SetCustomerOrder() {
    // Clamping keeps the lookup inside the table; a number past the end takes the edge entry.
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<DonutStageRow> row = DonutOrderTable::find(LevelNumber, SubLevelNumber);
    // With no row, the target above is already set but counts, records and queues keep their
    // earlier contents.
    if (!row) return;
    // the stage goal table decides whether the stage runs against a clock
    DonutStageOrders orders = DonutOrderTable::Apply(*row, isTimer);
    CustomerCount[LevelNumber] = orders.customers;
    // Stage 4/2 shows 32 when timed, its seconds; stage 1/1 shows 9 when untimed, its customers
    // without the three spares.
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    OrderQueue.clear();
    OrderKeys.clear();
    // An untimed stage counts its spares as regular here, so 1/1 fills 9 + 3 = 12 customers in
    // this loop.
    const int regular = isTimer ? orders.customers : static_cast<int>(orders.dishCounts.size());
    for (int m = 1; m <= static_cast<int>(orders.dishCounts.size()) && m < kMaxCustomers; ++m) {
        if (m > regular) break;  // a timed stage's extras come from TimeOutExtraCharacter
        DishCount[SubLevelNumber][m] = orders.dishCounts[m - 1];
        for (int j = 0; j < 3; ++j)
            OrderRecords[m][j + 1] = orders.records[m - 1][j];
    }
    if (isTimer) {
        // Extras need their dish counts before the icon loop below, which reads DishCount for
        // regular and extra customers alike.
        for (int m = orders.customers + 1;
             m <= static_cast<int>(orders.dishCounts.size()) && m < kMaxCustomers; ++m)
            DishCount[SubLevelNumber][m] = orders.dishCounts[m - 1];
        TimeOutExtraCharacter();
    }
    // the icons in customer order, each named by its code
    for (int m = 1; m <= static_cast<int>(orders.dishCounts.size()) && m < kMaxCustomers; ++m)
        for (int j = 1; j <= DishCount[SubLevelNumber][m]; ++j) {
            const int code = OrderRecords[m][j];
            OrderQueue.push_back(code >= 1 && code <= DonutOrderTable::kItemCodes ? ItemCodeNames[code] : "");
            // Both queues get one entry per dish, blank for a code out of range, so an index means
            // the same dish in each.
            OrderKeys.push_back(DonutOrderTable::DishKey(code));
        }
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Donut: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

// Writes the order records of a timed stage's extra customers behind the regular ones. With n at
// 13, the first extra fills OrderRecords[14] from records[13].
void Donut::TimeOutExtraCharacter() {
    const int n = RegularCustomers();
    const std::optional<DonutStageRow> row = DonutOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;
    const DonutStageOrders orders = DonutOrderTable::Apply(*row, true);
    // Two codes are enough, since no timed extra orders more than two dishes.
    for (int i = 1; i <= 12 && n + i < kMaxCustomers && n + i <= static_cast<int>(orders.records.size()); ++i)
        for (int j = 0; j < 2; ++j)
            OrderRecords[n + i][j + 1] = orders.records[n + i - 1][j];
}

void Donut::SetHeader() {
    Header.TwoConditionPlaces[0] = {502, 36};
    Header.TwoConditionPlaces[1] = {558, 36};
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}
