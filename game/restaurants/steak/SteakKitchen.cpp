// The Steak kitchen as the stage set-up builds it: counter, plates, raw-steak tray, grill, topping
// stations, cola machines, dustbin and the tutorial note.

#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/steak/Steak.h"

namespace {

// Order among the grill sprite's own children; it is not compared with kStationZ or kCounterZ,
// which order the children of the layer.
constexpr int kGrillSteakZ = 52;

// Offsets inside PlateTable, so taps on plates have to be tested in that sprite's space. Plates
// count from 1 and slot 0 is a filler; NoOfPlate can be at most 4.
constexpr engine::Vec2 kPlates[5] = {{}, {80, 54}, {260, 53}, {94, 164}, {253, 165}};
// Offsets inside the Grill sprite, again from index 1 and for at most four slots.
constexpr engine::Vec2 kGrillSlots[5] = {{}, {245, 110}, {122, 108}, {94, 210}, {214, 212}};
// Topping stations: where each stands once granted, and the level below which it is hidden.
constexpr engine::Vec2 kStations[5] = {{}, {447, 110}, {580, 110}, {324, 127}, {702, 127}};
// By topping kind: lime from level 3, leaf from 7, pesto from 10, sauce from 13. The order table
// first uses L, C, P and K at these same levels, so the two must move together or customers would
// ask for a dish whose station is hidden.
constexpr int kStationShownFrom[5] = {0, 3, 7, 10, 13};

// Cola machines by machine count: machine, big glass at the machine, glass at rest.
const DrinkPlace kColaPlaces[4][4] = {
    {},
    {{}, {{98, 422}, {135, 423}, {183, 195}}},
    {{}, {{60, 405}, {93, 404}, {130, 214}}, {{115, 434}, {167, 439}, {249, 264}}},
    {{},
     {{58, 355}, {91, 377}, {67, 167}},
     {{111, 386}, {158, 416}, {182, 213}},
     {{165, 414}, {220, 446}, {270, 274}}},
};

// The position is taken as it stands, in the parent's own units with no screen scale. The sprite
// then belongs to the parent and is hidden along with it.
engine::Sprite* OnNode(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z = 0) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

// Needs the kitchen levels already read, because counts and picture names come from them.
// Everything that appears during play is created here once, hidden, and reused.
void Steak::BuildKitchen() {
    Flights.LogDishes = false;  // our serves count their dishes quietly
    TableBase1 = OnLayer(this, "steak_table_base_1.png", {512, 384}, true, kStationZ);
    TableBase2 = OnLayer(this, "steak_table_base_2.png", {512, 384}, true, kCounterZ);
    TableTop = OnLayer(this, "steak_table_top.png", {512, 384}, true, kCounterZ);
    // Table pictures are numbered one below the plate count: three plates give steak_table_2.png.
    // ServingPlatePicture uses the same numbering.
    PlateTable = OnLayer(this, Format("steak_table_%d.png", NoOfPlate - 1), {519, 310}, true, kCounterZ);
    for (int p = 1; p <= NoOfPlate; ++p) {
        PlatePos[p] = kPlates[p];
        Plates[p] = OnNode(PlateTable, Format("steak_plate_cutlet_%d.png", SteakNo), PlatePos[p]);
        // Plates 3 and 4 form the upper row (y 164 and 165 against 54 and 53) and are drawn at
        // nine tenths. Their topping layers are children and shrink with them.
        if (p >= 3) Plates[p]->setScale(0.9f);
        Plates[p]->setVisible(false);
        for (int layer = 1; layer <= 2; ++layer) {
            // Picture and order are placeholders: AddTopping sets both for the topping tapped
            // before it shows the layer.
            PlateToppings[p][layer] = OnNode(Plates[p], "steak_cutlet_dec_1_1.png", Centre(Plates[p]), 2);
            PlateToppings[p][layer]->setVisible(false);
        }
    }

    SteakBox = OnLayer(this, Format("steak_plate_steak_%d.png", SteakNo), {867, 47}, true, kStationZ);
    BuildGrill();

    // Indexed by topping kind, in the same order as kStations, kStationShownFrom and
    // ToppingPicture.
    const int levels[5] = {0, LimeValue, CabbageValue, LimePestoValue, CabbagePestoValue};
    for (int t = 1; t <= 4; ++t) {
        // The station is first parked far to the right of the counter, whose centre is x 512, and
        // is brought in just when NoOfDecoration grants it. Decorations[t] is therefore set for
        // all four kinds.
        Decorations[t] =
            OnLayer(this, Format("steak_decoration_%d_%d.png", t, levels[t]), {4260, 900}, false, kCounterZ);
        if (NoOfDecoration >= t)
            Decorations[t]->setPosition(kStations[t].x * scaleX, kStations[t].y * scaleY);
        // Hides a granted station too when an early level is played, such as lime on level 2. The
        // tap dispatch tests visibility, so a hidden station takes no taps.
        if (LevelNumber < kStationShownFrom[t]) Decorations[t]->setVisible(false);
    }

    BuildColaMachines();

    DustbinSprite = OnLayer(this, "steak_dustbin.png", {178, 30}, false, kStationZ);
    // Where thrown food lands. It is in layer units like TouchPoint, the other end of the flight.
    DustbinPoint = {183 * scaleX, 71 * scaleY};
}

// Timer, steam and fire all hang on the slot's steak sprite, so showing or hiding that one sprite
// handles the whole slot. NoOfFrayer must not exceed 4.
void Steak::BuildGrill() {
    Grill = OnLayer(this, Format("steak_grill_%d.png", NoOfFrayer - 1), {871, 295}, true, kCounterZ);
    for (int s = 1; s <= NoOfFrayer; ++s) {
        GrillPos[s] = kGrillSlots[s];
        GrillSteaks[s] = OnNode(Grill, CutletPicture(1), GrillPos[s], kGrillSteakZ);
        GrillSteaks[s]->setVisible(false);
        // Children are placed from the steak's lower left corner, so half its size is the centre
        // from which the timer and effects are offset.
        const engine::Size steak = GrillSteaks[s]->getContentSize();
        GrillBarBacks[s] =
            OnNode(GrillSteaks[s], "timer1_1.png", {steak.width / 2 + 30, steak.height / 2 + 20});
        GrillBars[s] = AddRadialTimer(GrillBarBacks[s], "timer1_2.png", "timer1_3.png", &GrillBarTops[s]);
        GrillSteam[s] = engine::ParticleEffect::create("AUT1MSteamBlack.plist");
        GrillFire[s] = engine::ParticleEffect::create("BRT1TGrillFire.plist");
        // Steam starts hidden, 10 above the steak's centre; fire starts visible, 20 below it, and
        // so appears with the first steak shown in the slot.
        const struct {
            engine::ParticleEffect* effect;
            float scale, dy;
            bool shown;
        } effects[2] = {{GrillSteam[s], 0.6f, 10, false}, {GrillFire[s], 0.4f, -20, true}};
        for (const auto& e : effects) {
            // A particle file that fails to load leaves a null pointer; the slot then works
            // without that effect.
            if (!e.effect) continue;
            // they live with the slot's steak, shown with it
            e.effect->setAutoRemoveOnFinish(false);
            e.effect->setScale(e.scale);
            e.effect->setPosition(steak.width / 2, steak.height / 2 + e.dy);
            e.effect->setVisible(e.shown);
            GrillSteaks[s]->addChild(e.effect);
        }
    }
}

// The count picks a row of kColaPlaces, so it must lie between 0 and 3. With 0 machines the row is
// empty and the loop below does nothing.
void Steak::BuildColaMachines() {
    const int count = JuiceMachineValue;
    DrinkStyle style;
    style.screenScale = false;
    style.machineScale = count == 3 ? 0.9f : 1.0f;
    // Machine 1 is drawn over machine 2, and 2 over 3, where their pictures overlap.
    style.machineZ[1] = 55;
    style.machineZ[2] = 54;
    style.machineZ[3] = 53;
    style.glassZ = 55;
    Drinks.BuildMachines(
        this, count, kColaPlaces[count],
        {"steak_cola_machine.png", nullptr, Format("steak_big_glass_%d.png", NoOfGlassUpgade)}, style);
    for (int m = 1; m <= Drinks.Count(); ++m) {
        engine::Sprite* machine = Drinks.Mixer[m];
        const engine::Vec2 centre = Centre(machine);
        // Glass picture 1, the bubbles, then pictures 2 and 3 all join the machine at the default
        // order, so the sequence of these calls layers them, with the bubbles between pictures 1
        // and 2.
        SmallGlasses1[m] = OnNode(machine, Format("steak_small_glass%d_1.png", NoOfGlassUpgade), centre);
        ColaBubbles[m] = engine::ParticleEffect::create("CoffeeParticle.plist");
        if (ColaBubbles[m]) {
            ColaBubbles[m]->setAutoRemoveOnFinish(false);
            ColaBubbles[m]->setPosition(113, 97);
            ColaBubbles[m]->setScaleY(0.7f);
            ColaBubbles[m]->setVisible(false);
            machine->addChild(ColaBubbles[m]);
        }
        SmallGlasses2[m] = OnNode(machine, Format("steak_small_glass%d_2.png", NoOfGlassUpgade), centre);
        SmallGlasses3[m] = OnNode(machine, Format("steak_small_glass%d_3.png", NoOfGlassUpgade), centre);
        SmallGlasses3[m]->setVisible(false);
    }
    Drinks.BuildGlasses(this);
    // Both callbacks index SmallGlasses3 and ColaBubbles by machine number, so they are set once
    // those arrays are filled.
    Drinks.onFillStart = [this](int m, float seconds) { ColaFillStart(m, seconds); };
    Drinks.onFillEnd = [this](int m) { ColaFillEnd(m); };
}

void Steak::BuildNotes() {
    // Level 3 introduces lime and gets its own note. On other levels the note begins with the raw
    // steak, and the tutorial steps later change its text.
    const bool lime = LevelNumber == 3;
    BuildTutorialNotes(lime ? "steak_lime_indication.png" : "steak_tikki_indication.png",
                       lime ? "Tap on lime." : "Tap on raw steak.", 30);
}
