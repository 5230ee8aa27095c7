/*
 * Sets up the steak restaurant's stages on top of the shared restaurant frame: timings, customer
 * places, kitchen levels, orders, header and pausing. ReadKitchen fills the level members that
 * SetCustomerOrder and TimeOutExtraCharacter pass on for the order pictures, so it has to run
 * first. SetCustomerOrder then stores the target, the counter and the order queue, and SetHeader
 * hands the first two to the header. isTimer chooses between seconds with time extras and a
 * customer count with spares.
 */
#include "game/restaurants/steak/Steak.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/steak/SteakOrderTable.h"
#include "game/upgrades/Kitchen.h"
#include "game/upgrades/SteakKitchen.h"

namespace {

// Filled by position, so the values must keep the order of CustomerLayout's fields. A leading {}
// takes index 0 and lets places count from 1; in the nested list, index n holds n points.
const CustomerLayout kCustomers = {
    {0, 0, 767, 267, 512},
    {0, -500, 1200, -500, 1200},
    {{}, {106, 400}, {941, 400}, {357, 430}, {628, 430}},
    kLookStandY,
    kLookBoardOffset,
    {{}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 146}, {61, 96}, {61, 42}}},
    {{}, {186, 562}, {971, 562}, {456, 562}, {703, 562}},
    {{}, {-80, -170}, {680, -167}, {204, -168}, {414, -166}},
    &SteakOrderTable::DishKeyOf,
    1200,
};

}  // namespace

engine::Scene* Steak::createScene() {
    return SceneWithScreen<Steak>();
}

Steak* Steak::create() {
    return engine::createAutoreleased<Steak>();
}

Steak::Steak() {
    ClockStopsUnderFailNote = true;
    ExitPanelPausesKitchen = true;
}

void Steak::SetTimings() {
    // The base timings come first, since a later call could overwrite the two values set here for
    // one stage.
    RestaurantFrame::SetTimings();
    if (MainLevelNumber == 2 && LevelNumber == 4 && SubLevelNumber == 1) {
        Ch_StayTime = 30;
        Ch_Time = 8;
    }
}

// Uses the same lookup as SetCustomerOrder, so true here means that method finds its row for the
// same numbers.
bool Steak::OrderTableHasStage() const {
    return SteakOrderTable::find(LevelNumber, SubLevelNumber).has_value();
}

const KitchenTable& Steak::KitchenOf() const {
    return kSteakKitchen;
}

int Steak::ExtraCustomers() const {
    return isTimer ? SteakOrderTable::kTimeExtras : SteakOrderTable::kSpares;
}

const CustomerLayout& Steak::CustomerLayoutOf() const {
    return kCustomers;
}

void Steak::ReadKitchen() {
    const KitchenTable& k = kSteakKitchen;
    // The members are a snapshot: a kitchen level that changes later shows only after another
    // call.
    NoOfPlate = Kitchen::Level(k, "Steak_NoOfPlate");
    NoOfFrayer = Kitchen::Level(k, "Steak_NoOfFrayer");
    JuiceMachineValue = Kitchen::Level(k, "Steak_JuiceMachineValue");
    NoOfGlassUpgade = Kitchen::Level(k, "Steak_NoOfGlassUpgade");
    LimeValue = Kitchen::Level(k, "Steak_LimeValue");
    CabbageValue = Kitchen::Level(k, "Steak_CabbageValue");
    LimePestoValue = Kitchen::Level(k, "Steak_LimePestoValue");
    CabbagePestoValue = Kitchen::Level(k, "Steak_CabbagePestoValue");
    NoOfDecoration = Kitchen::Level(k, "Steak_NoOfDecoration");
    SteakNo = Kitchen::Level(k, "Steak_SteakNo");
    SteakCoins = Kitchen::ItemCoinValue(k, "Steak_SteakNo");
    LimeCoins = Kitchen::ItemCoinValue(k, "Steak_LimeValue");
    CabbageCoins = Kitchen::ItemCoinValue(k, "Steak_CabbageValue");
    LimePestoCoins = Kitchen::ItemCoinValue(k, "Steak_LimePestoValue");
    CabbagePestoCoins = Kitchen::ItemCoinValue(k, "Steak_CabbagePestoValue");
    GlassCoins = Kitchen::ItemCoinValue(k, "Steak_NoOfGlassUpgade");
}

void Steak::SetCustomerOrder() {
    // Each index is clamped on its own, so a LevelNumber of 250 reads slot 199. This stands before
    // the early return, so TargetValue is set even without a row.
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<SteakStageRow> row = SteakOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;  // the frame refuses the stage first
    const SteakPictureLevels levels{SteakNo,      NoOfGlassUpgade, LimeValue,
                                    CabbageValue, LimePestoValue,  CabbagePestoValue};
    SteakStageOrders orders = SteakOrderTable::Apply(*row, isTimer, levels);
    CustomerCount[LevelNumber] = orders.customers;
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    // dishCounts starts at 0 and DishCount at customer 1, so entry 0 goes to slot 1. The m + 1
    // test ends the copy at slot kMaxCustomers - 1.
    for (size_t m = 0; m < orders.dishCounts.size() && m + 1 < kMaxCustomers; ++m)
        DishCount[SubLevelNumber][m + 1] = orders.dishCounts[m];
    // The queue is moved in before the extras are appended, or the move would wipe them.
    // CheckQueue follows so that it sees the extras too, and problems is moved last because
    // CheckQueue still takes it.
    OrderQueue = std::move(orders.pictures);
    if (isTimer) TimeOutExtraCharacter();
    SteakOrderTable::CheckQueue(orders.dishCounts, OrderQueue, levels, orders.problems);
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Steak: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

void Steak::TimeOutExtraCharacter() {
    // Filled by position in the same order as in SetCustomerOrder; a change to the field order has
    // to reach both places.
    const SteakPictureLevels levels{SteakNo,      NoOfGlassUpgade, LimeValue,
                                    CabbageValue, LimePestoValue,  CabbagePestoValue};
    SteakOrderTable::AppendExtraRun(OrderQueue, LevelNumber, levels);
}

void Steak::SetHeader() {
    Header.TwoConditionPlaces[0] = {502, 36};
    Header.TwoConditionPlaces[1] = {558, 36};
    // Takes the target and counter as SetCustomerOrder left them, so that method has to come
    // first.
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}

void Steak::PauseStations(bool pause) {
    Fryer.PauseBars(pause);
    Drinks.Pause(pause);
    for (int m = 1; m <= Drinks.Count(); ++m) {
        // The casts give both pointers the single type a braced list needs. Places run from 1 up
        // to and including Drinks.Count(), and a place without a node is skipped.
        for (engine::Node* node :
             {static_cast<engine::Node*>(ColaBubbles[m]), static_cast<engine::Node*>(SmallGlasses3[m])}) {
            if (!node) continue;
            if (pause)
                node->pause();
            else
                node->resume();
        }
    }
}

void Steak::MakeJuiceAtLevelStart() {
    Drinks.MakeJuiceAtLevelStart(isInstantCook);
}
