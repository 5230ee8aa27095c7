// The burger kitchen at play: the tap dispatch, burger assembly and its DishKey names, the pans,
// the dustbin, serving, and the steps of the level-1 and level-3 tutorials.

#include <algorithm>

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
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/RewardFlights.h"
#include "game/restaurants/common/StageSetup.h"

namespace {

// The saved flag is read afresh on each call, so once TapGlass stores it the first tutorial's
// branches switch off within the same tap, with no member to keep in step.
bool HintDone() {
    return Settings().getBoolForKey("isHintDone");
}

// This flag is stored by AddTopping when a tomato first lands on a plate. Until then each patty
// moved on level 3 sets up the tomato step again.
bool TomatoHintDone() {
    return Settings().getBoolForKey("isTomatoHintDone");
}

// The key of a burger with toppings a and b (1 tomato, 2 lettuce, 3 cheese), in either order.
const char* ToppingKey(int a, int b) {
    // A b of 0 means a single topping. For two, sorting makes the order of taps irrelevant: cheese
    // then tomato, (3, 1), gives lo 1 and hi 3, so "TC_B". The same topping twice can't arrive
    // here, since AddTopping skips a plate that already shows it.
    if (b == 0) return a == 1 ? "T_B" : a == 2 ? "L_B" : "C_B";
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (lo == 1 && hi == 2) return "TL_B";
    if (lo == 1 && hi == 3) return "TC_B";
    return "LC_B";
}

// Every burger a plate can hold: the patty alone, one topping, two.
constexpr const char* kBurgerKeys[] = {"S_B", "T_B", "L_B", "C_B", "TL_B", "TC_B", "LC_B"};
constexpr const char* kDishPlate = "burger_plate.png";
constexpr const char* kTutorialPictures[] = {"burger_tikki_indication.png", "burger_pan1_indication.png",
                                             "burger_plate_indication.png", "burger_pan_indication.png",
                                             "burger_juice_indication.png"};

}  // namespace

// --- pictures

const std::string& Burger::BunTopPicture(int step) const {
    // The clamp protects only the array index; the file name takes step as given, so callers keep
    // to 0..3.
    return BunTopNames[std::clamp(step, 0, 3)].For(
        BurgerNo, step, [&] { return Format("burger_bun_top%d_%d.png", BurgerNo, step); });
}

std::string Burger::PattyPicture(int step) const {
    return Format("burger_fry_tikki_%d_%d.png", TikkiValue, step);
}

std::string Burger::ThrownBunPicture() const {
    return Format("jumbo_thumb_burger%d.png", BurgerNo);
}

std::string Burger::ThrownPattyPicture() const {
    return Format("burger_dustbin_tikki_%d.png", TikkiValue);
}

// These names are built from the current kitchen levels, so the levels must be set before this
// runs. A new picture used by the play code below needs an entry here too.
void Burger::KitchenPictures(std::vector<std::string>& pictures) const {
    FryStation::Pictures(pictures);
    Drinks.Pictures(pictures);
    for (int step = 0; step <= 3; ++step)
        pictures.push_back(BunTopPicture(step));
    for (int step = 1; step <= 3; ++step)
        pictures.push_back(PattyPicture(step));
    pictures.push_back(ThrownPattyPicture());
    pictures.push_back(kDishPlate);
    pictures.push_back(ThrownBunPicture());
    for (const char* key : kBurgerKeys)
        pictures.push_back(JumboOf(key));
    // The first tutorial's pictures are listed only while its flag is unset, as no later stage
    // shows them.
    if (!HintDone())
        pictures.insert(pictures.end(), std::begin(kTutorialPictures), std::end(kTutorialPictures));
}

// --- taps

void Burger::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    const engine::Vec2 location = touches.front()->getLocation();
    // One touch is needed in three spaces: the stations and glasses are tested in the layer's own,
    // the plates in PlateTray's and the patties in Stove's. TouchPoint is a member because the
    // dustbin code later passes it to ThrowAway.
    TouchPoint = convertToNodeSpace(location);
    const engine::Vec2 trayPoint = PlateTray->convertToNodeSpace(location);
    const engine::Vec2 stovePoint = Stove->convertToNodeSpace(location);

    if (AlertUp() || isLevelFail || isLevelDone) return;

    // while the condition note stands only the note answers
    if (AnswerFailNote()) return;

    if (IsHit(BunStation, TouchPoint) && BunGate) {
        PlayAlertSound("button.mp3");
        if (BunStation->getNumberOfRunningActions() == 0) Press(BunStation, scaleX, scaleY);
        // The first tutorial allows one step at a time: the bun tap closes its own gate and opens
        // the patty's, so a second bun can't be placed.
        if (!HintDone()) {
            BunGate = false;
            PattyGate = true;
            HintPicture->setTexture("burger_tikki_indication.png");
            HintLabel->setString("Tap on beef patty.");
        }
        PlaceBun();
    } else if (IsHit(PattyStation, TouchPoint) && PattyGate) {
        PlayAlertSound("button.mp3");
        if (PattyStation->getNumberOfRunningActions() == 0) Press(PattyStation, scaleX, scaleY);
        // No gate is opened here. The player has to wait for the patty to cook, and the note stays
        // hidden until cookedHint brings it back.
        if (!HintDone()) {
            HintPicture->setTexture("burger_pan1_indication.png");
            HintNote->setVisible(false);
            PattyGate = false;
        }
        PlacePatty();
    }

    // Slots count from 1 throughout, leaving index 0 of the node arrays unused. A raw patty
    // matches neither name and the scan goes on, as it does for a cooked patty when no plate can
    // take it.
    for (int i = 1; i <= NoOfFrayer; ++i) {
        if (!FryPatty[i]->isVisible() || !IsHit(FryPatty[i], stovePoint)) continue;
        // While the level-3 hint is up, a tap on a patty is swallowed, so the next step can only
        // be the tomato tray.
        if (LevelNumber == 3 && HintPicture->isVisible()) return;
        if (FryPatty[i]->getName() == "TikkiCooked") {
            if (MovePattyToPlate(i)) return;
        } else if (FryPatty[i]->getName() == "TikkiBurn") {
            ThrowBurntPatty(i);
            return;
        }
    }

    for (int t = 1; t <= NoOfDecoration; ++t)
        if (ToppingGate && ToppingTray[t]->isVisible() && IsHit(ToppingTray[t], TouchPoint)) AddTopping(t);

    for (int p = 1; p <= NoOfPlate; ++p) {
        // A plate takes taps as soon as its bun is visible, even without a patty. The return ends
        // the touch here, before glasses and the pause button are tried.
        if (!PlateGate || !PlateBun[p]->isVisible() || !IsHit(PlateBun[p], trayPoint)) continue;
        TapPlate(p);
        return;
    }

    for (int g = 1; g <= Drinks.Count(); ++g) {
        engine::Sprite* glass = Drinks.Glass[g];
        if (GlassGate && glass->isVisible() && glass->getTag() == kGlassFull && IsHit(glass, TouchPoint))
            TapGlass(g);
    }

    // Pausing is refused while a tutorial picture is showing.
    if (IsHit(PauseButton, TouchPoint) && !isLevelDone && !isLevelFail && !HintPicture->isVisible())
        OpenPauseMenu();
}

void Burger::PlaceBun() {
    // The lowest-numbered empty plate gets the bun; when all are taken the tap has no effect. The
    // name "NotReady" stands until a patty arrives and isn't a burger key, which is how
    // DustbinAction recognises a bare bun.
    for (int p = 1; p <= NoOfPlate; ++p) {
        if (PlateBun[p]->isVisible()) continue;
        PlateBun[p]->setVisible(true);
        PlateBun[p]->setName("NotReady");
        PlateBunTop[p]->setTexture(BunTopPicture(0));
        PlateBun[p]->runAction(Pop(PlateBun[p], true));
        return;
    }
}

void Burger::PlacePatty() {
    Fryer.Drop();
}

void Burger::EmptyPan(int pan) {
    Fryer.Empty(pan);
    Fryer.FrySoundCheck();
}

bool Burger::MovePattyToPlate(int pan) {
    // The patty goes to the first plate with a bun and no patty. The pan is emptied only after
    // such a plate is found, so a false result leaves the patty on the stove.
    for (int p = 1; p <= NoOfPlate; ++p) {
        if (!PlateBun[p]->isVisible() || PlatePatty[p]->isVisible()) continue;
        EmptyPan(pan);
        PlatePatty[p]->setVisible(true);
        PlateBun[p]->runAction(Pop(PlateBun[p], false));
        PlateBun[p]->setName("S_B");
        PlateBunTop[p]->setTexture(BunTopPicture(1));
        // The plate's gate opens only now, so in the tutorial a bare bun can't be tapped.
        if (!HintDone() && LevelNumber == 1) {
            HintPicture->setTexture("burger_plate_indication.png");
            HintLabel->setString("Tap on ready burger.");
            PlateGate = true;
        }
        // The tomato step freezes the kitchen: bun and patty gates close, the pans' bars and the
        // frying sound pause, and touches stay off for the half second before the hint appears.
        // AddTopping undoes this when the tomato lands, so a state frozen here must be released
        // there.
        if (!TomatoHintDone() && LevelNumber == 3) {
            TouchStatus(false);
            PattyGate = false;
            ToppingGate = true;
            BunGate = false;
            Fryer.PauseBars(true);
            Audio()->pauseEffect(static_cast<unsigned>(soundply));
            HintPicture->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                            engine::Show::create(),
                                                            Call([this] { TouchStatus(true); }), nullptr));
            HintNote->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(), nullptr));
        }
        return true;
    }
    return false;
}

void Burger::ThrowBurntPatty(int pan) {
    // The pan is freed first, then the throw counts against a no-dustbin condition just as a
    // thrown plate does.
    EmptyPan(pan);
    ThrowAway(this, ThrownPattyPicture(), TouchPoint, DustbinPos);
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}

void Burger::AddTopping(int tray) {
    if (ToppingTray[tray]->getNumberOfRunningActions() == 0) Press(ToppingTray[tray], minscale, minscale);
    // The topping goes to the first plate with bun and patty, fewer than two toppings and none of
    // this kind. If plate 1 already has tomato and plate 2 is plain, a tomato tap dresses plate 2.
    for (int p = 1; p <= NoOfPlate; ++p) {
        if (!PlateBun[p]->isVisible() || !PlatePatty[p]->isVisible() || ToppingCount[p] >= 2 ||
            PlateTopping[p][tray]->isVisible())
            continue;
        // The tutorial ends inside the loop, so a tomato tap that finds no suitable plate leaves
        // it running.
        if (tray == 1 && !TomatoHintDone()) {
            PattyGate = BunGate = PlateGate = GlassGate = true;
            Fryer.PauseBars(false);
            Audio()->resumeEffect(static_cast<unsigned>(soundply));
            Settings().setBoolForKey("isTomatoHintDone", true);
            HintPicture->setVisible(false);
            HintNote->setVisible(false);
            CustomersAfterTutorial();
        }
        // The count rises before it is used as an index, so the kinds sit at [1] and [2]. Lettuce
        // then tomato stores 2 and 1, and ToppingKey turns them into "TL_B".
        ToppingCount[p] += 1;
        PlateTopping[p][tray]->setVisible(true);
        ToppingKind[p][ToppingCount[p]] = tray;
        if (ToppingCount[p] == 1) {
            PlateBun[p]->setName(ToppingKey(tray, 0));
            PlateBunTop[p]->setTexture(BunTopPicture(2));
        } else {
            PlateBun[p]->setName(ToppingKey(ToppingKind[p][1], ToppingKind[p][2]));
            PlateBunTop[p]->setTexture(BunTopPicture(3));
        }
        return;
    }
}

void Burger::TapPlate(int plate) {
    // Both callbacks read SelectedPlate rather than taking the plate as an argument, so it must be
    // set before they are handed over.
    SelectedPlate = plate;
    Taps.TapPlate(
        this, plate, PlateBun[plate], PlatePress, [this] { FoodAction(); }, [this] { DeleteFoodOnTap(); });
}

void Burger::TapGlass(int glass) {
    // The glass is the last step of the first tutorial. GlassGate isn't in the list because it was
    // already open for this tap to get through.
    if (!HintDone()) {
        Settings().setBoolForKey("isHintDone", true);
        HintPicture->setVisible(false);
        HintNote->setVisible(false);
        BunGate = PlateGate = PattyGate = ToppingGate = true;
        CustomersAfterTutorial();
    }
    SelectedGlass = glass;
    PlayAlertSound("snd_ButtonM.mp3");
    engine::Sprite* sprite = Drinks.Glass[glass];
    // SelectedGlass is set again inside the callback because another glass may be tapped while
    // this one is still being pressed.
    PressGlass(sprite, [this, glass] {
        SelectedGlass = glass;
        JuiceAction();
    });
}

// --- patties

void Burger::BindFryer() {
    // The shared fry station reaches the burger's own pictures and hints through these callbacks.
    // The tutorial one is a function, not a stored bool, so it sees the flag change in mid-stage.
    FryStation::Kitchen kitchen;
    kitchen.show = [this](int slot, int step) { FryPatty[slot]->setTexture(PattyPicture(step)); };
    kitchen.place = [](engine::Sprite* patty) { return Pop(patty, true); };
    kitchen.tutorial = [] { return !HintDone(); };
    kitchen.cookedHint = [this](int) {
        HintLabel->setString("Tap on fry beef patty.");
        HintNote->setVisible(true);
        HintPicture->setTexture("burger_pan_indication.png");
    };
    Fryer.Bind({FryPatty, CookTimerBack, CookTimerBar, CookTimerFront, SteamEffect, FireEffect}, NoOfFrayer,
               NoOfFrayer, isInstantCookBoosterActive, isUltraCookerBoosterActive, std::move(kitchen));
}

// --- dustbin

void Burger::DeleteFoodOnTap() {
    // The plate's name outlives hiding the bun, which lets DustbinAction still read what was on
    // it. ToppingKind keeps old values, harmless because a count of 0 makes AddTopping overwrite
    // them before they are read.
    const int p = SelectedPlate;
    Taps.Clear(p);
    PlateBun[p]->setVisible(false);
    DustbinPlate = p;
    DustbinAction();
    PlatePatty[p]->setVisible(false);
    for (int t = 1; t <= 3; ++t)
        PlateTopping[p][t]->setVisible(false);
    ToppingCount[p] = 0;
    PlateBunTop[p]->setTexture(BunTopPicture(1));
}

void Burger::DustbinAction() {
    const std::string& key = PlateBun[DustbinPlate]->getName();
    // A name from kBurgerKeys is thrown as the whole burger, while "NotReady" falls back to the
    // bun picture.
    const bool dish = std::find(std::begin(kBurgerKeys), std::end(kBurgerKeys), key) != std::end(kBurgerKeys);
    ThrowAway(this, dish ? JumboOf(key) : ThrownBunPicture(), TouchPoint, DustbinPos);
    Fryer.FrySoundCheck();
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}

// --- serving

int Burger::BurgerCoins(const std::string& key) const {
    // Bun and patty are the base for every key and each topping adds its own coins. With bun 4,
    // patty 6, tomato 3 and cheese 2, "TC_B" earns 15.
    const int* v = ItemCoinValues;
    int coins = v[BunCoin] + v[PattyCoin];
    if (key == "T_B" || key == "TL_B" || key == "TC_B") coins += v[TomatoCoin];
    if (key == "L_B" || key == "TL_B" || key == "LC_B") coins += v[LettuceCoin];
    if (key == "C_B" || key == "TC_B" || key == "LC_B") coins += v[CheeseCoin];
    return coins;
}

const std::string& Burger::JumboOf(const std::string& key) const {
    static constexpr const char* kKeys[] = {"T_B", "L_B", "C_B", "TL_B", "TC_B", "LC_B"};
    // The search stops at 6 for "S_B" or an unknown key, which picks the plain burger and the last
    // of the seven JumboNames. "L_B" gives kind 1, so with BurgerNo 2 and lettuce level 3 the name
    // is "jumbo_thumb_burger2_lettuce3.png".
    int kind = 0;
    while (kind < 6 && key != kKeys[kind])
        ++kind;
    // a one-topping burger names its topping's level (tomato 1, lettuce 2, cheese 3)
    const int level = kind < 3 ? ToppingValue[kind + 1] : 0;
    return JumboNames[kind].For(BurgerNo, level, [&] {
        switch (kind) {
            case 0:
                return Format("jumbo_thumb_burger%d_tomato%d.png", BurgerNo, level);
            case 1:
                return Format("jumbo_thumb_burger%d_lettuce%d.png", BurgerNo, level);
            case 2:
                return Format("jumbo_thumb_burger%d_cheese%d.png", BurgerNo, level);
            case 3:
                return Format("jumbo_thumb_burger%d_TL.png", BurgerNo);
            case 4:
                return Format("jumbo_thumb_burger%d_TC.png", BurgerNo);
            case 5:
                return Format("jumbo_thumb_burger%d_LC.png", BurgerNo);
            default:
                // This plain burger's name differs from ThrownBunPicture's only in the order of
                // its words, so the two are easily confused.
                return Format("jumbo_burger_thumb_%d.png", BurgerNo);
        }
    });
}

void Burger::FoodAction() {
    // The plate and its key are copied into the callbacks, since SelectedPlate can move on with
    // another tap. The plate itself is changed only inside clear.
    const int p = SelectedPlate;
    const std::string key = PlateBun[p]->getName();
    engine::log("%s", key.c_str());
    const auto clear = [this, p] {
        // In the first tutorial, clearing the served plate is what moves the player on to the
        // juice step.
        if (!HintDone()) {
            HintPicture->setTexture("burger_juice_indication.png");
            HintLabel->setString("Tap on juice glass.");
            PlateGate = false;
            GlassGate = true;
        }
        Taps.Clear(p);
        PlateBun[p]->setVisible(false);
        // This stops a pop or press still running on the hidden bun, so it can't carry over to the
        // next one placed here.
        PlateBun[p]->stopAllActions();
        PlatePatty[p]->setVisible(false);
        for (int t = 1; t <= 3; ++t)
            PlateTopping[p][t]->setVisible(false);
        ToppingCount[p] = 0;
        PlateBunTop[p]->setTexture(BunTopPicture(1));
    };
    const auto flying = [this, key] {
        JumboPicture = JumboOf(key);
        return Flights.FlyingDish(kDishPlate, JumboPicture);
    };
    Serve(key, BurgerCoins(key), CountingTask::Burgers, FlightKind::Dish, flying, clear);
}

void Burger::JuiceAction() {
    const int g = SelectedGlass;
    // a glass tapped twice during its squash is served once
    if (g < 1 || g > Drinks.Count() || Drinks.Glass[g]->getTag() != kGlassFull) return;
    Serve(
        "Juice", ItemCoinValues[GlassCoin], CountingTask::BurgerDrinks, FlightKind::Glass,
        [this] { return Flights.FlyingSprite(Format("glass_%d.png", NoOfGlassUpgade)); },
        [this, g] { Drinks.Serve(g, isInstantCookBoosterActive); });
}

// --- stage start and tutorials

void Burger::OpenAllGates() {
    BunGate = PlateGate = GlassGate = PattyGate = ToppingGate = true;
}

void Burger::StartCustomers() {
    // A tutorial starts with touches off, to be turned on by TutorialCustomerEntering. Tutorial 2
    // also opens the patty station, while tutorial 1 opens it only after the bun is placed.
    const int tutorial = TutorialRunning();
    if (tutorial == 0) {
        OpenAllGates();
        NormalCustomerStart();
        return;
    }
    BunGate = true;
    PattyGate = tutorial == 2;
    PlateGate = GlassGate = ToppingGate = false;
    TouchStatus(false);
    Customers.CharcterEntry(1);
}

void Burger::TutorialCustomerEntering() {
    // Only the note's sequence turns touches back on, after the same one-second wait as the
    // picture. Dropping or stopping that action would leave the screen dead to taps.
    HintPicture->runAction(
        engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(), nullptr));
    HintNote->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(),
                                                 Call([this] { TouchStatus(true); }), nullptr));
}
