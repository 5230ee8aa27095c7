// The Steak kitchen at play: the tap dispatch, the grill, plate toppings and the double tap, the
// cola machines' show, the dustbin, serving, and the steps of the level-1 and lime tutorials.

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/steak/Steak.h"

namespace {

constexpr const char* kDustbinOpen = "steak_dustbin_1.png";
constexpr const char* kDustbinShut = "steak_dustbin.png";
// The pointer pictures set by name in TapTray, MoveSteakToPlate, FoodAction and the cooked hint.
// KitchenPictures lists them from here, so a new tutorial step's picture has to be added as well.
constexpr const char* kTutorialPictures[] = {"steak_fryer_indication_1.png", "steak_plate_indication.png",
                                             "steak_fryer_indication.png", "steak_juice_indication.png"};

// Read from the saved settings at each call, so once TapGlass writes the flag every later tutorial
// test in this kitchen sees it.
bool HintDone() {
    return Settings().getBoolForKey("isHintDone1");
}

bool LimeHintDone() {
    return Settings().getBoolForKey("isLimeHintDone");
}

// The toppings by kind: 1 lime, 2 leaf, 3 pesto, 4 sauce; pesto goes with lime, sauce with leaf.
constexpr int kPartner[5] = {0, 3, 4, 1, 2};
// Layering goes by kind and not by tap order: lime (1) lies over pesto (-1), and leaf (-1) over
// sauce (-2), whichever was put on first.
constexpr int kLayerZ[5] = {0, 1, -1, -1, -2};
// The plate's name after its first topping of each kind.
constexpr const char* kOneTopping[5] = {"", "L_S", "C_S", "OnlyLimePesto_S", "OnlyCabbagePesto_S"};

// The Only... names are left out on purpose of the test: a plate with pesto or sauce but no
// partner topping earns nothing and is not served.
bool IsDish(const std::string& key) {
    return key == "S_S" || key == "L_S" || key == "C_S" || key == "LP_S" || key == "CP_S";
}

}  // namespace

// --- taps

void Steak::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first finger of a touch event is handled, and front() needs a list that is not
    // empty.
    if (touches.empty()) return;
    const engine::Vec2 location = touches.front()->getLocation();
    // Kept in a member because a throw to the dustbin later starts its flight from this point.
    TouchPoint = convertToNodeSpace(location);
    // Plates and steaks are placed inside their table and grill sprites, so their hit tests need
    // the touch in those spaces.
    const engine::Vec2 tablePoint = PlateTable->convertToNodeSpace(location);
    const engine::Vec2 grillPoint = Grill->convertToNodeSpace(location);

    if (AlertUp() || isLevelFail || isLevelDone) return;

    // while the condition note stands only the note answers, wherever it is tapped
    if (AnswerFailNote()) return;

    // Tray and topping taps do not end the dispatch, while a plate tap or a steak that is moved or
    // thrown does. The order of the blocks decides which one wins where sprites overlap.
    if (IsHit(SteakBox, TouchPoint) && isSteakTapOn) TapTray();

    for (int s = 1; s <= NoOfFrayer; ++s) {
        if (!GrillSteaks[s]->isVisible() || !IsHit(GrillSteaks[s], grillPoint)) continue;
        // While the lime pointer stands, a tap on a steak is swallowed so that the lime step comes
        // first.
        if (LevelNumber == 3 && TutorialPointer->isVisible()) return;
        if (GrillSteaks[s]->getName() == "TikkiCooked") {
            // With no free plate the steak stays on the grill and the tap goes on to the remaining
            // slots and stations. A raw steak has neither name and ignores the tap in the same
            // way.
            if (MoveSteakToPlate(s)) return;
        } else if (GrillSteaks[s]->getName() == "TikkiBurn") {
            ThrowBurntSteak(s);
            return;
        }
    }

    // lime, pesto, leaf, sauce
    for (int t : {1, 3, 2, 4})
        if (NoOfDecoration >= t && isToppingTapOn && Decorations[t]->isVisible() &&
            IsHit(Decorations[t], TouchPoint))
            AddTopping(t);

    for (int p = 1; p <= NoOfPlate; ++p) {
        if (!isPlateTapOn || !Plates[p]->isVisible() || !IsHit(Plates[p], tablePoint)) continue;
        TapPlate(p);
        return;
    }

    for (int g = 1; g <= Drinks.Count(); ++g) {
        engine::Sprite* glass = Drinks.Glass[g];
        // The full tag keeps a glass that is still filling or already served from being tapped.
        if (isGlassTapOn && glass->isVisible() && glass->getTag() == kGlassFull && IsHit(glass, TouchPoint))
            TapGlass(g);
    }

    // The pause menu stays shut while the tutorial pointer is shown.
    if (IsHit(PauseButton, TouchPoint) && !isLevelDone && !isLevelFail && !TutorialPointer->isVisible())
        OpenPauseMenu();
}

void Steak::TapTray() {
    PlayAlertSound("button.mp3");
    // A squash starts just when the tray is at rest, so quick taps do not pile one on another.
    if (SteakBox->getNumberOfRunningActions() == 0) Press(SteakBox, scaleX, scaleY);
    // In the first tutorial the tray closes after one steak and opens again when the tutorial
    // glass is tapped.
    if (!HintDone()) {
        TutorialPointer->setTexture("steak_fryer_indication_1.png");
        TutorialNote->setVisible(false);
        isSteakTapOn = false;
    }
    Fryer.Drop();
}

// The sprite's running actions are stopped before the station clears the slot, so an unfinished
// animation cannot carry over to the next steak.
void Steak::EmptySlot(int slot) {
    GrillSteaks[slot]->stopAllActions();
    Fryer.Empty(slot);
}

// Uses the lowest-numbered hidden plate. It returns false, with the grill untouched, when all
// plates are taken.
bool Steak::MoveSteakToPlate(int slot) {
    for (int p = 1; p <= NoOfPlate; ++p) {
        if (Plates[p]->isVisible()) continue;
        EmptySlot(slot);
        // Comes after the slot is emptied, so the check sees the steaks that are still on the
        // grill.
        Fryer.FrySoundCheck();
        // Clears toppings and tap state left by the plate's last dish before it is shown again.
        EmptyPlate(p);
        Plates[p]->setVisible(true);
        Plates[p]->runAction(Pop(Plates[p], false));
        // The plate's name is the record of its dish: toppings rewrite it, and serving, coins and
        // the dustbin read it.
        Plates[p]->setName("S_S");
        if (!HintDone() && LevelNumber == 1) {
            TutorialPointer->setTexture("steak_plate_indication.png");
            TutorialNoteLabel->setString("Tap on plate.");
            isPlateTapOn = true;
        }
        // The lime step freezes the grill timers and their sound so that no steak burns while the
        // player reads. AddTopping undoes this when lime lands on a plate. Touches stay off for
        // half a second, until the pointer and note are up.
        if (!LimeHintDone() && LevelNumber == 3) {
            TouchStatus(false);
            isSteakTapOn = false;
            isToppingTapOn = true;
            Fryer.PauseBars(true);
            Audio()->pauseEffect(static_cast<unsigned>(soundply));
            TutorialPointer->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                         Call([this] { TouchStatus(true); }), nullptr));
            TutorialNote->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(), nullptr));
        }
        return true;
    }
    return false;
}

void Steak::OpenDustbinLid() {
    DustbinSprite->setTexture(kDustbinOpen);
    // Cancels the closing left by an earlier throw, or the lid would shut too soon. Throws at 0
    // and 0.3 seconds keep it open until 0.7.
    DustbinSprite->stopAllActions();
    DustbinSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), Call([this] {
                                                          DustbinSprite->setTexture(kDustbinShut);
                                                          // ThrowBurntSteak empties its slot without a sound
                                                          // check of its own and relies on this one.
                                                          Fryer.FrySoundCheck();
                                                      }),
                                                      nullptr));
}

void Steak::ThrowBurntSteak(int slot) {
    EmptySlot(slot);
    OpenDustbinLid();
    ThrowAway(this, CutletPicture(3), TouchPoint, DustbinPoint);
    // A burnt steak breaks the no-dustbin condition just as a thrown plate does.
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}

void Steak::TapPlate(int plate) {
    // Set before the tap is passed on, because both FoodAction and DeleteFoodOnTap take the plate
    // from this member.
    SelectedPlate = plate;
    Taps.TapPlate(
        this, plate, Plates[plate], [](engine::Node* sprite) { return Pop(sprite, false, 0.01f); },
        [this] { FoodAction(); }, [this] { DeleteFoodOnTap(); });
}

void Steak::TapGlass(int glass) {
    // The first glass tapped ends the tutorial. The flag is saved first, then the other stations
    // open; isGlassTapOn is already true, or the tap would not have arrived here. The remaining
    // customers are then sent in.
    if (!HintDone()) {
        Settings().setBoolForKey("isHintDone1", true);
        TutorialPointer->setVisible(false);
        TutorialNote->setVisible(false);
        isPlateTapOn = isSteakTapOn = isToppingTapOn = true;
        CustomersAfterTutorial();
    }
    SelectedGlass = glass;
    PlayAlertSound("snd_ButtonM.mp3");
    PressGlass(Drinks.Glass[glass], [this, glass] {
        // Set again because another glass may have been tapped during the squash. After taps on 1
        // and then 2, the first callback would otherwise serve glass 2.
        SelectedGlass = glass;
        JuiceAction();
    });
}

// --- grill

void Steak::BindFryer() {
    // The callbacks tell the shared grill how this kitchen draws a steak and runs its tutorial.
    // They are handed over together with the node arrays, so BuildGrill must have filled those
    // first.
    FryStation::Kitchen kitchen;
    kitchen.show = [this](int slot, int step) { GrillSteaks[slot]->setTexture(CutletPicture(step)); };
    kitchen.place = [](engine::Sprite* steak) { return Pop(steak, true); };
    // Asked at call time and not stored, so the grill leaves tutorial behaviour as soon as the
    // flag is saved.
    kitchen.tutorial = [] { return !HintDone(); };
    kitchen.cookedHint = [this](int) {
        TutorialNoteLabel->setString("Tap on steak.");
        TutorialNote->setVisible(true);
        TutorialPointer->setTexture("steak_fryer_indication.png");
    };
    // a slot's flames burn from its first steak until a burnt one is thrown away, and come back
    // when a steak burns there again
    Fryer.Bind({GrillSteaks, GrillBarBacks, GrillBars, GrillBarTops, GrillSteam, GrillFire}, NoOfFrayer,
               NoOfFrayer, isInstantCook, isUltraCooker, std::move(kitchen));
}

// --- toppings and the dustbin

void Steak::AddTopping(int kind) {
    // One tap puts one topping on the lowest-numbered plate that will take it; if none does, the
    // station just squashes.
    engine::Sprite* station = Decorations[kind];
    if (station->getNumberOfRunningActions() == 0) Press(station, minscale, minscale);
    for (int p = 1; p <= NoOfPlate; ++p) {
        const int count = ToppingCount[p];
        // Skips empty plates, plates with two toppings, and those whose last tried topping was
        // this same kind.
        if (!Plates[p]->isVisible() || count >= 2 || PlateToppings[p][count + 1]->isVisible() ||
            LastTopping[p] == kind)
            continue;
        // Lime on a plate ends the lime tutorial: the grill timers and sound paused by
        // MoveSteakToPlate go on, the closed stations open and customers 2 to 4 follow.
        if (kind == 1 && !LimeHintDone()) {
            isSteakTapOn = isPlateTapOn = isGlassTapOn = true;
            Fryer.PauseBars(false);
            Audio()->resumeEffect(static_cast<unsigned>(soundply));
            Settings().setBoolForKey("isLimeHintDone", true);
            TutorialPointer->setVisible(false);
            TutorialNote->setVisible(false);
            CustomersAfterTutorial();
        }
        // Recorded before the partner test, so a refused kind is remembered too. A limed plate
        // that refuses leaf then holds kind 2 here, and a second lime is turned away by the
        // partner test, since lime's partner is 3.
        LastTopping[p] = kind;
        std::string key;
        if (count == 0) {
            key = kOneTopping[kind];
            // The first kind alone decides which second topping fits, so slot 2 is not recorded.
            ToppingKinds[p][1] = kind;
        } else if (ToppingKinds[p][1] == kPartner[kind]) {
            // Either order gives the same dish. Pesto (3) on lime finds partner 1 and makes LP_S;
            // lime (1) on pesto finds partner 3 and makes LP_S as well. Leaf and sauce make CP_S.
            key = kind == 1 || kind == 3 ? "LP_S" : "CP_S";
        } else {
            continue;  // this plate refuses the topping
        }
        ToppingCount[p] = count + 1;
        engine::Sprite* layer = PlateToppings[p][count + 1];
        layer->setTexture(ToppingPicture(kind));
        layer->setLocalZOrder(kLayerZ[kind]);
        layer->setVisible(true);
        Plates[p]->setName(key);
        return;
    }
}

// Leaves the plate's name alone, so each caller sets it afterwards: S_S for a new steak, empty
// after a serve or a throw.
void Steak::EmptyPlate(int plate) {
    Taps.Clear(plate);
    Plates[plate]->setVisible(false);
    for (int layer = 1; layer <= 2; ++layer)
        PlateToppings[plate][layer]->setVisible(false);
    LastTopping[plate] = 0;
    ToppingCount[plate] = 0;
    ToppingKinds[plate][1] = 0;
}

void Steak::DeleteFoodOnTap() {
    const int p = SelectedPlate;
    if (p < 1 || p > NoOfPlate) return;
    Plates[p]->setVisible(false);
    // DustbinAction reads the plate's name to choose the flying picture, so it must run before the
    // name is cleared below.
    DustbinPlate = p;
    DustbinAction();
    EmptyPlate(p);
    // a serve still pending for this plate finds no dish on it
    Plates[p]->setName("");
}

void Steak::DustbinAction() {
    const std::string& key = Plates[DustbinPlate]->getName();
    const std::string picture = ThrownPicture(key);
    OpenDustbinLid();
    // A plate with no known name sends nothing flying, yet the lid still opens and the condition
    // is still broken.
    if (!picture.empty()) ThrowAway(this, picture, TouchPoint, DustbinPoint);
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}

// --- serving

int Steak::DishCoins(const std::string& key) const {
    // Pesto or sauce without its partner is worth 0 even though a steak lies on the plate.
    if (!IsDish(key)) return 0;
    // Parts add up. With SteakCoins 10, LimeCoins 4 and LimePestoCoins 3, L_S brings 14 and LP_S
    // 17.
    int coins = SteakCoins;
    if (key == "L_S" || key == "LP_S") coins += LimeCoins;
    if (key == "C_S" || key == "CP_S") coins += CabbageCoins;
    if (key == "LP_S") coins += LimePestoCoins;
    if (key == "CP_S") coins += CabbagePestoCoins;
    return coins;
}

std::string Steak::ThrownPicture(const std::string& key) const {
    if (key == "OnlyLimePesto_S") return Format("jumbo_steak_dustbin%d_pesto%d.png", SteakNo, LimePestoValue);
    if (key == "OnlyCabbagePesto_S")
        return Format("jumbo_steak_dustbin%d_sauce%d.png", SteakNo, CabbagePestoValue);
    return JumboOf(key);
}

std::string Steak::CutletPicture(int step) const {
    return Format("steak_cutlet_%d_%d.png", SteakNo, step);
}

std::string Steak::ToppingPicture(int kind) const {
    // Indexed by kind in the order lime, leaf, pesto, sauce, as in BuildKitchen; a kind outside 1
    // to 4 has no picture.
    const int levels[5] = {0, LimeValue, CabbageValue, LimePestoValue, CabbagePestoValue};
    return Format("steak_cutlet_dec_%d_%d.png", kind, levels[kind]);
}

std::string Steak::ServingPlatePicture() const {
    return Format("steak_plate_%d.png", NoOfPlate - 1);
}

std::string Steak::FlyingGlassPicture() const {
    return Format("jumbo_steak_glass_%d.png", NoOfGlassUpgade);
}

// Names come from the same methods that play uses, so both follow a change of naming. The tutorial
// pictures are listed just while the first tutorial is still to be played.
void Steak::KitchenPictures(std::vector<std::string>& pictures) const {
    FryStation::Pictures(pictures);
    Drinks.Pictures(pictures);
    for (int step = 1; step <= 3; ++step)
        pictures.push_back(CutletPicture(step));
    for (int kind = 1; kind <= 4; ++kind)
        pictures.push_back(ToppingPicture(kind));
    // Going through ThrownPicture covers the five dishes by JumboOf and the two unfinished plates
    // in one pass.
    for (const char* key : {"S_S", "L_S", "C_S", "LP_S", "CP_S", "OnlyLimePesto_S", "OnlyCabbagePesto_S"})
        pictures.push_back(ThrownPicture(key));
    pictures.insert(pictures.end(),
                    {ServingPlatePicture(), FlyingGlassPicture(), kDustbinOpen, kDustbinShut});
    if (!HintDone())
        pictures.insert(pictures.end(), std::begin(kTutorialPictures), std::end(kTutorialPictures));
}

std::string Steak::JumboOf(const std::string& key) const {
    if (key == "S_S") return Format("jumbo_steak_%d.png", SteakNo);
    if (key == "L_S") return Format("jumbo_steak_thumb%d_lime_%d.png", SteakNo, LimeValue);
    if (key == "C_S") return Format("jumbo_steak_thumb%d_cabbage_%d.png", SteakNo, CabbageValue);
    if (key == "LP_S") return Format("jumbo_steak_thumb%d_pesto_%d.png", SteakNo, LimeValue);
    if (key == "CP_S") return Format("jumbo_steak_thumb%d_sauce_%d.png", SteakNo, CabbageValue);
    return {};
}

void Steak::FoodAction() {
    const int p = SelectedPlate;
    if (p < 1 || p > NoOfPlate) return;
    // A copy, since clear empties the plate's name while the flight still needs the key.
    const std::string key = Plates[p]->getName();
    // only a plate still holding a dish is served
    if (!Plates[p]->isVisible() || !IsDish(key)) return;
    // The plate is not emptied here but by this callback, handed to Serve. In the tutorial it also
    // moves the pointer on to the glass, closes the plates and opens the glasses.
    const auto clear = [this, p] {
        if (!HintDone()) {
            TutorialPointer->setTexture("steak_juice_indication.png");
            TutorialNoteLabel->setString("Tap on juice glass.");
            isPlateTapOn = false;
            isGlassTapOn = true;
        }
        Plates[p]->stopAllActions();
        EmptyPlate(p);
        Plates[p]->setName("");
    };
    // Remembers the dish picture in ServedDishPicture at the moment the flight is built.
    const auto flying = [this, key] {
        ServedDishPicture = JumboOf(key);
        return Flights.FlyingDish(ServingPlatePicture(), ServedDishPicture);
    };
    Serve(key, DishCoins(key), CountingTask::Steaks, FlightKind::Dish, flying, clear);
}

void Steak::JuiceAction() {
    // The range test comes first, so the tag is not read from a glass that does not exist.
    const int g = SelectedGlass;
    // a glass tapped twice during its squash is served once
    if (g < 1 || g > Drinks.Count() || Drinks.Glass[g]->getTag() != kGlassFull) return;
    Serve(
        "Juice", GlassCoins, CountingTask::SteakDrinks, FlightKind::Glass,
        [this] { return Flights.FlyingSprite(FlyingGlassPicture()); },
        [this, g] { Drinks.Serve(g, isInstantCook); });
}

// --- cola machines

void Steak::ColaFillStart(int machine, float seconds) {
    // Bubbles run for the whole fill, while the third glass picture appears after a fixed second.
    // With a fill of 4 seconds the bubbles show from 0 to 4 and the picture from 1 until
    // ColaFillEnd.
    if (ColaBubbles[machine])
        ColaBubbles[machine]->runAction(engine::Sequence::create(
            engine::Show::create(), engine::DelayTime::create(seconds), engine::Hide::create(), nullptr));
    SmallGlasses3[machine]->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Show::create(), nullptr));
}

void Steak::ColaFillEnd(int machine) {
    if (ColaBubbles[machine]) {
        ColaBubbles[machine]->stopAllActions();
        ColaBubbles[machine]->setVisible(false);
    }
    // Without this stop, a fill shorter than one second would leave the delayed show pending, and
    // the picture would appear after the fill had ended.
    SmallGlasses3[machine]->stopAllActions();
    SmallGlasses3[machine]->setVisible(false);
}

// --- stage start and tutorials

void Steak::StartCustomers() {
    // 0 means no tutorial: all stations open and customers come in the usual way.
    const int tutorial = TutorialRunning();
    if (tutorial == 0) {
        isSteakTapOn = isPlateTapOn = isGlassTapOn = isToppingTapOn = true;
        NormalCustomerStart();
        return;
    }
    // In a tutorial just the raw steak tray is open and just customer 1 enters. Touches are off
    // until TutorialCustomerEntering turns them on, and each later step opens the station it
    // needs.
    isSteakTapOn = true;
    isPlateTapOn = isGlassTapOn = false;
    isToppingTapOn = false;
    TouchStatus(false);
    Customers.CharcterEntry(1);
}

void Steak::TutorialCustomerEntering() {
    TutorialPointer->runAction(
        engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(), nullptr));
    // Touches come back once the note is visible, so the player cannot act before the hint is
    // shown.
    TutorialNote->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(),
                                                     Call([this] { TouchStatus(true); }), nullptr));
}

void Steak::CustomersAfterTutorial() {
    // Customer 1 is already in, so 2, 3 and 4 follow at times 0, Ch_Time and twice Ch_Time; with
    // Ch_Time 3 that is 0, 3 and 6 seconds. The delays are fixed when the sequence is built.
    runAction(engine::Sequence::create(
        Call([this] { Customers.CharcterEntry(2); }), engine::DelayTime::create(static_cast<float>(Ch_Time)),
        Call([this] { Customers.CharcterEntry(3); }), engine::DelayTime::create(static_cast<float>(Ch_Time)),
        Call([this] { Customers.CharcterEntry(4); }), nullptr));
}
