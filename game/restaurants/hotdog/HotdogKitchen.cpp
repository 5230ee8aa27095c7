// The hot-dog kitchen as the stage opens: table, plate and buns, trays, fryer, topping bowls, tea
// kettle and cups, fries station, dustbin and the tutorial note. Every food node starts hidden.

#include "game/upgrades/HotdogKitchen.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/upgrades/Kitchen.h"

namespace {

// Higher values draw in front, so cups and fries boxes at 55 pass over the bun tray at 52.
constexpr int kTrayZ = 52;
constexpr int kServingZ = 55;

// Slots count from 1, so entry 0 is a blank. Plate and fryer points lie in the coordinates of
// their parent sprite and are used as they stand, while bowls, cup rests and box rests are screen
// points that go through Scaled.
constexpr engine::Vec2 kPlatePositions[5] = {{}, {77, 68}, {247, 68}, {92, 181}, {230, 178}};
constexpr engine::Vec2 kFryerSlots[5] = {{}, {218, 124}, {98, 127}, {130, 221}, {250, 223}};
constexpr engine::Vec2 kBowls[3] = {{}, {515, 99}, {654, 99}};
constexpr engine::Vec2 kKettle{867, 397};
// Where the cups rest and the fries boxes stand, by their count.
constexpr engine::Vec2 kCupRest[4][4] = {
    {},
    {{}, {809, 313}},
    {{}, {756, 354}, {844, 307}},
    {{}, {737, 384}, {809, 313}, {920, 306}},
};
constexpr engine::Vec2 kFriesBoxRest[4][4] = {
    {},
    {{}, {857, 201}},
    {{}, {770, 201}, {940, 201}},
    {{}, {753, 201}, {857, 201}, {962, 201}},
};
// Must stay equal to kBoxStart in HotdogFries.cpp: the box is created here, and MakeFries puts it
// back at that point before each slide.
constexpr engine::Vec2 kFriesBoxStart{821, 79};
constexpr int kFriesLevel = 18;

engine::Vec2 Scaled(engine::Vec2 p) {
    return {p.x * scaleX, p.y * scaleY};
}

engine::Sprite* Hidden(engine::Sprite* sprite) {
    sprite->setVisible(false);
    return sprite;
}

// Adds a hidden particle effect to a node, dy above its centre (below it when negative). Returns
// null when the effect can't be created, so the steam and fire entries of a slot may be null and
// need a check before use.
engine::ParticleEffect* Effect(engine::Node* on, const char* file, float scale, float dy) {
    engine::ParticleEffect* effect = engine::ParticleEffect::create(file);
    if (!effect) return nullptr;
    // they live with the sausage, shown while it steams or burns
    effect->setAutoRemoveOnFinish(false);
    effect->setScale(scale);
    const engine::Vec2 centre = Centre(on);
    effect->setPosition(centre.x, centre.y + dy);
    effect->setVisible(false);
    on->addChild(effect);
    return effect;
}

}  // namespace

// Builds from the kitchen levels already held in the members, since they choose the pictures and
// the number of plates, slots, cups and boxes. The arrays have room for four plates and fryer
// slots and for three cups and boxes, counted from 1.
void Hotdog::BuildKitchen() {
    TableFront = OnLayer(this, "hotdog_table_base.png", {512, 384}, true, kStationZ);
    Table = OnLayer(this, "hotdog_table_top.png", {512, 384}, true, kCounterZ);
    BuildBuns();
    BunTray = OnLayer(this, Format("hotdog_plate_bun_%d.png", HotdogNo), {373, 95}, true, kTrayZ);
    SausageTray =
        OnLayer(this, Format("hotdog_plate_sausage_%d.png", TikkiValue), {193, 88}, true, kStationZ);
    BuildFryer();

    // Both bowls are created far outside the screen, and only an owned topping is moved to its
    // place: with NoOfDecoration 1 the mayonnaise bowl goes to {515, 99} and the leaf bowl stays
    // away. Both pointers are therefore set at any level.
    for (int t = 1; t <= 2; ++t) {
        DecorationBowls[t] = OnLayer(this, Format("hotdog_decorationplate_%d_%d.png", t, DecorationValue[t]),
                                     {4260, 900}, true, kCounterZ);
        if (NoOfDecoration >= t) DecorationBowls[t]->setPosition(Scaled(kBowls[t]));
        // Owning the topping is not enough: below its unlock level the bowl is hidden as well.
        if (LevelNumber < Kitchen::StationUnlock(kHotdogKitchen, "Hotdog_NoOfDecoration", t))
            DecorationBowls[t]->setVisible(false);
    }

    BuildTea();
    BuildFries();

    DustbinSprite = OnLayer(this, "hotdog_dustbin.png", {54, 66}, false, kStationZ);
    DustbinPoint = Scaled({60, 75});
}

// Each dish hangs from its bun back, BunSlots[b], so showing or hiding that one node shows or
// hides the whole dish. The sausage, toppings and dustbin button also have their own visibility,
// which lets them appear one at a time on a visible bun.
void Hotdog::BuildBuns() {
    PlateTray = OnLayer(this, Format("hotdog_plate_%d.png", NoOfPlate - 1), {509, 275}, true, kCounterZ);
    for (int b = 1; b <= NoOfPlate; ++b) {
        PlatePositions[b] = kPlatePositions[b];
        BunSlots[b] = Hidden(engine::Sprite::create("hotdog_bun_back.png"));
        BunSlots[b]->setPosition(PlatePositions[b]);
        // Plates 3 and 4 form the back row, so they are drawn a little smaller; the sausage,
        // toppings and button inherit the scale.
        if (b >= 3) BunSlots[b]->setScale(0.9f);
        PlateTray->addChild(BunSlots[b]);
        const engine::Vec2 centre = Centre(BunSlots[b]);
        BunSausages[b] = Hidden(engine::Sprite::create(Format("hotdog_sausage_%d.png", TikkiValue)));
        BunSausages[b]->setPosition(centre);
        BunSlots[b]->addChild(BunSausages[b]);
        // Not hidden itself: it appears together with the bun back it is attached to.
        BunFronts[b] = engine::Sprite::create(Format("hotdog_bun_front_%d.png", HotdogNo));
        BunFronts[b]->setPosition(centre);
        BunSlots[b]->addChild(BunFronts[b]);
        // the mayonnaise over the bun, the leaf behind it
        static constexpr int kToppingZ[3] = {0, 2, -1};
        for (int t = 1; t <= 2; ++t) {
            BunDecorations[b][t] =
                Hidden(engine::Sprite::create(Format("hotdog_decoration%d_%d.png", t, DecorationValue[t])));
            BunDecorations[b][t]->setPosition(centre);
            BunSlots[b]->addChild(BunDecorations[b][t], kToppingZ[t]);
        }
        PlateDustbinButtons[b] = Hidden(engine::Sprite::create("dustbin_food_button.png"));
        PlateDustbinButtons[b]->setPosition(centre.x + 50, centre.y + 45);
        // Drawn at 5, above the mayonnaise at 2, so that a topping can't cover the button.
        BunSlots[b]->addChild(PlateDustbinButtons[b], 5);
    }
}

// The picture number is one less than the slot count, so two slots use "hotdog_fryer_1.png". The
// timer and both effects are children of the sausage and vanish with it when it is hidden.
void Hotdog::BuildFryer() {
    FryerSprite = OnLayer(this, Format("hotdog_fryer_%d.png", NoOfFrayer - 1), {196, 282}, true, kCounterZ);
    for (int p = 1; p <= NoOfFrayer; ++p) {
        FryerSlotPositions[p] = kFryerSlots[p];
        FryerSausages[p] = Hidden(engine::Sprite::create(SausagePicture(1)));
        FryerSausages[p]->setPosition(FryerSlotPositions[p]);
        FryerSprite->addChild(FryerSausages[p], 52);
        const engine::Vec2 centre = Centre(FryerSausages[p]);
        FryerTimerBacks[p] = engine::Sprite::create("timer1_1.png");
        FryerTimerBacks[p]->setPosition(centre.x + 30, centre.y + 20);
        FryerSausages[p]->addChild(FryerTimerBacks[p]);
        FryerBars[p] =
            AddRadialTimer(FryerTimerBacks[p], "timer1_2.png", "timer1_3.png", &FryerTimerFronts[p]);
        FryerSteam[p] = Effect(FryerSausages[p], "AUT1MSteamBlack.plist", 0.8f, 5);
        // the fire shows on a burnt sausage only
        FryerFire[p] = Effect(FryerSausages[p], "BRT1TGrillFire.plist", 0.4f, -20);
    }
}

// JuiceMachineValue picks the kettle picture and is also the number of cups. At 2, two hidden cups
// are made at the kettle, with rest places {756, 354} and {844, 307} taken from row 2 of kCupRest
// before scaling.
void Hotdog::BuildTea() {
    JuiceMachineSprite =
        OnLayer(this, Format("hotdog_tea_kettle_%d.png", JuiceMachineValue), kKettle, false, kCounterZ);
    const engine::Vec2 kettle = Centre(JuiceMachineSprite);
    JuiceTimerBack = Hidden(engine::Sprite::create("timer1_1.png"));
    JuiceTimerBack->setPosition(kettle.x + 30, kettle.y + 20);
    JuiceMachineSprite->addChild(JuiceTimerBack);
    JuiceProgressBar = AddRadialTimer(JuiceTimerBack, "timer1_2.png", "timer1_3.png", &JuiceTimerFront);

    for (int c = 1; c <= JuiceMachineValue; ++c) {
        GlassStartPositions[c] = Scaled(kKettle);
        GlassRestPositions[c] = Scaled(kCupRest[JuiceMachineValue][c]);
        Glasses[c] = Hidden(OnLayer(this, TeaCupPicture(), kKettle, false, kServingZ));
    }
}

// The fryer sprite is made even when there are no boxes, so TapFriesFryer can ask for its
// visibility without a null check. The overlay exists only when there are boxes.
void Hotdog::BuildFries() {
    // the station's picture follows the kettle's level
    FriesFryer = Hidden(
        OnLayer(this, Format("hotdog_fries_fryer_%d.png", JuiceMachineValue), {831, 71}, true, kStationZ));
    FriesTimerBack = Hidden(engine::Sprite::create("timer1_1.png"));
    FriesTimerBack->setPosition(150, 54);
    // Drawn at 2 so that the timer stays in front of the basket, which is added at the default
    // order.
    FriesFryer->addChild(FriesTimerBack, 2);
    FriesProgressBar = AddRadialTimer(FriesTimerBack, "timer1_2.png", "timer1_3.png", &FriesTimerFront);
    if (FriesBoxNo > 0) {
        FriesFryer->setVisible(true);
        FriesFryerOverlay = Hidden(engine::Sprite::create(FriesFryerPicture(1)));
        FriesFryerOverlay->setPosition(Centre(FriesFryer));
        FriesFryer->addChild(FriesFryerOverlay);
    }
    // Has to come after the fryer is shown above: below level 18 the station stays closed even
    // when boxes are owned.
    if (LevelNumber < kFriesLevel) FriesFryer->setVisible(false);
    // The row of rest places is chosen by the box count, so three boxes stand at x 753, 857 and
    // 962, while a single box takes the middle place, 857. Each box waits hidden at the start
    // point until MakeFries fills it.
    for (int f = 1; f <= FriesBoxNo; ++f) {
        FriesBoxPos[f] = Scaled(kFriesBoxRest[FriesBoxNo][f]);
        FriesBoxes[f] = Hidden(OnLayer(this, FriesPicture(), kFriesBoxStart, false, kServingZ));
    }
}

// Picture and text must be chosen by the same test, or the highlight would point at one station
// while the note names another. Each level other than 4 and 18 gets the bun tray texts.
void Hotdog::BuildNotes() {
    const char* picture = LevelNumber == 4    ? "hotdog_sauce_indication.png"
                          : LevelNumber == 18 ? "hotdog_fries_fryer_indication.png"
                                              : "hotdog_bun_plate_indication.png";
    const char* text = LevelNumber == 4    ? "Tap on mayonnaise bowl."
                       : LevelNumber == 18 ? "Tap on fryer"
                                           : "Tap on hotdog bun.";
    BuildTutorialNotes(picture, text, 30);
}
