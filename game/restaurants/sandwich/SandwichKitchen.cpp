// The sandwich kitchen at play: the tap dispatch, the grill, plates with sauce and egg, the coffee
// cups, the ice-cream freezer with chocolate and fruit, the dustbin, serving and the steps of the
// level-1, level-4 and level-7 tutorials.

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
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
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/sandwich/Sandwich.h"

namespace {

// A cup's state is kept as its sprite's tag. MakeJuice sets kFilling, the end of its timer sets
// kFull, and both the tap test and JuiceAction turn away a cup with another tag.
constexpr int kFull = 10;    // a cup ready to serve
constexpr int kFilling = 9;  // a cup refilling

// Asked again on every call, never cached, so a tutorial flag saved by one tap is already seen by
// the next check.
bool Key(const char* key) {
    return Settings().getBoolForKey(key);
}

// The pictures the tutorial steps put on hintPicture while the stage runs. KitchenPictures adds
// them to its list, so a step with a new picture needs its name here too.
constexpr const char* kTutorialPictures[] = {
    "sandwich_fryer_indication1.png", "ice_cream_freeze_indication.png", "sandwich_plate_indication.png",
    "sandwich_fryer_indication.png",  "ice_cream_plate_indication.png",  "sandwich_coffee_indication.png"};

// The counter pulse of a station, skipped while it runs an action.
void Press(engine::Node* node) {
    // Only the pulse is skipped. The caller carries on, so quick taps on a station still drop
    // bread or add toppings.
    if (node->getNumberOfRunningActions() != 0) return;
    ::Press(node, scaleX, scaleY);
}

// Sandwich keys as the taps write them: S_S plain, K_S sauce, E_S egg, KE_S both. Pictures and
// coins are both worked out from the key, so a new key must be known here.
bool HasSauce(const std::string& key) {
    return key == "K_S" || key == "KE_S";
}
bool HasEgg(const std::string& key) {
    return key == "E_S" || key == "KE_S";
}
// Ice-cream keys follow the same pattern: S_I plain, C_I chocolate, F_I fruit, CF_I both.
bool HasChocolate(const std::string& key) {
    return key == "C_I" || key == "CF_I";
}
bool HasFruit(const std::string& key) {
    return key == "F_I" || key == "CF_I";
}

// Two topping pictures centred on flying `food`, shown as the dish has them, drawn at global z
// `globalZ`.
void AddToppings(engine::Sprite* food, const std::string& first, const std::string& second, bool one,
                 bool two, int globalZ) {
    // The position is relative to the food, so half its content size is its centre. Both toppings
    // are always created and the one the dish lacks is just hidden.
    const engine::Size size = food->getContentSize();
    const std::string* pictures[2] = {&first, &second};
    const bool shown[2] = {one, two};
    for (int j = 0; j < 2; ++j) {
        engine::Sprite* topping = engine::Sprite::create(*pictures[j]);
        topping->setPosition(size.width / 2, size.height / 2);
        topping->setVisible(shown[j]);
        topping->setGlobalZOrder(static_cast<float>(globalZ));
        food->addChild(topping, 1 + j);
    }
}

}  // namespace

// --- pictures

std::string Sandwich::SandwichPicture(int step) const {
    // With sandwichNo 2, step 3 gives sandwich_fry_2_3.png.
    return Format("sandwich_fry_%d_%d.png", sandwichNo, step);
}

std::string Sandwich::SandwichTopping(int topping) const {
    // The name carries the sandwich level, the topping and that topping's own level: sandwichNo 2
    // with egg at level 3 gives sandwich_decoration2_2_3.png.
    return Format("sandwich_decoration%d_%d_%d.png", sandwichNo, topping,
                  topping == 1 ? sauceValue : eggValue);
}

std::string Sandwich::MovePlatePicture() const {
    return Format("sandwich_move_plate_%d.png", noOfPlate);
}

std::string Sandwich::CupPicture(bool full) const {
    return full ? Format("sandwich_coffee_cup_%d.png", noOfGlassUpgade)
                : Format("sandwich_coffee_cup_%d_1.png", noOfGlassUpgade);
}

std::string Sandwich::FreezerPicture(int frame) const {
    // The resting picture depends on the machine alone, while the running frames also carry the
    // ice-cream level: machine 2 with iceCreamValue 3 gives ice_freeze2_1.png at rest and
    // ice_freeze2_3_1.png as its first running frame.
    return frame == 0 ? Format("ice_freeze%d_1.png", iceCreamMachineNo)
                      : Format("ice_freeze%d_%d_%d.png", iceCreamMachineNo, iceCreamValue, frame);
}

std::string Sandwich::BowlPicture() const {
    return Format("ice_bowl_%d_%d.png", iceCreamBowlValue, iceCreamValue);
}

std::string Sandwich::BowlTopping(int topping) const {
    // The first number is the ice-cream level, not the bowl's, so a change of iceCreamValue
    // changes the topping pictures as well.
    return Format("ice_decoration%d_%d_%d.png", iceCreamValue, topping,
                  topping == 1 ? chocolateValue : fruitValue);
}

void Sandwich::KitchenPictures(std::vector<std::string>& pictures) const {
    // Every name below is built from the kitchen level fields, so they must hold this stage's
    // values before this is called.
    FryStation::Pictures(pictures);
    for (int step = 1; step <= 3; ++step)
        pictures.push_back(SandwichPicture(step));
    for (int frame = 0; frame <= 2; ++frame)
        pictures.push_back(FreezerPicture(frame));
    for (int topping = 1; topping <= 2; ++topping) {
        pictures.push_back(SandwichTopping(topping));
        pictures.push_back(BowlTopping(topping));
    }
    pictures.insert(pictures.end(), {MovePlatePicture(), CupPicture(false), CupPicture(true), BowlPicture()});
    const std::vector<std::string> timer = TimerPictures(1);
    pictures.insert(pictures.end(), timer.begin(), timer.end());
    // The sauce lesson starts in the middle of play, when a sandwich is plated, so its unsaved
    // flag is enough to ask for the hint pictures.
    if (TutorialRunning() != 0 || !Key("isSauceHintDone"))
        pictures.insert(pictures.end(), std::begin(kTutorialPictures), std::end(kTutorialPictures));
}

// --- taps

void Sandwich::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first touch of an event is handled. Each station needs its own enable flag and a
    // visible sprite, and the tutorials steer the player by switching those flags.
    if (touches.empty()) return;
    const engine::Vec2 location = touches.front()->getLocation();
    TouchPoint = convertToNodeSpace(location);
    // Grill and plate sprites are tested in the space of the griddle and of the plate stand, the
    // other stations in this layer's space. Mixing the points up would shift the tap areas.
    const engine::Vec2 grillPoint = griddle->convertToNodeSpace(location);
    const engine::Vec2 platePoint = plateStand->convertToNodeSpace(location);

    // TouchPoint is stored before this gate, so it follows even taps that are ignored here.
    // ThrowAway later uses it for the thrown food.
    if (AlertUp() || isLevelFail || isLevelDone) return;

    // A bread or ice-mix tap does not return, so the loops below still see the same touch. Only an
    // answered fail note ends the method here.
    if (isBreadTapEnabled && IsHit(breadStack, TouchPoint)) {
        TapBread();
    } else if (isIceMixTapEnabled && iceLiquid->isVisible() && IsHit(iceLiquid, TouchPoint)) {
        TapIceMix();
    } else if (BlackScreen->isVisible() && IsHit(BlackScreen, TouchPoint) && AnswerFailNote()) {
        return;
    }

    // TapGrill returns false for food still cooking or with no free plate, and the touch then goes
    // on to the later stations.
    for (int s = 1; s <= noOfFrayer; ++s)
        if (isGrillTapEnabled && rawSandwich[s]->isVisible() && IsHit(rawSandwich[s], grillPoint) &&
            TapGrill(s))
            return;

    for (int t = 1; t <= noOfDecoration; ++t)
        if (isToppingTapEnabled && toppingStation[t]->isVisible() && IsHit(toppingStation[t], TouchPoint))
            TapTopping(t);

    for (int p = 1; p <= noOfPlate; ++p)
        if (isPlateTapEnabled && plateSandwich[p]->isVisible() && IsHit(plateSandwich[p], platePoint)) {
            TapPlate(p);
            return;
        }

    // The tag test keeps a refilling cup from being tapped, and cupBusy keeps out a full one whose
    // pulse is still running.
    for (int c = 1; c <= juiceMachineValue; ++c)
        if (isCupTapEnabled && coffeeCup[c]->isVisible() && coffeeCup[c]->getTag() == kFull && !cupBusy[c] &&
            IsHit(coffeeCup[c], TouchPoint))
            TapCup(c);

    for (int b = 1; b <= iceCreamMachineNo; ++b)
        if (isBowlTapEnabled && iceBowl[b]->isVisible() && IsHit(iceBowl[b], TouchPoint)) {
            TapBowl(b);
            return;
        }

    for (int t = 1; t <= iceCreamNoOfDecoration; ++t)
        if (isToppingTapEnabled && iceToppingStation[t]->isVisible() &&
            IsHit(iceToppingStation[t], TouchPoint))
            TapIceTopping(t);

    // The pause button stays shut while a hint picture is up, so the menu cannot open over a
    // tutorial step.
    if (IsHit(pauseButton, TouchPoint) && !hintPicture->isVisible()) OpenPauseMenu();
}

void Sandwich::TapBread() {
    PlayAlertSound("button.mp3");
    Press(breadStack);
    // First step of the level-1 lesson. Bread is switched off so that one sandwich is made;
    // cookedHint then opens the grill, TapGrill the plate, FoodAction the cup, and TapCup saves
    // isHintDone4 and reopens the bread.
    if (!Key("isHintDone4")) {
        hintPicture->setTexture("sandwich_fryer_indication1.png");
        hintNote->setVisible(false);
        isBreadTapEnabled = false;
    }
    Fryer.Drop();
}

void Sandwich::TapIceMix() {
    PlayAlertSound("button.mp3");
    Press(iceLiquid);
    // First step of the ice-cream lesson. The mix stays off until the end of the freezer run opens
    // the bowls and TapBowl saves isICHintDone.
    if (!Key("isICHintDone")) {
        hintPicture->setTexture("ice_cream_freeze_indication.png");
        hintNote->setVisible(false);
        isIceMixTapEnabled = false;
    }
    MakeIceCream();
}

// Returns true when the tap was used, by plating a cooked sandwich or binning a burnt one. The
// sprite's name tells the cooking state.
bool Sandwich::TapGrill(int s) {
    engine::Sprite* food = rawSandwich[s];
    if (food->getName() == "TikkiCooked") {
        // The lowest-numbered free plate is taken: with plate 1 full and plates 2 and 3 free, the
        // sandwich lands on 2.
        for (int p = 1; p <= noOfPlate; ++p) {
            if (plateSandwich[p]->isVisible()) continue;
            // The slot is emptied first, so the sound check runs with this sandwich already off
            // the grill.
            Fryer.Empty(s);
            Fryer.FrySoundCheck();
            plateSandwich[p]->setVisible(true);
            plateSandwich[p]->runAction(Squash(plateSandwich[p], false));
            // Clearing a plate hides it but leaves its old name. Without this reset, a plain
            // sandwich on a plate that last held KE_S would be priced and drawn with sauce and
            // egg.
            plateSandwich[p]->setName("S_S");
            if (!Key("isHintDone4") && LevelNumber == 1) {
                hintPicture->setTexture("sandwich_plate_indication.png");
                hintLabel->setString("Tap on sandwich.");
                isPlateTapEnabled = true;
            }
            // The sauce lesson holds the kitchen still: bread and grill stop taking taps, and the
            // grill's bars and sound pause so nothing burns meanwhile. Touches come back once the
            // hint is shown, and the first sauce added in TapTopping undoes the rest.
            if (!Key("isSauceHintDone") && LevelNumber == 7) {
                TouchStatus(false);
                isBreadTapEnabled = isGrillTapEnabled = false;
                isToppingTapEnabled = true;
                Fryer.PauseBars(true);
                Audio()->pauseEffect(static_cast<unsigned>(soundply));
                hintPicture->runAction(
                    engine::Sequence::create(engine::DelayTime::create(0.1f), engine::Show::create(),
                                             Call([this] { TouchStatus(true); }), nullptr));
                hintNote->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                             engine::Show::create(), nullptr));
            }
            return true;
        }
        return false;  // every plate full: the sandwich waits on the grill
    }
    // Burnt food goes straight from the grill to the bin without needing a plate, and it breaks a
    // no-dustbin level just as a thrown dish does.
    if (food->getName() == "TikkiBurn") {
        Fryer.Empty(s);
        dustbin->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                    Call([this] { Fryer.FrySoundCheck(); }), nullptr));
        ThrowAway(this, SandwichPicture(3), TouchPoint, dustbinPoint);
        ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
        return true;
    }
    return false;  // still cooking
}

void Sandwich::TapTopping(int t) {
    Press(toppingStation[t]);
    // One tap dresses one sandwich, the first that lacks this topping. With sauce already on plate
    // 1 and a plain sandwich on plate 2, a sauce tap goes to plate 2; if none lacks it, nothing
    // changes.
    for (int p = 1; p <= noOfPlate; ++p) {
        if (!plateSandwich[p]->isVisible() || plateTopping[p][t]->isVisible()) continue;
        // Ends the sauce lesson, and only once a sandwich can really take the sauce. The bars and
        // sound resumed here are the ones TapGrill paused, so the two places must stay in step.
        if (t == 1 && !Key("isSauceHintDone")) {
            isBreadTapEnabled = isPlateTapEnabled = isCupTapEnabled = isIceMixTapEnabled = isBowlTapEnabled =
                isGrillTapEnabled = true;
            Fryer.PauseBars(false);
            Audio()->resumeEffect(static_cast<unsigned>(soundply));
            Settings().setBoolForKey("isSauceHintDone", true);
            hintPicture->setVisible(false);
            hintNote->setVisible(false);
            CustomersAfterTutorial();
        }
        plateTopping[p][t]->setVisible(true);
        // The key comes from what is visible on the plate, so the order of toppings does not
        // matter: egg then sauce and sauce then egg both give KE_S.
        const bool other = plateTopping[p][t == 1 ? 2 : 1]->isVisible();
        plateSandwich[p]->setName(other ? "KE_S" : t == 1 ? "K_S" : "E_S");
        return;
    }
}

void Sandwich::TapPlate(int p) {
    // Set before the callbacks are handed over, because FoodAction and DeleteFoodOnTap find the
    // plate through SelectedSlot. Bowls use the same field, so isThrowSandwich tells the bin which
    // kind is meant.
    SelectedSlot = p;
    PlateTaps.TapPlate(
        this, p, plateSandwich[p], PlatePress, [this] { FoodAction(); },
        [this] {
            isThrowSandwich = true;
            DeleteFoodOnTap();
        });
}

void Sandwich::TapCup(int c) {
    // Last step of the level-1 lesson. Grill and cup taps were opened by earlier steps, so only
    // the other stations are switched on here before more customers are called.
    if (!Key("isHintDone4")) {
        Settings().setBoolForKey("isHintDone4", true);
        hintPicture->setVisible(false);
        hintNote->setVisible(false);
        isPlateTapEnabled = isBreadTapEnabled = isToppingTapEnabled = true;
        CustomersAfterTutorial();
    }
    SelectedCup = c;
    PlayAlertSound("snd_ButtonM.mp3");
    // the tap takes its own cup: a second tap, on it or another cup, cannot change what is served
    cupBusy[c] = true;
    // The cup is selected again when its pulse ends: if cup 2 is tapped while cup 1 still pulses,
    // SelectedCup reads 2 until this puts back 1. The busy mark is dropped first, so a cup that
    // finds no taker is still full and can be tapped again.
    PressGlass(coffeeCup[c], [this, c] {
        cupBusy[c] = false;
        SelectedCup = c;
        JuiceAction();
    });
}

void Sandwich::TapBowl(int b) {
    PlayAlertSound("snd_ButtonM.mp3");
    if (!Key("isICHintDone")) {
        Settings().setBoolForKey("isICHintDone", true);
        hintPicture->setVisible(false);
        hintNote->setVisible(false);
        isBreadTapEnabled = isGrillTapEnabled = isPlateTapEnabled = isCupTapEnabled = isToppingTapEnabled =
            isIceMixTapEnabled = true;
        CustomersAfterTutorial();
    }
    SelectedSlot = b;
    // A pulse still running is left to finish. Each row holds the pressed scale, then the resting
    // scale: bowl 2 goes to 1.05 by 0.85 and settles at 0.95, times scaleX and scaleY. Row 0 is
    // empty because bowls count from 1.
    if (iceBowl[b]->getNumberOfRunningActions() == 0) {
        static constexpr float kSteps[4][4] = {
            {}, {1.1f, 0.9f, 1, 1}, {1.05f, 0.85f, 0.95f, 0.95f}, {0.9f, 0.8f, 0.9f, 0.9f}};
        const float* k = kSteps[b];
        iceBowl[b]->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, scaleX * k[0], scaleY * k[1]),
                                     engine::ScaleTo::create(0.1f, scaleX * k[2], scaleY * k[3]), nullptr));
    }
    // Serving is tried on the first tap. Only a bowl still standing afterwards has the tap counted
    // towards throwing it away.
    IceCreamAction();
    if (iceBowl[b]->isVisible())
        BowlTaps.Count(this, b, [this] {
            isThrowIceCream = true;
            DeleteFoodOnTap();
        });
}

void Sandwich::TapIceTopping(int t) {
    Press(iceToppingStation[t]);
    // Works as TapTopping does for plates: the first bowl without this topping gets it, and the
    // key is rebuilt from what is visible.
    for (int b = 1; b <= iceCreamMachineNo; ++b) {
        if (!iceBowl[b]->isVisible() || iceBowlTopping[b][t]->isVisible()) continue;
        iceBowlTopping[b][t]->setVisible(true);
        const bool other = iceBowlTopping[b][t == 1 ? 2 : 1]->isVisible();
        iceBowl[b]->setName(other ? "CF_I" : t == 1 ? "C_I" : "F_I");
        return;
    }
}

void Sandwich::CustomersAfterTutorial() {
    // Customer 2 enters at once and the others follow Ch_Time seconds apart: with Ch_Time 3,
    // customer 3 comes after 3 seconds and customer 4 after 6.
    runAction(engine::Sequence::create(
        Call([this] { Customers.CharcterEntry(2); }), engine::DelayTime::create(static_cast<float>(Ch_Time)),
        Call([this] { Customers.CharcterEntry(3); }), engine::DelayTime::create(static_cast<float>(Ch_Time)),
        Call([this] { Customers.CharcterEntry(4); }), nullptr));
}

// --- grill

void Sandwich::BindFryer() {
    // The shared fry station does the cooking, and these hooks supply what belongs to this shop:
    // step pictures, the way food appears, and the lesson's test and hint. They capture this,
    // which holds because Fryer is a member of the same object.
    FryStation::Kitchen kitchen;
    kitchen.show = [this](int slot, int step) { rawSandwich[slot]->setTexture(SandwichPicture(step)); };
    kitchen.place = [](engine::Sprite* food) {
        return engine::Sequence::create(engine::Show::create(), Squash(food, false), nullptr);
    };
    kitchen.tutorial = [] { return !Key("isHintDone4"); };
    kitchen.cookedHint = [this](int) {
        hintLabel->setString("Tap on grilled sandwich.");
        hintNote->setVisible(true);
        hintPicture->setTexture("sandwich_fryer_indication.png");
        isGrillTapEnabled = true;
    };
    // the grill's level is one above its slot count
    Fryer.Bind({rawSandwich, panTimerFrame, panTimerBar, panTimerCap, steamParticle, fireParticle},
               noOfFrayer, noOfFrayer + 1, isInstantCook, isUltraCooker, std::move(kitchen));
}

// --- coffee

void Sandwich::MakeJuiceAtLevelStart() {
    // A cup already full is left alone. One that is still filling starts again from zero.
    for (int i = 1; i <= juiceMachineValue; ++i)
        if (coffeeCup[i]->getTag() != kFull) MakeJuice(i);
}

void Sandwich::MakeJuice(int cup) {
    // MakeJuice1 to MakeJuice3 can be called whatever the machine's level, so a cup the machine
    // lacks is ignored: at juiceMachineValue 2, cup 3 does nothing.
    if (cup < 1 || cup > juiceMachineValue) return;
    const float t = MakeSeconds(juiceMachineValue, isInstantCook);
    coffeeCup[cup]->setTag(kFilling);
    coffeeTimerFrame[cup]->setVisible(true);
    if (coffeeParticle[cup])
        coffeeParticle[cup]->runAction(engine::Sequence::create(
            engine::Show::create(), engine::DelayTime::create(t), engine::Hide::create(), nullptr));
    // Drops a refill already under way. Otherwise its callback would still fire and mark the cup
    // full before the new run had ended.
    coffeeTimerBar[cup]->stopAllActions();
    coffeeTimerBar[cup]->runAction(engine::Sequence::create(engine::ProgressFromTo::create(t, 0, 100),
                                                            Call([this, cup] {
                                                                coffeeMachine->stopAllActions();
                                                                if (coffeeParticle[cup])
                                                                    coffeeParticle[cup]->setVisible(false);
                                                                // Timer, picture and tag change in the same
                                                                // callback, so the cup looks full exactly when it
                                                                // can be served.
                                                                ResetJuiceProgress(cup);
                                                                coffeeCup[cup]->setTexture(CupPicture(true));
                                                                coffeeCup[cup]->setTag(kFull);
                                                            }),
                                                            nullptr));
}

void Sandwich::ResetJuiceProgress(int cup) {
    // Resets only the display. The bar's actions and the cup's tag are left alone, so calling this
    // by itself does not end a refill.
    coffeeTimerFrame[cup]->setVisible(false);
    coffeeTimerBar[cup]->setPercentage(0);
}

// --- ice cream

void Sandwich::MakeIceCream() {
    // a run already going fills the bowls; a second one would stack on it
    if (isFreezerRunning || iceCreamMachineNo < 1) return;
    isFreezerRunning = true;
    // Cut to whole seconds, so 4.5 becomes 4. The bar and the delay below both use this value,
    // which keeps the bar's end and the filled bowls together.
    IceCreamTime = static_cast<int>(MakeSeconds(iceCreamMachineNo, isInstantCook));
    freezerTimerFrame->setVisible(true);
    freezer->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.95f * scaleX, 0.97f * scaleY),
                                 engine::ScaleTo::create(0.3f, scaleX, scaleY), nullptr)));
    auto* frames = engine::Animation::create({FreezerPicture(1), FreezerPicture(2)}, 0.2f);
    freezerTimerBar->setPercentage(0);
    freezerTimerBar->runAction(engine::ProgressFromTo::create(static_cast<float>(IceCreamTime), 0, 100));
    freezer->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    // The delay runs on the freezer beside its two endless actions. Stopping the freezer's actions
    // early would also lose this callback, leaving isFreezerRunning set and every later run
    // refused.
    freezer->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(IceCreamTime)), Call([this] {
            // Ends the pulse and the animation, which could stop at any point, so scale and
            // picture are put back by hand.
            freezer->stopAllActions();
            freezer->setScale(scaleX, scaleY);
            freezer->setTexture(FreezerPicture(0));
            ResetIceCreamProgress();
            isFreezerRunning = false;
            // Bowls still standing keep their toppings and key. Only empty places are filled, and
            // the name is reset because a served or thrown bowl leaves its old key behind.
            for (int i = 1; i <= iceCreamMachineNo; ++i) {
                if (iceBowl[i]->isVisible()) continue;
                iceBowl[i]->setVisible(true);
                iceBowl[i]->setName("S_I");
                if (isInstantCook)
                    if (auto* sparkle = engine::ParticleEffect::create("magic.plist")) {
                        sparkle->setPosition(iceBowl[i]->getContentSize().width / 2,
                                             iceBowl[i]->getContentSize().height / 2);
                        iceBowl[i]->addChild(sparkle);
                    }
            }
            if (!Key("isICHintDone")) {
                hintLabel->setString("Tap on icecream bowl.");
                hintNote->setVisible(true);
                isBowlTapEnabled = true;
                hintPicture->setTexture("ice_cream_plate_indication.png");
                freezerTimerFrame->setVisible(false);
            }
        }),
        nullptr));
}

void Sandwich::ResetIceCreamProgress() {
    freezerTimerFrame->setVisible(false);
    freezerTimerBar->stopAllActions();
    freezerTimerBar->setPercentage(0);
}

// --- serving

int Sandwich::DishCoins(const std::string& key) const {
    // A dish is the sum of its parts: with breadCoin 5, sauceCoin 2 and eggCoin 3, S_S gives 5,
    // K_S 7 and KE_S 10. Ice cream starts from liquid plus bowl. A key that matches none of these
    // tests is priced as plain bread.
    if (key == "Juice") return cupCoin;
    if (key == "S_I" || key == "C_I" || key == "F_I" || key == "CF_I")
        return liquidCoin + bowlCoin + (HasChocolate(key) ? chocolateCoin : 0) +
               (HasFruit(key) ? fruitCoin : 0);
    return breadCoin + (HasSauce(key) ? sauceCoin : 0) + (HasEgg(key) ? eggCoin : 0);
}

void Sandwich::FoodAction() {
    // Plate and key are copied, so the two callbacks handed to Serve keep meaning this dish even
    // if another tap moves SelectedSlot.
    const int p = SelectedSlot;
    if (p < 1 || p > noOfPlate || !plateSandwich[p]->isVisible()) return;
    const std::string key = plateSandwich[p]->getName();
    const auto clear = [this, p] {
        if (!Key("isHintDone4")) {
            hintPicture->setTexture("sandwich_coffee_indication.png");
            hintLabel->setString("Tap on coffe cup.");
            isPlateTapEnabled = false;
            isCupTapEnabled = true;
        }
        // Forgets the taps on this plate, so the next sandwich put there does not start with a tap
        // already counted.
        PlateTaps.Clear(p);
        plateSandwich[p]->setVisible(false);
        plateSandwich[p]->stopAllActions();
        for (int t = 1; t <= 2; ++t)
            plateTopping[p][t]->setVisible(false);
    };
    // A new sprite is built for the flight, since the plate's own one stays in place for the next
    // sandwich.
    const auto flying = [this, key] {
        engine::Sprite* plate = engine::Sprite::create(MovePlatePicture());
        plate->setGlobalZOrder(kFlyingFoodGlobalZ);
        engine::Sprite* food = engine::Sprite::create(SandwichPicture(2));
        food->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        food->setGlobalZOrder(kFlyingFoodGlobalZ);
        plate->addChild(food);
        // the toppings over the sandwich, whatever else flies
        AddToppings(food, SandwichTopping(1), SandwichTopping(2), HasSauce(key), HasEgg(key),
                    kFlyingFoodGlobalZ + 1);
        return plate;
    };
    Serve(key, DishCoins(key), CountingTask::Sandwiches, FlightKind::Dish, flying, clear);
}

void Sandwich::JuiceAction() {
    const int cup = SelectedCup;
    // Checked again because the pulse runs between the tap and this call.
    if (cup < 1 || cup > juiceMachineValue || coffeeCup[cup]->getTag() != kFull) return;
    Serve(
        "Juice", cupCoin, CountingTask::Coffees, FlightKind::Glass,
        [this] { return Flights.FlyingSprite(CupPicture(true)); },
        [this, cup] {
            // MakeJuice does not change the cup's picture when it starts, so the empty one is set
            // here before the refill begins.
            coffeeCup[cup]->setTexture(CupPicture(false));
            MakeJuice(cup);
        });
}

void Sandwich::IceCreamAction() {
    const int b = SelectedSlot;
    if (b < 1 || b > iceCreamMachineNo || !iceBowl[b]->isVisible()) return;
    const std::string key = iceBowl[b]->getName();
    // Unlike the plate's clear, this leaves the bowl's actions running. Its pulse must reach the
    // resting scale, because MakeIceCream shows the bowl again without setting one.
    const auto clear = [this, b] {
        BowlTaps.Clear(b);
        iceBowl[b]->setVisible(false);
        for (int t = 1; t <= 2; ++t)
            iceBowlTopping[b][t]->setVisible(false);
    };
    const auto flying = [this, key] {
        engine::Sprite* bowl = engine::Sprite::create(BowlPicture());
        bowl->setGlobalZOrder(kFlyingFoodGlobalZ);
        AddToppings(bowl, BowlTopping(1), BowlTopping(2), HasChocolate(key), HasFruit(key),
                    kFlyingFoodGlobalZ);
        return bowl;
    };
    Serve(key, DishCoins(key), CountingTask::IceCreams, FlightKind::Dish, flying, clear);
}

// --- dustbin

void Sandwich::DeleteFoodOnTap() {
    // The throw flag chooses between plate and bowl, as both are numbered from 1. ThrowSlot keeps
    // the number for DustbinAction, and a number out of range drops both flags and throws nothing.
    const int n = SelectedSlot;
    ThrowSlot = n;
    if (isThrowSandwich && n >= 1 && n <= noOfPlate) {
        PlateTaps.Clear(n);
        plateBinButton[n]->setVisible(false);
        plateSandwich[n]->setVisible(false);
        for (int t = 1; t <= 2; ++t)
            plateTopping[n][t]->setVisible(false);
    } else if (isThrowIceCream && n >= 1 && n <= iceCreamMachineNo) {
        BowlTaps.Clear(n);
        iceBowl[n]->setVisible(false);
        for (int t = 1; t <= 2; ++t)
            iceBowlTopping[n][t]->setVisible(false);
    } else {
        isThrowSandwich = isThrowIceCream = false;
        return;
    }
    DustbinAction();
}

void Sandwich::DustbinAction() {
    // the thrown food's toppings are drawn over it
    const int toppingsZ = kFlyingFoodGlobalZ + 1;
    // Relies on DeleteFoodOnTap for a ThrowSlot in range. The dish is already hidden by now, but
    // its name still holds the key, which gives the flying copy the right toppings.
    if (isThrowSandwich) {
        isThrowSandwich = false;
        const std::string key = plateSandwich[ThrowSlot]->getName();
        engine::Sprite* thrown = ThrowAway(this, SandwichPicture(2), TouchPoint, dustbinPoint);
        AddToppings(thrown, SandwichTopping(1), SandwichTopping(2), HasSauce(key), HasEgg(key), toppingsZ);
        dustbin->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                    Call([this] { Fryer.FrySoundCheck(); }), nullptr));
    } else {
        isThrowIceCream = false;
        const std::string key = iceBowl[ThrowSlot]->getName();
        // the bowl flies as it stood, in its own picture
        engine::Sprite* thrown = ThrowAway(this, BowlPicture(), TouchPoint, dustbinPoint);
        AddToppings(thrown, BowlTopping(1), BowlTopping(2), HasChocolate(key), HasFruit(key), toppingsZ);
    }
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}
