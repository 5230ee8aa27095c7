/*
 * Sets up a stage of the Sandwich: it reads the kitchen's levels and coin values, fills in the
 * customers' orders and builds the counter's sprites. The levels from ReadKitchen choose pictures,
 * counts and places in the Build methods, so they must be read first. Orders go from the table row
 * into DishCount and OrderRecord, and from there into the flat OrderQueue and OrderKeys.
 * StartCustomers then opens all tap areas or, while the hint of level 1, 4 or 7 is still to be
 * done, limits them to the tutorial's step.
 */
#include "game/restaurants/sandwich/Sandwich.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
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
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/sandwich/SandwichOrderTable.h"
#include "game/upgrades/Kitchen.h"
#include "game/upgrades/SandwichKitchen.h"

namespace {

constexpr int kFreezerZ = 55;
constexpr engine::Vec2 kParked{4260, 900};  // a station the kitchen does not own yet

std::string NoDishKey(const std::string&) {
    return {};  // the Sandwich names its icons by item code (OrderKeys)
}

// Order icons by the customer's dish count.
constexpr engine::Vec2 kIconSpots[4][4] = {
    {}, {{}, {61, 84}}, {{}, {61, 111}, {61, 50}}, {{}, {61, 146}, {61, 96}, {61, 42}}};
// kIconSpots is indexed by dish count and then by dish, both from 1: the second of three dishes
// sits at {61, 96}.
const CustomerLayout kCustomers = CounterLayout(kIconSpots, &NoDishKey);

// Plate, sandwich and pan spots count from 1 and lie in the space of their parent, the plate stand
// or the griddle, so they are not multiplied by scaleX and scaleY.
constexpr engine::Vec2 kPlateSpots[4] = {{}, {67, 72}, {62, 166}, {55, 258}};
constexpr engine::Vec2 kFrySpots[4] = {{}, {149, 130}, {114, 210}, {81, 278}};
constexpr engine::Vec2 kPanSpots[4] = {{}, {165, 106}, {128, 188}, {93, 260}};
// Slots higher up the picture are drawn smaller: plate 1 at y 72 has scale 1, plate 3 at y 258 has
// 0.8.
constexpr float kSpotScale[4] = {0, 1, 0.9f, 0.8f};
constexpr float kFryScale[4] = {0, 0.9f, 0.8f, 0.7f};

// Coffee slots by machine level: cup x, steam x, timer x (cups at y 43, steam 79, timers 118).
struct CoffeeSlots {
    float cup[4], steam[4], timer[4];
};
constexpr CoffeeSlots kCoffeeSlots[4] = {
    {},
    {{0, 520}, {0, 515}, {0, 519}},
    {{0, 458, 571}, {0, 458, 571}, {0, 458, 571}},
    {{0, 438, 520, 603}, {0, 432, 515, 598}, {0, 432, 515, 598}},
};

// Unlike the plate spots these are points on the scene, so BuildIceCream multiplies them by scaleX
// and scaleY.
constexpr engine::Vec2 kBowlSpots[4] = {{}, {454, 227}, {460, 329}, {467, 423}};

engine::ParticleEffect* Effect(const char* file, engine::Node* parent, engine::Vec2 at, float scale) {
    engine::ParticleEffect* effect = engine::ParticleEffect::create(file);
    // The result is null when the effect cannot be created, so callers test it before use.
    if (!effect) return nullptr;
    // The scene keeps the pointer for the whole stage, so the node must not remove itself when the
    // effect runs out.
    effect->setAutoRemoveOnFinish(false);
    effect->setScale(scale);
    effect->setPosition(at);
    effect->setVisible(false);
    parent->addChild(effect);
    return effect;
}

// The level the restaurant gives step `step` of a free station on.
int StationUnlock(const char* key, int step) {
    return Kitchen::StationUnlock(kSandwichKitchen, key, step);
}

bool TutorialKey(const char* key) {
    return Settings().getBoolForKey(key);
}

}  // namespace

engine::Scene* Sandwich::createScene() {
    return SceneWithScreen<Sandwich>();
}

Sandwich* Sandwich::create() {
    return engine::createAutoreleased<Sandwich>();
}

Sandwich::Sandwich() {
    ClockStopsUnderFailNote = true;
}

bool Sandwich::OrderTableHasStage() const {
    return SandwichOrderTable::find(LevelNumber, SubLevelNumber).has_value();
}

const KitchenTable& Sandwich::KitchenOf() const {
    return kSandwichKitchen;
}

const CustomerLayout& Sandwich::CustomerLayoutOf() const {
    return kCustomers;
}

// Copies levels and coin values into fields that serve as loop bounds, array indexes and picture
// numbers. Plate, fryer and coffee levels must stay within 0..3, because the spot tables have four
// entries with entry 0 unused.
void Sandwich::ReadKitchen() {
    const KitchenTable& k = kSandwichKitchen;
    noOfPlate = Kitchen::Level(k, "Sandwich_NoOfPlate");
    noOfFrayer = Kitchen::Level(k, "Sandwich_NoOfFrayer");
    juiceMachineValue = Kitchen::Level(k, "Sandwich_JuiceMachineValue");
    noOfGlassUpgade = Kitchen::Level(k, "Sandwich_NoOfGlassUpgade");
    sauceValue = Kitchen::Level(k, "Sandwich_SauceValue");
    eggValue = Kitchen::Level(k, "Sandwich_EggValue");
    noOfDecoration = Kitchen::Level(k, "Sandwich_NoOfDecoration");
    sandwichNo = Kitchen::Level(k, "Sandwich_SandwichNo");
    iceCreamMachineNo = Kitchen::Level(k, "Sandwich_IceCreamMachineNo");
    iceCreamValue = Kitchen::Level(k, "Sandwich_IceCreamValue");
    iceCreamBowlValue = Kitchen::Level(k, "Sandwich_IceCreamBowlValue");
    iceCreamNoOfDecoration = Kitchen::Level(k, "Sandwich_IceCreamNoOfDecoration");
    chocolateValue = Kitchen::Level(k, "Sandwich_ChocolateValue");
    fruitValue = Kitchen::Level(k, "Sandwich_FruitValue");
    // Coin values are looked up under the same keys as the levels above, so a renamed key has to
    // change in both places.
    breadCoin = Kitchen::ItemCoinValue(k, "Sandwich_SandwichNo");
    sauceCoin = Kitchen::ItemCoinValue(k, "Sandwich_SauceValue");
    eggCoin = Kitchen::ItemCoinValue(k, "Sandwich_EggValue");
    cupCoin = Kitchen::ItemCoinValue(k, "Sandwich_NoOfGlassUpgade");
    liquidCoin = Kitchen::ItemCoinValue(k, "Sandwich_IceCreamValue");
    bowlCoin = Kitchen::ItemCoinValue(k, "Sandwich_IceCreamBowlValue");
    chocolateCoin = Kitchen::ItemCoinValue(k, "Sandwich_ChocolateValue");
    fruitCoin = Kitchen::ItemCoinValue(k, "Sandwich_FruitValue");
}

// Turns the stage's table row into the arrays the customers are served from. The steps build on
// each other: dish counts, then the extras' codes, then the picture queue.
void Sandwich::SetCustomerOrder() {
    // The clamps keep each index inside the target table: 0..5, 0..199 and 0..9.
    TargetValue = LevelTarget[std::clamp(MainLevelNumber, 0, 5)][std::clamp(LevelNumber, 0, 199)]
                             [std::clamp(SubLevelNumber, 0, 9)];
    const std::optional<SandwichStageRow> row = SandwichOrderTable::find(LevelNumber, SubLevelNumber);
    // Without a row the target is set but the counts, the header and the order queue stay as they
    // were.
    if (!row) return;
    SandwichStageOrders orders = SandwichOrderTable::Apply(*row, isTimer);
    CustomerCount[LevelNumber] = orders.customers;
    // The header counts seconds on a timed stage and customers on the others.
    HeaderCounter = isTimer ? orders.seconds : orders.customers;
    // The row's list starts at 0 while the customer tables start at 1, so orders[0] belongs to
    // customer 1. The bound on m + 1 keeps the last write inside the tables.
    for (size_t m = 0; m < orders.orders.size() && m + 1 < kMaxCustomers; ++m) {
        const SandwichOrder& order = orders.orders[m];
        // The count is stored before the skip below, as TimeOutExtraCharacter needs it for the
        // extras too. With 10 customers on a timed stage, m = 10 is customer 11: its dish count is
        // kept, its codes are not.
        DishCount[SubLevelNumber][m + 1] = static_cast<int>(order.size());
        // the time extras' codes come from their band below
        if (isTimer && static_cast<int>(m) >= orders.customers) continue;
        for (size_t d = 0; d < order.size(); ++d)
            OrderRecord[m + 1][d + 1] = order[d];
    }
    // Runs after the loop, whose dish counts it reads, and before QueueOrderPictures, which reads
    // the codes it writes.
    if (isTimer) TimeOutExtraCharacter();
    OrderProblems = std::move(orders.problems);
    for (const std::string& problem : OrderProblems)
        engine::log("Sandwich: stage %d/%d orders: %s", LevelNumber, SubLevelNumber, problem.c_str());
    QueueOrderPictures();
}

// Flattens the orders into two lists, customer by customer and dish by dish. If customer 1 has two
// dishes and customer 2 has one, entries 0 and 1 are customer 1's and entry 2 is customer 2's.
void Sandwich::QueueOrderPictures() {
    const SandwichPictureLevels levels{sandwichNo,        noOfGlassUpgade, sauceValue,     eggValue,
                                       iceCreamBowlValue, iceCreamValue,   chocolateValue, fruitValue};
    // The names depend on the upgrade levels, so they are filled in before the loop below looks
    // them up by code.
    for (int code = 1; code <= SandwichOrderTable::kItemCodes; ++code)
        itemIconName[code] = SandwichOrderTable::Picture(code, levels);
    // Both lists start empty, so a second call replaces the queue instead of adding to it.
    OrderQueue.clear();
    OrderKeys.clear();
    const int all = RegularCustomers() + ExtraCustomers();
    for (int m = 1; m <= all && m < kMaxCustomers; ++m)
        for (int d = 1; d <= DishCount[std::clamp(SubLevelNumber, 0, 3)][m]; ++d) {
            // The clamp keeps the index within the names just filled: a code left at 0 is shown as
            // item 1.
            const int code = std::clamp(OrderRecord[m][d], 1, SandwichOrderTable::kItemCodes);
            OrderQueue.push_back(itemIconName[code]);
            // Pushed in step with OrderQueue, so one index gives both the picture and the dish
            // key.
            OrderKeys.push_back(SandwichOrderTable::DishKey(code));
        }
}

// Gives the extra customers of a timed stage their item codes. They follow straight after the
// regular ones: with 20 regulars, extras[0] goes to customer 21.
void Sandwich::TimeOutExtraCharacter() {
    const int n = RegularCustomers();
    const std::vector<SandwichOrder> extras = SandwichOrderTable::TimeOutExtraOrders(LevelNumber);
    for (size_t i = 0; i < extras.size() && n + 1 + static_cast<int>(i) < kMaxCustomers; ++i) {
        const int m = n + 1 + static_cast<int>(i);
        const int dishes = std::clamp(DishCount[std::clamp(SubLevelNumber, 0, 3)][m], 0, 3);
        // Stops at the shorter of the dish count and the order, so a count of 2 takes the first
        // two codes of a three-code order.
        for (int d = 1; d <= dishes && d <= static_cast<int>(extras[i].size()); ++d)
            OrderRecord[m][d] = extras[i][static_cast<size_t>(d - 1)];
    }
}

void Sandwich::SetHeader() {
    Header.SetHeader(Goal, TargetKind, TargetValue, HeaderCounter);
}

void Sandwich::PlaceWaitingCustomers() {
    // customers 5..N wait off the screen, left and right in turn
    const int n = std::min(RegularCustomers(), Customers.Count());
    // Customer 5 goes to -500 and customer 6 to 1200, both times scaleX. With fewer than five
    // customers the loop does nothing.
    for (int m = 5; m <= n; ++m) {
        engine::Skeleton* skeleton = Customers.CustomerSkeleton[m];
        skeleton->setPositionX((m % 2 == 1 ? -500 : 1200) * scaleX);
    }
}

// Builds the counter piece by piece. Dishes are made hidden, one for each plate and pan owned, and
// are children of their stand, so their places follow it.
void Sandwich::BuildKitchen() {
    Flights.LogDishes = false;  // our serves count their dishes quietly
    tableBase = OnLayer(this, "sandwich_table_base.png", {512, 384}, true, kStationZ);
    tableTop = OnLayer(this, "sandwich_table_top.png", {512, 384}, true, kCounterZ);
    plateStand = OnLayer(this, Format("sandwich_plate_%d.png", noOfPlate), {587, 301}, true, kCounterZ);
    for (int p = 1; p <= noOfPlate; ++p) {
        plateSpot[p] = kPlateSpots[p];
        plateSandwich[p] = engine::Sprite::create(SandwichPicture(2));
        plateSandwich[p]->setPosition(plateSpot[p]);
        plateSandwich[p]->setScale(kSpotScale[p]);
        plateSandwich[p]->setVisible(false);
        plateStand->addChild(plateSandwich[p]);
        // Toppings and the bin button are children of the sandwich, placed from its centre, so
        // they scale and hide with it.
        const engine::Vec2 centre = Centre(plateSandwich[p]);
        const int toppingLevel[3] = {0, sauceValue, eggValue};
        for (int j = 1; j <= 2; ++j) {
            plateTopping[p][j] = engine::Sprite::create(
                Format("sandwich_decoration%d_%d_%d.png", sandwichNo, j, toppingLevel[j]));
            plateTopping[p][j]->setPosition(centre);
            plateTopping[p][j]->setVisible(false);
            // Topping 1 gets the higher z and lies over topping 2; the bin button, at 5, stays
            // above both.
            plateSandwich[p]->addChild(plateTopping[p][j], j == 1 ? 2 : 1);
        }
        plateBinButton[p] = engine::Sprite::create("dustbin_food_button.png");
        plateBinButton[p]->setPosition(centre.x + 70, centre.y + 65);
        plateBinButton[p]->setVisible(false);
        plateSandwich[p]->addChild(plateBinButton[p], 5);
    }

    breadStack = OnLayer(this, Format("sandwich_bread_%d.png", sandwichNo), {736, 88}, true, kCounterZ);
    griddle = OnLayer(this, Format("sandwich_fryer%d.png", noOfFrayer), {874, 264}, true, kCounterZ);
    // Only slots up to noOfFrayer are built; the array entries above it get no sprites here.
    for (int i = 1; i <= noOfFrayer; ++i) {
        panSpot[i] = kPanSpots[i];
        frySpot[i] = kFrySpots[i];
        pan[i] = engine::Sprite::create(Format("sandwich_pan_%d.png", noOfFrayer));
        pan[i]->setPosition(panSpot[i]);
        pan[i]->setScale(kSpotScale[i]);
        // 4 - i puts the front pan on top: pan 1 has z 3, pan 3 has z 1. The sandwich has the same
        // z as its pan and is drawn over it because it is added later.
        griddle->addChild(pan[i], 4 - i);
        rawSandwich[i] = engine::Sprite::create(SandwichPicture(1));
        rawSandwich[i]->setPosition(frySpot[i]);
        rawSandwich[i]->setScale(kFryScale[i]);
        rawSandwich[i]->setVisible(false);
        griddle->addChild(rawSandwich[i], 4 - i);
        const engine::Vec2 centre = Centre(rawSandwich[i]);
        panTimerFrame[i] = engine::Sprite::create("timer1_1.png");
        panTimerFrame[i]->setPosition(centre.x + 30, centre.y + 20);
        // The timer hangs on the raw sandwich and so cannot show while the sandwich is hidden.
        rawSandwich[i]->addChild(panTimerFrame[i]);
        panTimerBar[i] = AddRadialTimer(panTimerFrame[i], "timer1_2.png", "timer1_3.png", &panTimerCap[i]);
        steamParticle[i] = Effect("AUT1MSteamBlack.plist", rawSandwich[i], {centre.x, centre.y + 10}, 0.6f);
        fireParticle[i] = Effect("BRT1TGrillFire.plist", rawSandwich[i], {centre.x, centre.y - 20}, 0.4f);
        if (fireParticle[i]) fireParticle[i]->setVisible(true);  // shown with its sandwich
    }

    const int toppingLevel[3] = {0, sauceValue, eggValue};
    // Both topping stations are always created, parked off the counter, so the code below can hide
    // or move either without a null test.
    for (int j = 1; j <= 2; ++j)
        toppingStation[j] = OnLayer(this, Format("sandwich_decorationplate_%d_%d.png", j, toppingLevel[j]),
                                    kParked, true, kCounterZ);
    if (LevelNumber < StationUnlock("Sandwich_NoOfDecoration", 1)) toppingStation[1]->setVisible(false);
    if (LevelNumber < 12) toppingStation[2]->setVisible(false);
    // Owning a station moves it onto the counter. With noOfDecoration at 1, station 2 stays at
    // kParked.
    if (noOfDecoration >= 1) {
        toppingStation[1]->setPosition(712 * scaleX, 232 * scaleY);
        if (noOfDecoration >= 2) toppingStation[2]->setPosition(695 * scaleX, 314 * scaleY);
    }

    BuildCoffee();
    BuildIceCream();

    dustbin = OnLayer(this, "sandwich_dustbin.png", {304, 14}, false, kStationZ);
    // Scaled like the other scene points, since it is a point on the screen and not inside a
    // parent.
    dustbinPoint = {309 * scaleX, 14 * scaleY};
}

void Sandwich::BuildCoffee() {
    coffeeMachine = OnLayer(this, Format("sandwich_coffee_machine_%d.png", juiceMachineValue), {515, 66},
                            true, kStationZ);
    for (int i = 1; i <= juiceMachineValue; ++i) {
        // This place is provisional, like those of the steam and the cups; the last loop sets all
        // three from kCoffeeSlots.
        coffeeTimerFrame[i] = OnLayer(this, "timer1_1.png", {46, 153}, false, kCounterZ);
        coffeeTimerFrame[i]->setVisible(false);
        coffeeTimerBar[i] =
            AddRadialTimer(coffeeTimerFrame[i], "timer1_2.png", "timer1_3.png", &coffeeTimerCap[i]);
        coffeeParticle[i] = engine::ParticleEffect::create("CoffeeParticle.plist");
        // A missing effect is skipped here and again when the slots are placed, so the machine
        // works without its steam.
        if (coffeeParticle[i]) {
            coffeeParticle[i]->setAutoRemoveOnFinish(false);
            coffeeParticle[i]->setPosition(1130, 97);
            coffeeParticle[i]->setScaleY(0.6f * scaleY);
            coffeeParticle[i]->setVisible(false);
            addChild(coffeeParticle[i], kCounterZ);
        }
    }
    for (int i = 1; i <= juiceMachineValue; ++i) {
        coffeeCup[i] = engine::Sprite::create(CupPicture(false));
        // Created far above the screen; the cup gets its real place in the loop below.
        coffeeCup[i]->setPosition(384, 5126);
        coffeeCup[i]->setScale(minscale);
        addChild(coffeeCup[i], kStationZ);
    }
    // The slots depend on how many cups the machine has: level 2 puts its cups at x 458 and 571,
    // level 3 at 438, 520 and 603.
    const CoffeeSlots& slots = kCoffeeSlots[juiceMachineValue];
    for (int i = 1; i <= juiceMachineValue; ++i) {
        coffeeCup[i]->setPosition(slots.cup[i] * scaleX, 43 * scaleY);
        if (coffeeParticle[i]) coffeeParticle[i]->setPosition(slots.steam[i] * scaleX, 79 * scaleY);
        coffeeTimerFrame[i]->setPosition(slots.timer[i] * scaleX, 118 * scaleY);
    }
}

// Builds the ice cream side even where it is not owned yet, so its pointers are set on every
// level. Being unlocked decides whether a station shows, being owned decides whether it gets its
// place on the counter.
void Sandwich::BuildIceCream() {
    iceLiquid = OnLayer(this, Format("ice_liquid_%d.png", iceCreamValue), {3050, 7900}, true, kCounterZ);
    if (iceCreamMachineNo >= 1) iceLiquid->setPosition(121 * scaleX, 153 * scaleY);
    if (LevelNumber < StationUnlock("Sandwich_IceCreamMachineNo", 1)) iceLiquid->setVisible(false);
    // With no machine the number would be 0, so max picks the picture of level 1.
    icePlate = OnLayer(this, Format("ice_plate_%d.png", std::max(iceCreamMachineNo, 1)), {451, 301}, true,
                       kCounterZ);

    const int toppingLevel[3] = {0, chocolateValue, fruitValue};
    for (int j = 1; j <= 2; ++j) {
        iceToppingStation[j] = OnLayer(this, Format("ice_decorationplate_%d_%d.png", j, toppingLevel[j]),
                                       kParked, true, kCounterZ);
        if (LevelNumber < StationUnlock("Sandwich_IceCreamMachineNo", 1))
            iceToppingStation[j]->setVisible(false);
    }
    freezer = OnLayer(this, FreezerPicture(0), {156, 321}, true, kFreezerZ);
    if (LevelNumber < StationUnlock("Sandwich_IceCreamMachineNo", 1)) freezer->setVisible(false);
    freezerTimerFrame = engine::Sprite::create("timer1_1.png");
    freezerTimerFrame->setPosition(173, 206);
    freezerTimerFrame->setVisible(false);
    // As a child of the freezer the timer is hidden along with it on levels before the unlock.
    freezer->addChild(freezerTimerFrame);
    freezerTimerBar = AddRadialTimer(freezerTimerFrame, "timer1_2.png", "timer1_3.png", &freezerTimerCap);

    // A second test on top of the machine's: a topping station hides if either the machine or its
    // own step is not yet unlocked at this level.
    if (LevelNumber < StationUnlock("Sandwich_IceCreamNoOfDecoration", 1))
        iceToppingStation[1]->setVisible(false);
    if (LevelNumber < StationUnlock("Sandwich_IceCreamNoOfDecoration", 2))
        iceToppingStation[2]->setVisible(false);
    // Toppings take their place only if a machine is owned too, as they are of no use without one.
    if (iceCreamNoOfDecoration >= 1 && iceCreamMachineNo >= 1) {
        iceToppingStation[1]->setPosition(329 * scaleX, 232 * scaleY);
        if (iceCreamNoOfDecoration >= 2) iceToppingStation[2]->setPosition(349 * scaleX, 325 * scaleY);
    }

    static constexpr float kBowlScale[4] = {0, 1, 0.95f, 0.9f};
    const int toppingLevelOf[3] = {0, chocolateValue, fruitValue};
    // All three bowls are built whatever the machine level, but only as many get a spot: with
    // iceCreamMachineNo at 2, bowls 1 and 2 are placed and bowl 3 stays hidden where it was made.
    for (int i = 1; i <= 3; ++i) {
        iceBowl[i] = OnLayer(this, Format("ice_bowl_%d_%d.png", iceCreamBowlValue, iceCreamValue), {305, 79},
                             true, kCounterZ);
        // The bowl's own size, smaller for the higher spots, is multiplied by the screen scale.
        iceBowl[i]->setScale(kBowlScale[i] * scaleX, kBowlScale[i] * scaleY);
        iceBowl[i]->setVisible(false);
        for (int j = 1; j <= 2; ++j) {
            iceBowlTopping[i][j] = engine::Sprite::create(
                Format("ice_decoration%d_%d_%d.png", iceCreamMachineNo, j, toppingLevelOf[j]));
            iceBowlTopping[i][j]->setPosition(Centre(iceBowl[i]));
            iceBowlTopping[i][j]->setVisible(false);
            // Toppings belong to their bowl and go with it when it hides or moves.
            iceBowl[i]->addChild(iceBowlTopping[i][j]);
        }
        if (iceCreamMachineNo >= i)
            iceBowl[i]->setPosition(kBowlSpots[i].x * scaleX, kBowlSpots[i].y * scaleY);
    }
}

void Sandwich::BuildNotes() {
    // Level 1's hint is the default and is also built on levels without a tutorial; levels 4 and 7
    // replace it.
    const char* picture = "sandwich_indication.png";
    const char* text = "Tap on raw sandwich.";
    if (LevelNumber == 4) {
        picture = "ice_cream_liquid_indication.png";
        text = "Tap on icecream mix.";
    } else if (LevelNumber == 7) {
        picture = "sandwich_decoration_indication.png";
        text = "Tap on ketchup.";
    }
    BuildTutorialNotes(picture, text, 29);
}

void Sandwich::StartCustomers() {
    // A tutorial runs only if its hint is still to be done and this is its level. All other cases
    // reach the last branch, which opens every area.
    if (!TutorialKey("isHintDone4") && LevelNumber == 1) {
        isBreadTapEnabled = true;
        isPlateTapEnabled = isCupTapEnabled = isToppingTapEnabled = false;
    } else if (!TutorialKey("isICHintDone") && LevelNumber == 4) {
        isIceMixTapEnabled = true;
        isBreadTapEnabled = isPlateTapEnabled = isCupTapEnabled = isToppingTapEnabled = isBowlTapEnabled =
            false;
    } else if (!TutorialKey("isSauceHintDone") && LevelNumber == 7) {
        // The ketchup step needs a finished sandwich first, so bread, grill and plate are open
        // while toppings, cups and ice cream wait.
        isBreadTapEnabled = isGrillTapEnabled = isPlateTapEnabled = true;
        isCupTapEnabled = isToppingTapEnabled = isIceMixTapEnabled = isBowlTapEnabled = false;
    } else {
        isBreadTapEnabled = isGrillTapEnabled = isPlateTapEnabled = isToppingTapEnabled = isCupTapEnabled =
            isIceMixTapEnabled = isBowlTapEnabled = true;
        NormalCustomerStart();
        return;
    }
    // No taps are taken until TutorialCustomerEntering turns touches back on.
    TouchStatus(false);
    // Run as an action, so customer 1 sets off when the scene's actions are next stepped and not
    // inside this call.
    runAction(engine::CallFunc::create([this] { Customers.CharcterEntry(1); }));
}

void Sandwich::TutorialCustomerEntering() {
    hintPicture->runAction(
        engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(), nullptr));
    // Picture and note appear together after one second, and touches come back right after the
    // note, so the player sees the hint before a tap counts.
    hintNote->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(),
                                                 engine::CallFunc::create([this] { TouchStatus(true); }),
                                                 nullptr));
}

// Stops or resumes the timers of all three stations together; one left out would run on during a
// pause.
void Sandwich::PauseStations(bool pause) {
    Fryer.PauseBars(pause);
    // Coffee bars exist only up to the machine's level, so the loop must not go further.
    for (int i = 1; i <= juiceMachineValue; ++i) {
        if (pause)
            coffeeTimerBar[i]->pause();
        else
            coffeeTimerBar[i]->resume();
    }
    // Needs no test for the machine, as BuildIceCream makes the freezer's bar on every level.
    if (pause)
        freezerTimerBar->pause();
    else
        freezerTimerBar->resume();
}
