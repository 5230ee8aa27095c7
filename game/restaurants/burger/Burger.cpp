/*
 * Supplies what is particular to the burger restaurant: its upgrade levels, its customers' orders
 * and the nodes of its counter. The levels are read first, because they choose the pictures both
 * in the orders and on the counter. The orders then fill the customer counts, the picture queue
 * and the figures that the header shows. Plates, pans and toppings are numbered from 1, so index 0
 * of their arrays is a filler.
 */
#include "game/restaurants/burger/Burger.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/burger/BurgerOrderTable.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/upgrades/BurgerKitchen.h"
#include "game/upgrades/Kitchen.h"

namespace {

// Order icon places on the board by the customer's dish count.
constexpr engine::Vec2 kIconAt[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 145}, {61, 95}, {61, 36}}};
// kIconAt is read by dish count and then by dish, both from 1: the first of two dishes has its
// icon at {61, 111}.
const CustomerLayout kCustomers = CounterLayout(kIconAt, &BurgerOrderTable::DishKeyOf);

// Mixers and glasses by machine count: machine, glass at the machine, full glass.
const DrinkPlace kDrinkPlaces[4][4] = {
    {},
    {{}, {{839, 389}, {842, 356}, {886, 250}}},
    {{}, {{795, 377}, {795, 348}, {850, 247}}, {{880, 378}, {882, 347}, {933, 248}}},
    {{},
     {{771, 377}, {772, 353}, {817, 251}},
     {{856, 378}, {857, 351}, {890, 252}},
     {{940, 380}, {942, 356}, {963, 252}}},
};

// In the tray's own units. Slots 1 and 2 form the front row; 3 and 4 stand higher up and are drawn
// smaller.
constexpr engine::Vec2 kPlateSlots[5] = {{}, {81, 74}, {261, 74}, {92, 176}, {252, 176}};
// Patties and pans are both children of the stove. Each patty lies about 20 right of and 7 above
// its pan's position, so moving a pan means moving its patty too.
constexpr engine::Vec2 kPanSlots[5] = {{}, {250, 129}, {116, 131}, {146, 220}, {270, 217}};
constexpr engine::Vec2 kPans[5] = {{}, {230, 122}, {98, 125}, {126, 213}, {250, 211}};
// Topping trays: where each stands once the kitchen owns it.
constexpr engine::Vec2 kTrays[4] = {{}, {393, 167}, {692, 168}, {543, 162}};

}  // namespace

engine::Scene* Burger::createScene() {
    return SceneWithScreen<Burger>();
}

Burger* Burger::create() {
    return engine::createAutoreleased<Burger>();
}

// Makes the same lookup as SetCustomerOrder, so it tells beforehand whether that method will find
// orders.
bool Burger::OrderTableHasStage() const {
    return BurgerOrderTable::find(LevelNumber, SubLevelNumber).has_value();
}

const KitchenTable& Burger::KitchenOf() const {
    return kBurgerKitchen;
}

const CustomerLayout& Burger::CustomerLayoutOf() const {
    return kCustomers;
}

// Has to run before SetCustomerOrder and BuildKitchen, which build picture names and loop limits
// from these levels.
void Burger::ReadKitchen() {
    const KitchenTable& k = kBurgerKitchen;
    NoOfPlate = Kitchen::Level(k, "Burger_NoOfPlate");
    NoOfFrayer = Kitchen::Level(k, "Burger_NoOfFrayer");
    JuiceMachineValue = Kitchen::Level(k, "Burger_JuiceMachineValue");
    NoOfGlassUpgade = Kitchen::Level(k, "Burger_NoOfGlassUpgade");
    // Topping 1 is tomato, 2 lettuce and 3 cheese; the trays and the toppings on the plates use
    // the same numbers.
    ToppingValue[1] = Kitchen::Level(k, "Burger_TomatoValue");
    ToppingValue[2] = Kitchen::Level(k, "Burger_LettuceValue");
    ToppingValue[3] = Kitchen::Level(k, "Burger_CheeseValue");
    NoOfDecoration = Kitchen::Level(k, "Burger_NoOfDecoration");
    TikkiValue = Kitchen::Level(k, "Burger_TikkiValue");
    BurgerNo = Kitchen::Level(k, "Burger_BurgerNo");
    ItemCoinValues[BunCoin] = Kitchen::ItemCoinValue(k, "Burger_BurgerNo");
    ItemCoinValues[PattyCoin] = Kitchen::ItemCoinValue(k, "Burger_TikkiValue");
    ItemCoinValues[TomatoCoin] = Kitchen::ItemCoinValue(k, "Burger_TomatoValue");
    ItemCoinValues[LettuceCoin] = Kitchen::ItemCoinValue(k, "Burger_LettuceValue");
    ItemCoinValues[CheeseCoin] = Kitchen::ItemCoinValue(k, "Burger_CheeseValue");
    ItemCoinValues[GlassCoin] = Kitchen::ItemCoinValue(k, "Burger_NoOfGlassUpgade");
}

// Looks up the stage's row, lets the order table turn it into counts and pictures, then checks the
// result. Without a row only TargetValue is set, and the counts and the queue keep what they held.
void Burger::SetCustomerOrder() {
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<BurgerStageRow> row = BurgerOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;
    const BurgerPictureLevels levels{BurgerNo, NoOfGlassUpgade, ToppingValue[1], ToppingValue[2],
                                     ToppingValue[3]};
    BurgerStageOrders orders = BurgerOrderTable::Apply(*row, isTimer, levels);
    CustomerCount[LevelNumber] = orders.customers;
    // The header counts seconds in a timed stage and customers in the others.
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    // The table counts customers from 0 and DishCount from 1, so dishCounts[0] goes to place 1.
    // The second condition stops before the end of the array.
    for (size_t m = 0; m < orders.dishCounts.size() && m + 1 < kMaxCustomers; ++m)
        DishCount[SubLevelNumber][m + 1] = orders.dishCounts[m];
    OrderQueue = std::move(orders.pictures);
    // Must follow the assignment of OrderQueue, which would wipe out the added pictures, and
    // precede CheckQueue, so that they are checked as well.
    if (isTimer) TimeOutExtraCharacter();
    BurgerOrderTable::CheckQueue(orders.dishCounts, OrderQueue, levels, orders.problems);
    OrderProblems = std::move(orders.problems);
    // Problems are only reported; the stage goes on with the queue as it is.
    for (const std::string& problem : OrderProblems)
        engine::log("Burger: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

// Appends to the queue, so the stage's own orders are served first.
void Burger::TimeOutExtraCharacter() {
    const BurgerPictureLevels levels{BurgerNo, NoOfGlassUpgade, ToppingValue[1], ToppingValue[2],
                                     ToppingValue[3]};
    for (std::string& picture : BurgerOrderTable::TimeOutExtraPictures(LevelNumber, levels))
        OrderQueue.push_back(std::move(picture));
}

// Needs TargetValue and HeaderCounter from SetCustomerOrder.
void Burger::SetHeader() {
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}

void Burger::BuildKitchen() {
    TableBase = OnLayer(this, "burger_table_base.png", {512, 384}, true, kStationZ);
    TableTop = OnLayer(this, "burger_table_top.png", {512, 384}, true, kCounterZ);
    // Levels start at 1 and these pictures at 0: three plates use plate_2.png. The stove and the
    // pans follow the same rule.
    PlateTray = OnLayer(this, Format("plate_%d.png", NoOfPlate - 1), {541, 325}, true, kCounterZ);

    // Each owned plate gets a complete burger, prepared once and hidden; play then only has to
    // show or hide its parts. The position tables have room for four plates.
    for (int p = 1; p <= NoOfPlate; ++p) {
        PlateSlotPos[p] = kPlateSlots[p];
        PlateBun[p] = engine::Sprite::create("burger_bun_base.png");
        PlateBun[p]->setPosition(PlateSlotPos[p]);
        if (p >= 3) PlateBun[p]->setScale(0.9f);
        // Patty, toppings and bun top are children of this sprite, so hiding it hides the whole
        // burger, and its scale applies to them too.
        PlateBun[p]->setVisible(false);
        PlateTray->addChild(PlateBun[p]);
        // The children are placed in the bun's own units, hence its centre and not the slot's
        // position.
        const engine::Vec2 centre = Centre(PlateBun[p]);
        PlatePatty[p] = engine::Sprite::create(Format("burger_tikki_%d.png", TikkiValue));
        PlatePatty[p]->setPosition(centre);
        PlatePatty[p]->setVisible(false);
        PlateBun[p]->addChild(PlatePatty[p]);
        // Stacking order by topping number. With the patty at 0 and the bun top at 4, the burger
        // reads upwards as patty, cheese, tomato, lettuce, top.
        static constexpr int kToppingZ[4] = {0, 2, 3, 1};
        for (int t = 1; t <= 3; ++t) {
            PlateTopping[p][t] =
                engine::Sprite::create(Format("burger_decoration%d_%d.png", t, ToppingValue[t]));
            PlateTopping[p][t]->setPosition(centre);
            PlateTopping[p][t]->setVisible(false);
            PlateBun[p]->addChild(PlateTopping[p][t], kToppingZ[t]);
        }
        // Not hidden by itself, so it appears together with the bun base.
        PlateBunTop[p] = engine::Sprite::create(BunTopPicture(0));
        PlateBunTop[p]->setPosition(centre);
        PlateBun[p]->addChild(PlateBunTop[p], 4);
    }

    BunStation = OnLayer(this, Format("plate_bun_%d.png", BurgerNo), {534, 61}, true, kStationZ);
    PattyStation = OnLayer(this, Format("plate_tikki_%d.png", TikkiValue), {220, 86}, true, kStationZ);
    Stove = OnLayer(this, Format("burger_gas_%d.png", NoOfFrayer - 1), {187, 302}, true, kCounterZ);

    for (int i = 1; i <= 4; ++i) {
        Pan[i] = engine::Sprite::create(Format("burger_pan_%d.png", NoOfFrayer - 1));
        Pan[i]->setPosition(kPans[i]);
        Stove->addChild(Pan[i], 51);
        // The first two pans are always shown, the others only once owned: with NoOfFrayer 3 the
        // third is visible and the fourth is not.
        Pan[i]->setVisible(i <= 2 || i <= NoOfFrayer);
    }
    // Only owned pans get a patty, a timer and effects, so code using these arrays must stay
    // within NoOfFrayer.
    for (int i = 1; i <= NoOfFrayer; ++i) {
        PanSlotPos[i] = kPanSlots[i];
        FryPatty[i] = engine::Sprite::create(PattyPicture(1));
        FryPatty[i]->setPosition(PanSlotPos[i]);
        FryPatty[i]->setVisible(false);
        Stove->addChild(FryPatty[i], 52);
        CookTimerBack[i] = AddItemTimer(FryPatty[i], &CookTimerBar[i], &CookTimerFront[i]);
        AddBurnEffects(FryPatty[i], &SteamEffect[i], &FireEffect[i]);
    }

    for (int t = 1; t <= 3; ++t) {
        // Starts far outside the 1024 by 768 design area; only an owned tray is moved to its
        // place. Trays are owned in number order, so NoOfDecoration 2 brings in tomato and
        // lettuce.
        ToppingTray[t] = OnLayer(this, Format("burger_decorationplate_%d_%d.png", t, ToppingValue[t]),
                                 {4260, 900}, false, kCounterZ);
        if (NoOfDecoration >= t) ToppingTray[t]->setPosition(kTrays[t].x * scaleX, kTrays[t].y * scaleY);
        // An owned tray stays hidden in levels before its unlock level.
        if (LevelNumber < Kitchen::StationUnlock(kBurgerKitchen, "Burger_NoOfDecoration", t))
            ToppingTray[t]->setVisible(false);
    }

    // The machine count picks the row of places and must lie within 0 to 3. The second mixer name
    // is passed as a pattern still to be filled in, while the glass name is already complete.
    Drinks.BuildMachines(this, JuiceMachineValue, kDrinkPlaces[JuiceMachineValue],
                         {"mixer_1.png", "mixer_2_%d.png", Format("glass_%d.png", NoOfGlassUpgade)});
    GlassTray = OnLayer(this, "glass_tray.png", {889, 214}, true, kCounterZ);
    // Gets no places of its own, so the machines, which bring them, have to be built first.
    Drinks.BuildGlasses(this);

    DustbinNode = OnLayer(this, "burger_dustbin.png", {831, 33}, false, kStationZ);
    // Kept in scaled screen units and apart from the picture's position, which lies a little
    // lower.
    DustbinPos = {833 * scaleX, 50 * scaleY};
}

void Burger::BuildNotes() {
    // Level 3 explains the tomato; any other level that shows notes explains the bun.
    const bool tomato = LevelNumber == 3;
    BuildTutorialNotes(tomato ? "burger_tomato_indication.png" : "burger_bun_indication.png",
                       tomato ? "Tap on tomato." : "Tap on  burger bun.", 29);
}

// Pans and drinks keep separate timers, so both have to be told, or one would run on during a
// pause.
void Burger::PauseStations(bool pause) {
    Fryer.PauseBars(pause);
    Drinks.Pause(pause);
}

void Burger::MakeJuiceAtLevelStart() {
    Drinks.MakeJuiceAtLevelStart(isInstantCookBoosterActive);
}
