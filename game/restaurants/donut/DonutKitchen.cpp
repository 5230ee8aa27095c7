// The Donut kitchen as the set-up builds it: table, plates, raw donuts, fryer, cream bowls,
// sprinkle box, juice machine with its glasses, dustbin and the tutorial note.

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/donut/Donut.h"
#include "game/upgrades/DonutKitchen.h"
#include "game/upgrades/Kitchen.h"

namespace {

// Fryer donuts take this z inside the fryer sprite, while the sprinkle box takes it on the stage
// itself, one above the counter.
constexpr int kFryerDonutZ = 52;
constexpr int kGlassZ = 55;

// Plate and fryer places are relative to their tray or fryer sprite, not to the stage. Index 0 is
// unused, and the tables hold at most four of each.
constexpr engine::Vec2 kPlatePositions[5] = {{}, {105, 73}, {281, 73}, {112, 190}, {272, 190}};
constexpr engine::Vec2 kFryerSlots[5] = {{}, {230, 97}, {118, 98}, {78, 198}, {190, 200}};
constexpr engine::Vec2 kBowls[4] = {{}, {282, 176}, {313, 271}, {339, 355}};
// Bowls not yet owned stand here, far beyond the places of the working stations. They still exist
// as nodes, so code may touch CreamBowls[1] to [3] without a null check.
constexpr engine::Vec2 kParked{4260, 900};
constexpr engine::Vec2 kSprinkleParked{7810, 3590};
constexpr engine::Vec2 kGlassStart{91, 126};
// Where full glasses wait, by machine level.
constexpr engine::Vec2 kGlassRest[4][4] = {
    {},
    {{}, {154, 325}},
    {{}, {98, 276}, {212, 365}},
    {{}, {87, 286}, {163, 354}, {237, 426}},
};

}  // namespace

// Builds the stations from the levels ReadKitchen stored, so it must run after that. Nodes that
// appear only during play, such as donuts, creams and full glasses, are created now and hidden, so
// play only has to show them.
void Donut::BuildKitchen() {
    TableFront = OnLayer(this, "donut_table_1.png", {512, 384}, true, kStationZ);
    Table = OnLayer(this, "donut_table.png", {512, 384}, true, kCounterZ);

    // Tray pictures count from 0: one plate uses donut_plate_0.png and four use donut_plate_3.png.
    PlateTray = OnLayer(this, Format("donut_plate_%d.png", NoOfPlate - 1), {544, 255}, true, kCounterZ);
    // Level 0 borrows the level 1 picture, because the sprinkle node is made even when no box is
    // owned.
    const std::string sprinkle = Format("donut_sprinkle_%d.png", std::max(SprinkleBoxValue, 1));
    for (int k = 1; k <= NoOfPlate; ++k) {
        PlatePositions[k] = kPlatePositions[k];
        Plates[k] = engine::Sprite::create(Format("plate_donut_%d.png", DonutNo));
        Plates[k]->setPosition(PlatePositions[k]);
        // Plates 3 and 4 form the upper row at height 190 and are drawn smaller.
        if (k >= 3) Plates[k]->setScale(0.9f);
        Plates[k]->setVisible(false);
        PlateTray->addChild(Plates[k]);
        // Cream, sprinkles and button are children of the plate, so they are placed from its own
        // centre and move with it.
        const engine::Vec2 centre = Centre(Plates[k]);
        PlateCreams[k] = engine::Sprite::create("cream1_1.png");
        PlateCreams[k]->setPosition(centre);
        PlateCreams[k]->setVisible(false);
        Plates[k]->addChild(PlateCreams[k]);
        PlateSprinkles[k] = engine::Sprite::create(sprinkle);
        PlateSprinkles[k]->setPosition(centre);
        PlateSprinkles[k]->setVisible(false);
        Plates[k]->addChild(PlateSprinkles[k]);
        PlateDustbinButtons[k] = engine::Sprite::create("dustbin_food_button.png");
        PlateDustbinButtons[k]->setPosition(centre.x + 70, centre.y + 65);
        PlateDustbinButtons[k]->setVisible(false);
        Plates[k]->addChild(PlateDustbinButtons[k], 5);
    }

    DonutTray = OnLayer(this, Format("donut_base_plate_%d.png", DonutNo), {617, 57}, true, kStationZ);

    FryerSprite = OnLayer(this, Format("donut_fryer_%d.png", NoOfFrayer - 1), {887, 307}, true, kCounterZ);
    for (int k = 1; k <= NoOfFrayer; ++k) {
        FryerSlotPositions[k] = kFryerSlots[k];
        FryerDonuts[k] = engine::Sprite::create(FryPicture(1, 1));
        FryerDonuts[k]->setPosition(FryerSlotPositions[k]);
        FryerDonuts[k]->setVisible(false);
        // The slot positions hold because the donut hangs on the fryer; its timer and burn effects
        // hang on the donut in turn.
        FryerSprite->addChild(FryerDonuts[k], kFryerDonutZ);
        FryerTimerBacks[k] = AddItemTimer(FryerDonuts[k], &FryerBars[k], &FryerTimerFronts[k]);
        AddBurnEffects(FryerDonuts[k], &FryerSteam[k], &FryerFire[k]);
    }

    for (int b = 1; b <= 3; ++b) {
        CreamBowls[b] =
            OnLayer(this, Format("donut_decoration_%d_%d.png", b, BowlValue[b]), kParked, true, kCounterZ);
        // With NoOfBowl 2, bowls 1 and 2 move to the counter and bowl 3 stays parked. The scale
        // factors are applied by hand here, as setPosition is called directly.
        if (NoOfBowl >= b) CreamBowls[b]->setPosition(kBowls[b].x * scaleX, kBowls[b].y * scaleY);
        // A separate test from ownership: below the station's unlock level the bowl is hidden
        // wherever it stands.
        if (LevelNumber < Kitchen::StationUnlock(kDonutKitchen, "Donut_NoOfBowl", b))
            CreamBowls[b]->setVisible(false);
    }

    SprinkleBoxSprite = OnLayer(this, Format("donut_sprinkle_bowl_%d.png", std::max(SprinkleBoxValue, 1)),
                                {460, 50}, true, kFryerDonutZ);
    // Made at its counter place first, then moved away when the box level is 0.
    if (SprinkleBoxValue < 1)
        SprinkleBoxSprite->setPosition(kSprinkleParked.x * scaleX, kSprinkleParked.y * scaleY);
    if (LevelNumber < Kitchen::StationUnlock(kDonutKitchen, "Donut_SprinkleBoxValue", 1))
        SprinkleBoxSprite->setVisible(false);

    JuiceMachineSprite = OnLayer(this, MixerPicture(2), {91, 122}, false, kCounterZ);
    JuiceTimerBack = AddItemTimer(JuiceMachineSprite, &JuiceProgressBar, &JuiceTimerFront);
    JuiceTimerBack->setVisible(false);
    for (int g = 1; g <= JuiceMachineValue; ++g) {
        GlassStartPositions[g] = kGlassStart;
        // The machine level sets both the number of glasses and the row of waiting places. At
        // level 2, glass 1 rests at 98, 276 and glass 2 at 212, 365; level 3 is the last row.
        GlassRestPositions[g] = kGlassRest[JuiceMachineValue][g];
        // The glasses share one starting point under the machine, so they stay hidden until used.
        Glasses[g] = OnLayer(this, GlassPicture(), kGlassStart, false, kGlassZ);
        Glasses[g]->setVisible(false);
    }

    DustbinSprite = OnLayer(this, "donut_dustbin_1.png", {941, 76}, false, kStationZ);
    DustbinPoint = {943, 74};
}

void Donut::BuildNotes() {
    // Code 3, the first cream dish, enters at level 3, so that level explains the bowl and any
    // other level explains the raw donut.
    const bool cream = LevelNumber == 3;
    BuildTutorialNotes(cream ? "donut_cream_indication.png" : "donut_donut_indication.png",
                       cream ? "Tap on cream bowl." : "Tap on raw donut.", 30);
}
