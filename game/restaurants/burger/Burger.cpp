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
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/burger/BurgerOrderTable.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"

namespace {

constexpr int kStationZ = 50;
constexpr int kCounterZ = 51;
constexpr int kHintZ = 100;  // over the kitchen, under the popups
constexpr int kHintNoteZ = 101;

// Coins of each item at kitchen level 1..3.
constexpr int kCoinTable[6][3] = {
    {6, 8, 10},    // bun
    {6, 8, 10},    // patty
    {8, 10, 12},   // tomato
    {10, 12, 14},  // lettuce
    {12, 14, 16},  // cheese
    {12, 14, 16},  // glass
};

// Order icon places on the board by the customer's dish count.
constexpr engine::Vec2 kIconAt[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 145}, {61, 95}, {61, 36}}};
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

constexpr engine::Vec2 kPlateSlots[5] = {{}, {81, 74}, {261, 74}, {92, 176}, {252, 176}};
constexpr engine::Vec2 kPanSlots[5] = {{}, {250, 129}, {116, 131}, {146, 220}, {270, 217}};
constexpr engine::Vec2 kPans[5] = {{}, {230, 122}, {98, 125}, {126, 213}, {250, 211}};
// Topping trays: where each stands once the kitchen owns it, and the level it is granted at.
constexpr engine::Vec2 kTrays[4] = {{}, {393, 167}, {692, 168}, {543, 162}};
constexpr int kTrayLevel[4] = {0, 3, 7, 11};

}  // namespace

engine::Scene* Burger::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Burger* layer = Burger::create()) scene->addChild(layer);
    return scene;
}

Burger* Burger::create() {
    return engine::createAutoreleased<Burger>();
}

void Burger::addSprites() {
    Ch_StayTime = 40;
    Ch_Time = 10;

    // a topping tray comes free on entering levels 3, 7 and 11
    GrantFreeStations("Burger_NoOfDecoration", std::span(kTrayLevel).subspan(1));

    const StageBooster booster = TakeStageBooster();
    isUltraCookerBoosterActive = booster.ultraCooker;
    isInstantCookBoosterActive = booster.instantCook;

    ReadKitchen();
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

void Burger::ReadKitchen() {
    const KitchenKey keys[] = {
        {"Burger_NoOfPlate", 2, 4, &NoOfPlate},
        {"Burger_NoOfFrayer", 2, 4, &NoOfFrayer},
        {"Burger_JuiceMachineValue", 1, 3, &JuiceMachineValue},
        {"Burger_NoOfGlassUpgade", 1, 3, &NoOfGlassUpgade},
        {"Burger_TomatoValue", 1, 3, &ToppingValue[1]},
        {"Burger_LettuceValue", 1, 3, &ToppingValue[2]},
        {"Burger_CheeseValue", 1, 3, &ToppingValue[3]},
        {"Burger_NoOfDecoration", 0, 3, &NoOfDecoration},
        {"Burger_TikkiValue", 1, 3, &TikkiValue},
        {"Burger_BurgerNo", 1, 3, &BurgerNo},
    };
    ReadKitchenKeys(keys);
    const int levels[6] = {BurgerNo,        TikkiValue,      ToppingValue[1],
                           ToppingValue[2], ToppingValue[3], NoOfGlassUpgade};
    for (int i = 0; i < 6; ++i)
        ItemCoinValues[i] = ItemCoinValue(kCoinTable[i], levels[i]);
}

void Burger::SetCustomerOrder() {
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<BurgerStageRow> row = BurgerOrderTable::find(LevelNumber, SubLevelNumber);
    if (!row) return;
    const BurgerPictureLevels levels{BurgerNo, NoOfGlassUpgade, ToppingValue[1], ToppingValue[2],
                                     ToppingValue[3]};
    BurgerStageOrders orders = BurgerOrderTable::Apply(*row, isTimer, levels);
    CustomerCount[LevelNumber] = orders.customers;
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    for (size_t m = 0; m < orders.dishCounts.size() && m + 1 < kMaxCustomers; ++m)
        DishCount[SubLevelNumber][m + 1] = orders.dishCounts[m];
    OrderQueue = std::move(orders.pictures);
    if (isTimer) TimeOutExtraCharacter();
    BurgerOrderTable::CheckQueue(orders.dishCounts, OrderQueue, levels, orders.problems);
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Burger: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
}

void Burger::TimeOutExtraCharacter() {
    const BurgerPictureLevels levels{BurgerNo, NoOfGlassUpgade, ToppingValue[1], ToppingValue[2],
                                     ToppingValue[3]};
    for (std::string& picture : BurgerOrderTable::TimeOutExtraPictures(LevelNumber, levels))
        OrderQueue.push_back(std::move(picture));
}

void Burger::SetHeader() {
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}

void Burger::BuildKitchen() {
    TableBase = OnLayer(this, "burger_table_base.png", {512, 384}, true, kStationZ);
    TableTop = OnLayer(this, "burger_table_top.png", {512, 384}, true, kCounterZ);
    PlateTray = OnLayer(this, Format("plate_%d.png", NoOfPlate - 1), {541, 325}, true, kCounterZ);

    for (int p = 1; p <= NoOfPlate; ++p) {
        PlateSlotPos[p] = kPlateSlots[p];
        PlateBun[p] = engine::Sprite::create("burger_bun_base.png");
        PlateBun[p]->setPosition(PlateSlotPos[p]);
        if (p >= 3) PlateBun[p]->setScale(0.9f);
        PlateBun[p]->setVisible(false);
        PlateTray->addChild(PlateBun[p]);
        const engine::Vec2 centre = Centre(PlateBun[p]);
        PlatePatty[p] = engine::Sprite::create(Format("burger_tikki_%d.png", TikkiValue));
        PlatePatty[p]->setPosition(centre);
        PlatePatty[p]->setVisible(false);
        PlateBun[p]->addChild(PlatePatty[p]);
        static constexpr int kToppingZ[4] = {0, 2, 3, 1};
        for (int t = 1; t <= 3; ++t) {
            PlateTopping[p][t] =
                engine::Sprite::create(Format("burger_decoration%d_%d.png", t, ToppingValue[t]));
            PlateTopping[p][t]->setPosition(centre);
            PlateTopping[p][t]->setVisible(false);
            PlateBun[p]->addChild(PlateTopping[p][t], kToppingZ[t]);
        }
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
        Pan[i]->setVisible(i <= 2 || i <= NoOfFrayer);
    }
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
        ToppingTray[t] = OnLayer(this, Format("burger_decorationplate_%d_%d.png", t, ToppingValue[t]),
                                 {4260, 900}, false, kCounterZ);
        if (NoOfDecoration >= t) ToppingTray[t]->setPosition(kTrays[t].x * scaleX, kTrays[t].y * scaleY);
        if (LevelNumber < kTrayLevel[t]) ToppingTray[t]->setVisible(false);
    }

    Drinks.BuildMachines(this, JuiceMachineValue, kDrinkPlaces[JuiceMachineValue],
                         {"mixer_1.png", "mixer_2_%d.png", Format("glass_%d.png", NoOfGlassUpgade)});
    GlassTray = OnLayer(this, "glass_tray.png", {889, 214}, true, kCounterZ);
    Drinks.BuildGlasses(this);

    DustbinNode = OnLayer(this, "burger_dustbin.png", {831, 33}, false, kStationZ);
    DustbinPos = {833 * scaleX, 50 * scaleY};
}

void Burger::BuildNotes() {
    const bool tomato = LevelNumber == 3;
    HintPicture = OnLayer(this, tomato ? "burger_tomato_indication.png" : "burger_bun_indication.png",
                          {512, 384}, true, kHintZ);
    HintPicture->setVisible(false);
    HintNote = OnLayer(this, "alert_note.png", {512, 500}, false, kHintNoteZ);
    HintNote->setVisible(false);
    auto* chef = engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas");
    chef->setPosition(130, 16);
    chef->setAnimation(0, "level note ani", true);
    chef->setScaleX(-1);
    HintNote->addChild(chef);
    HintLabel = engine::Label::createWithTTF(tomato ? "Tap on tomato." : "Tap on  burger bun.",
                                             "Arial_Rounded_MT_Bold.ttf", 29);
    HintLabel->setPosition(390, 140);
    HintLabel->setTextColor(engine::Color4B(158, 48, 40, 255));
    HintNote->addChild(HintLabel);
    BuildFailNote();
}

void Burger::PauseStations(bool pause) {
    Fryer.PauseBars(pause);
    Drinks.Pause(pause);
}

void Burger::MakeJuiceAtLevelStart() {
    Drinks.MakeJuiceAtLevelStart(isInstantCookBoosterActive);
}
