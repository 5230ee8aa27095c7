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

namespace {

// Coins of each part at kitchen level 1..3.
constexpr int kBunCoins[3] = {6, 8, 10};
constexpr int kSausageCoins[3] = {6, 8, 10};
constexpr int kMayonnaiseCoins[3] = {10, 12, 14};
constexpr int kLeafCoins[3] = {12, 14, 16};
constexpr int kTeaCoins[3] = {10, 15, 20};
constexpr int kFriesCoins[3] = {15, 20, 25};

// The stand's boards name their dishes from the orders, not from the pictures.
// Order icon places on the board by the customer's dish count.
constexpr engine::Vec2 kIconAt[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 145}, {61, 95}, {61, 36}}};
const CustomerLayout kCustomers = CounterLayout(kIconAt, nullptr);

// The second of two condition icons stands a little further right than on the other headers.
constexpr float kSecondConditionIconX = 560;

// Stations granted on entering a level: the key, the level, the value it must hold, the new value.
struct StationGrant {
    const char* key;
    int level, from, to;
};
constexpr StationGrant kGrants[] = {
    {"Hotdog_NoOfDecoration", 4, 0, 1},   // mayonnaise
    {"Hotdog_NoOfDecoration", 11, 1, 2},  // lettuce leaf
    {"Hotdog_FriesBoxNo", 18, 0, 1},      // the fries station
};

}  // namespace

engine::Scene* Hotdog::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Hotdog* layer = Hotdog::create()) scene->addChild(layer);
    return scene;
}

Hotdog* Hotdog::create() {
    return engine::createAutoreleased<Hotdog>();
}

void Hotdog::addSprites() {
    ClockStopsUnderFailNote = true;
    Ch_StayTime = 40;
    Ch_Time = 10;

    GrantStations();
    const StageBooster booster = TakeStageBooster();
    isUltraCooker = booster.ultraCooker;
    isInstantCook = booster.instantCook;

    ReadKitchen();
    FillItemCodeNames();
    SetCustomerOrder();

    TargetKind = isCoinTarget ? 1 : isPlateTarget ? 2 : isLikeTarget ? 3 : 0;

    PauseButton = OnLayer(this, "bt_pause.png", {958, 712}, false, 0);
    Header.Build(this, isTimer, ConditionNo);
    SetHeader();

    Customers.generateNumber(15);
    CustomersLeft = RegularCustomers();
    ExtraCustomerCount = isTimer ? 12 : 3;
    Customers.Build(kCustomers, RegularCustomers() + ExtraCustomerCount);

    BuildKitchen();
    BindFryer();
    BuildNotes();
}

void Hotdog::GrantStations() {
    engine::SavedSettings& settings = Settings();
    for (const StationGrant& g : kGrants) {
        if (LevelNumber != g.level || settings.getIntegerForKey(g.key) != g.from) continue;
        settings.setIntegerForKey(g.key, g.to);
        return;
    }
}

void Hotdog::ReadKitchen() {
    const KitchenKey keys[] = {
        {"Hotdog_NoOfPlate", 2, 4, &NoOfPlate},
        {"Hotdog_NoOfFrayer", 2, 4, &NoOfFrayer},
        {"Hotdog_JuiceMachineValue", 1, 3, &JuiceMachineValue},
        {"Hotdog_NoOfGlassUpgade", 1, 3, &NoOfGlassUpgade},
        {"Hotdog_MayonnaiseValue", 1, 3, &DecorationValue[1]},
        {"Hotdog_LettuceValue", 1, 3, &DecorationValue[2]},
        {"Hotdog_NoOfDecoration", 0, 2, &NoOfDecoration},
        {"Hotdog_TikkiValue", 1, 3, &TikkiValue},
        {"Hotdog_HotdogNo", 1, 3, &HotdogNo},
        {"Hotdog_FriesBoxNo", 0, 3, &FriesBoxNo},
        {"Hotdog_FriesBoxValue", 1, 3, &FriesBoxValue},
    };
    ReadKitchenKeys(keys);
    BunCoin = ItemCoinValue(kBunCoins, HotdogNo);
    SausageCoin = ItemCoinValue(kSausageCoins, TikkiValue);
    MayonnaiseCoin = ItemCoinValue(kMayonnaiseCoins, DecorationValue[1]);
    LeafCoin = ItemCoinValue(kLeafCoins, DecorationValue[2]);
    JuiceCoin = ItemCoinValue(kTeaCoins, NoOfGlassUpgade);
    FriesCoin = ItemCoinValue(kFriesCoins, FriesBoxValue);
}

void Hotdog::FillItemCodeNames() {
    const int bun = HotdogNo, sausage = TikkiValue, sauce = DecorationValue[1], leaf = DecorationValue[2];
    ItemCodeNames[1] = Format("icon_hotdog%d_sausage_%d.png", bun, sausage);
    ItemCodeNames[2] = Format("icon_tea_cup%d.png", NoOfGlassUpgade);
    ItemCodeNames[3] = Format("icon_hotdog%d_sausage%d_sauce%d.png", bun, sausage, sauce);
    ItemCodeNames[4] = Format("icon_hotdog%d_sausage%d_leaf%d.png", bun, sausage, leaf);
    ItemCodeNames[5] = Format("icon_hotdog%d_sausage%d_sauce%d_leaf%d.png", bun, sausage, sauce, leaf);
    ItemCodeNames[6] = Format("icon_fries%d.png", FriesBoxValue);
}

void Hotdog::SetCustomerOrder() {
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<HotdogStageRow> row = HotdogOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) {
        // no such stage: no customers, rather than a count left over from another stage
        if (LevelNumber >= 0 && LevelNumber < 60) CustomerCount[LevelNumber] = 0;
        OrderProblems.push_back("no such stage");
        engine::log("Hotdog: no stage %d/%d in the order table", LevelNumber, SubLevelNumber);
        return;
    }
    HotdogStageOrders orders = HotdogOrderTable::Apply(*row, isTimer);
    CustomerCount[LevelNumber] = orders.customers;
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    OrderQueue.clear();
    OrderKeys.clear();
    for (size_t m = 0; m < orders.records.size() && m + 1 < kMaxCustomers; ++m) {
        const int customer = static_cast<int>(m) + 1;
        DishCount[SubLevelNumber][customer] = orders.dishCounts[m];
        const std::string& record = orders.records[m];
        for (size_t j = 0; j < record.size() && j < 5; ++j)
            OrderRecords[customer][j + 1] = record[j] - '0';
        for (int j = 1; j <= orders.dishCounts[m]; ++j) {
            const int code = OrderRecords[customer][j];
            OrderQueue.push_back(ItemCodeNames[code]);
            OrderKeys.push_back(HotdogOrderTable::DishKey(code));
        }
    }
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Hotdog: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

void Hotdog::SetHeader() {
    Header.TwoConditionPlaces[1] = {kSecondConditionIconX, 36};
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}

void Hotdog::PauseStations(bool pause) {
    std::vector<engine::ProgressBar*> bars{JuiceProgressBar, FriesProgressBar};
    for (engine::ProgressBar* bar : bars) {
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
