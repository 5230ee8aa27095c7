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
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/donut/DonutOrderTable.h"

namespace {

// Coins of each part at kitchen level 1..3.
constexpr int kDonutCoins[3] = {8, 10, 12};
constexpr int kCreamCoins[4][3] = {{}, {10, 12, 14}, {12, 14, 16}, {14, 16, 18}};
constexpr int kSprinkleCoins[3] = {12, 14, 16};
constexpr int kJuiceCoins[3] = {16, 20, 24};

// A cream bowl comes free on entering levels 3, 7 and 11, the sprinkle box on entering 15.
constexpr int kBowlLevel[4] = {0, 3, 7, 11};
constexpr int kSprinkleLevel = 15;

// Order icon places on the board by the customer's dish count.
constexpr engine::Vec2 kIconAt[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 146}, {61, 96}, {61, 42}}};
const CustomerLayout kCustomers = CounterLayout(kIconAt, &DonutOrderTable::DishKeyOf);

}  // namespace

engine::Scene* Donut::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Donut* layer = Donut::create()) scene->addChild(layer);
    return scene;
}

Donut* Donut::create() {
    return engine::createAutoreleased<Donut>();
}

void Donut::addSprites() {
    ClockStopsUnderFailNote = true;
    const bool quick = MainLevelNumber == 3 && LevelNumber == 3 && SubLevelNumber == 3;
    Ch_StayTime = quick ? 30 : 40;
    Ch_Time = quick ? 8 : 10;

    if (!DonutOrderTable::find(LevelNumber, SubLevelNumber)) {
        // a stage the table does not know has no customers to build: back to the map
        engine::log("Donut: no stage %d/%d in the order table", LevelNumber, SubLevelNumber);
        StageRefused = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                           engine::CallFunc::create([] { ReplaceWithLevelMap(0.25f); }),
                                           nullptr));
        return;
    }

    GrantStations();
    const StageBooster booster = TakeStageBooster();
    isUltraCooker = booster.ultraCooker;
    isInstantCook = booster.instantCook;

    ReadKitchen();
    SetCustomerOrder();

    TargetKind = isCoinTarget ? 1 : isPlateTarget ? 2 : isLikeTarget ? 3 : 0;

    PauseButton = OnLayer(this, "bt_pause.png", {958, 712}, false, 0);
    Header.Build(this, isTimer, ConditionNo);
    Header.TwoConditionPlaces[0] = {502, 36};
    Header.TwoConditionPlaces[1] = {558, 36};
    SetHeader();

    Customers.generateNumber(15);
    CustomersLeft = RegularCustomers();
    ExtraCustomerCount = isTimer ? 12 : 3;
    Customers.Build(kCustomers, RegularCustomers() + ExtraCustomerCount);

    BuildKitchen();
    BindFryer();
    BuildNotes();
}

void Donut::GrantStations() {
    engine::SavedSettings& settings = Settings();
    const int bowls = settings.getIntegerForKey("Donut_NoOfBowl");
    for (int b = 1; b <= 3; ++b)
        if (LevelNumber == kBowlLevel[b] && bowls == b - 1) settings.setIntegerForKey("Donut_NoOfBowl", b);
    if (LevelNumber == kSprinkleLevel && settings.getIntegerForKey("Donut_SprinkleBoxValue") == 0)
        settings.setIntegerForKey("Donut_SprinkleBoxValue", 1);
}

void Donut::ReadKitchen() {
    const KitchenKey keys[] = {
        {"Donut_NoOfPlate", 2, 4, &NoOfPlate},
        {"Donut_NoOfFrayer", 2, 4, &NoOfFrayer},
        {"Donut_JuiceMachineValue", 1, 3, &JuiceMachineValue},
        {"Donut_NoOfGlassUpgade", 1, 3, &NoOfGlassUpgade},
        {"Donut_BowlValue1", 1, 3, &BowlValue[1]},
        {"Donut_BowlValue2", 1, 3, &BowlValue[2]},
        {"Donut_BowlValue3", 1, 3, &BowlValue[3]},
        {"Donut_NoOfBowl", 0, 3, &NoOfBowl},
        {"Donut_SprinkleBoxValue", 0, 3, &SprinkleBoxValue},
        {"Donut_DonutNo", 1, 3, &DonutNo},
    };
    ReadKitchenKeys(keys);
    DonutCoin = ItemCoinValue(kDonutCoins, DonutNo);
    for (int b = 1; b <= 3; ++b)
        CreamCoin[b] = ItemCoinValue(kCreamCoins[b], BowlValue[b]);
    SprinkleCoin = ItemCoinValue(kSprinkleCoins, SprinkleBoxValue);
    JuiceCoin = ItemCoinValue(kJuiceCoins, NoOfGlassUpgade);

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
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<DonutStageRow> row = DonutOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;
    // the stage goal table decides whether the stage runs against a clock
    DonutStageOrders orders = DonutOrderTable::Apply(*row, isTimer);
    CustomerCount[LevelNumber] = orders.customers;
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    OrderQueue.clear();
    OrderKeys.clear();
    const int regular = isTimer ? orders.customers : static_cast<int>(orders.dishCounts.size());
    for (int m = 1; m <= static_cast<int>(orders.dishCounts.size()) && m < kMaxCustomers; ++m) {
        if (m > regular) break;  // a timed stage's extras come from TimeOutExtraCharacter
        DishCount[SubLevelNumber][m] = orders.dishCounts[m - 1];
        for (int j = 0; j < 3; ++j)
            OrderRecords[m][j + 1] = orders.records[m - 1][j];
    }
    if (isTimer) {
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
            OrderKeys.push_back(DonutOrderTable::DishKey(code));
        }
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Donut: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

void Donut::TimeOutExtraCharacter() {
    const int n = RegularCustomers();
    const std::optional<DonutStageRow> row = DonutOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;
    const DonutStageOrders orders = DonutOrderTable::Apply(*row, true);
    for (int i = 1; i <= 12 && n + i < kMaxCustomers && n + i <= static_cast<int>(orders.records.size()); ++i)
        for (int j = 0; j < 2; ++j)
            OrderRecords[n + i][j + 1] = orders.records[n + i - 1][j];
}

void Donut::SetHeader() {
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}
