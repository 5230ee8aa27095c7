// The hot-dog stand at play: the tap dispatch, the sausage fryer, the plates and their dish names,
// serving, the dustbin, the stage opening and the steps of the level-1 and level-4 tutorials.

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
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
#include "game/app/TutorialTable.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/hotdog/Hotdog.h"

namespace {

constexpr const char* kDustbinOpen = "hotdog_dustbin1.png";
constexpr const char* kDustbinShut = "hotdog_dustbin.png";
// KitchenPictures queues these only while a tutorial is pending, because the highlight switches
// between them with setTexture as the steps go on.
constexpr const char* kTutorialPictures[] = {
    "hotdog_sausage_indication.png", "hotdog_fryer_indication1.png", "hotdog_plate_indication.png",
    "hotdog_fryer_indication.png",   "hotdog_tea_indication.png",    "hotdog_fries_fryer_indication1.png",
    "hotdog_fries_indication.png"};

// The tap areas of TapGates.
enum Gate { BunGate = 1, PlateGate = 2, TeaGate = 3, SausageGate = 4, BowlGate = 5, FriesBoxGate = 6 };

// The hint flags are read from the settings on every call, so a tutorial branch stops applying as
// soon as its flag is written.
bool Key(const char* key) {
    return Settings().getBoolForKey(key);
}

bool FirstHintDone() {
    return Key("isHintDone3");
}

bool MayonnaiseHintDone() {
    return Key("isMayonnaiseHintDone");
}

}  // namespace

// --- taps

void Hotdog::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first touch of a batch is used, and front() on an empty list would be undefined.
    if (touches.empty()) return;
    const engine::Vec2 location = touches.front()->getLocation();
    // TouchPoint is a member because the food thrown away later takes it as one end of its flight
    // to the dustbin.
    TouchPoint = convertToNodeSpace(location);
    if (AlertUp() || isLevelFail || isLevelDone) return;

    // the condition note stands over everything: a tap on it ends the stage and nothing else
    if (AnswerFailNote()) return;

    // The two trays and the fries fryer exclude each other, but this chain does not return: the
    // same tap goes on to the sausages, bowls, plates, cups and fries boxes below.
    if (IsHit(BunTray, TouchPoint) && TapGates[BunGate]) {
        TapBunTray();
    } else if (IsHit(SausageTray, TouchPoint) && TapGates[SausageGate]) {
        TapSausageTray();
    } else {
        TapFriesFryer();
    }

    // The sausages are hit-tested in the fryer sprite's own space, so the point is converted from
    // the raw location and not from TouchPoint. The plates below do the same with PlateTray.
    const engine::Vec2 fryerPoint = FryerSprite->convertToNodeSpace(location);
    for (int k = 1; k <= NoOfFrayer; ++k) {
        if (!FryerSausages[k]->isVisible() || !IsHit(FryerSausages[k], fryerPoint)) continue;
        // A false result (sausage neither cooked nor burnt, or no bun free for it) lets the search
        // go on; a sausage that was moved or thrown away ends the tap.
        if (TapFryer(k)) return;
    }

    // The cap of 2 matches BunDecorations, where each plate has toppings 1 and 2.
    for (int t = 1; t <= NoOfDecoration && t <= 2; ++t)
        if (TapGates[BowlGate] && DecorationBowls[t]->isVisible() && IsHit(DecorationBowls[t], TouchPoint))
            TapBowl(t);

    const engine::Vec2 platePoint = PlateTray->convertToNodeSpace(location);
    for (int i = 1; i <= NoOfPlate; ++i) {
        // The first bun hit takes the tap and returns, so cups, fries boxes and the pause button
        // are not tested after it. A shut PlateGate skips every plate.
        if (!TapGates[PlateGate] || !BunSlots[i]->isVisible() || !IsHit(BunSlots[i], platePoint)) continue;
        TapPlate(i);
        return;
    }

    for (int c = 1; c <= JuiceMachineValue; ++c)
        if (TapGates[TeaGate] && Glasses[c]->isVisible() && IsHit(Glasses[c], TouchPoint)) TapCup(c);

    TapFriesBoxes();

    if (IsHit(PauseButton, TouchPoint) && !TutorialHighlight->isVisible()) OpenPauseMenu();
}

// Lays a bun on the lowest-numbered plate that shows none. With every plate taken, the tap gives
// just its sound and press.
void Hotdog::TapBunTray() {
    PlayAlertSound("button.mp3");
    // A press still running is not started again, so quick taps cannot pile scale actions on the
    // tray.
    if (BunTray->getNumberOfRunningActions() == 0) Press(BunTray, scaleX, scaleY);
    if (!FirstHintDone()) {
        // One gate shuts as the next opens, which keeps the player on the tutorial's order: bun,
        // then sausage.
        TapGates[BunGate] = false;
        TapGates[SausageGate] = true;
        TutorialHighlight->setTexture("hotdog_sausage_indication.png");
        TutorialText->setString("Tap on sausage.");
    }
    for (int i = 1; i <= NoOfPlate; ++i) {
        if (BunSlots[i]->isVisible()) continue;
        // The plate is reset before the new bun pops in, so toppings, scale and running actions of
        // the last dish do not carry over.
        EmptyPlate(i);
        // The bun node's name is the plate's dish key. It goes from NotReady to S_H, then to M_H,
        // L_H or ML_H, and FoodAction and DustbinAction read it back.
        BunSlots[i]->setName("NotReady");
        BunSlots[i]->runAction(Pop(BunSlots[i], true));
        return;
    }
}

void Hotdog::TapSausageTray() {
    PlayAlertSound("button.mp3");
    if (SausageTray->getNumberOfRunningActions() == 0) Press(SausageTray, scaleX, scaleY);
    if (!FirstHintDone()) {
        TutorialHighlight->setTexture("hotdog_fryer_indication1.png");
        // The note stays hidden until the fryer's cookedHint, set in BindFryer, shows it again
        // with the next text.
        TutorialNote->setVisible(false);
        TapGates[SausageGate] = false;
    }
    Fryer.Drop();
}

// Acts on the sausage's name: a cooked one moves to the first bun without a sausage, a burnt one
// goes to the dustbin. The result tells onTouchesBegan whether the tap is used up.
bool Hotdog::TapFryer(int k) {
    engine::Sprite* sausage = FryerSausages[k];
    if (sausage->getName() == "TikkiCooked") {
        for (int i = 1; i <= NoOfPlate; ++i) {
            if (!BunSlots[i]->isVisible() || BunSausages[i]->isVisible()) continue;
            // The slot is emptied before the sound check, so that the check runs on the fryer
            // without this sausage.
            Fryer.Empty(k);
            Fryer.FrySoundCheck();
            BunSausages[i]->setVisible(true);
            if (BunSlots[i]->getNumberOfRunningActions() == 0)
                BunSlots[i]->runAction(Pop(BunSlots[i], false));
            BunSlots[i]->setName("S_H");
            if (!FirstHintDone() && LevelNumber == 1) {
                TutorialHighlight->setTexture("hotdog_plate_indication.png");
                TutorialText->setString("Tap on ready hotdog.");
                TapGates[PlateGate] = true;
            }
            // On level 4 the first sausage laid on a bun opens the mayonnaise step, and it does so
            // until the hint flag is set.
            if (!MayonnaiseHintDone() && LevelNumber == 4) StartMayonnaiseTutorial();
            return true;
        }
        return false;  // no bun free of a sausage: it waits in the fryer
    }
    if (sausage->getName() != "TikkiBurn") return false;
    Fryer.Empty(k);
    DustbinSprite->setTexture(kDustbinOpen);
    // The lid stays open for 0.4 seconds; the callback then puts the shut picture back and checks
    // the frying sound once more.
    DustbinSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), Call([this] {
                                                          DustbinSprite->setTexture(kDustbinShut);
                                                          Fryer.FrySoundCheck();
                                                      }),
                                                      nullptr));
    ThrowAway(this, SausagePicture(3), TouchPoint, DustbinPoint);
    // A burnt sausage counts as thrown food just as a dish does in DustbinAction.
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
    return true;
}

// Puts topping t (1 mayonnaise, 2 leaf) on the first plate that has a bun with a sausage and lacks
// it. With plate 1 at M_H and plate 2 at S_H, bowl 1 skips plate 1 and makes plate 2 M_H; bowl 2
// then makes plate 1 ML_H.
void Hotdog::TapBowl(int t) {
    if (DecorationBowls[t]->getNumberOfRunningActions() == 0) Press(DecorationBowls[t], scaleX, scaleY);
    const int other = t == 1 ? 2 : 1;
    for (int i = 1; i <= NoOfPlate; ++i) {
        if (!BunSlots[i]->isVisible() || !BunSausages[i]->isVisible() || ToppingCount[i] >= 2 ||
            BunDecorations[i][t]->isVisible())
            continue;
        // The tutorial ends here and not at the tap, so a tap on the bowl with no plate to take
        // the mayonnaise leaves it running.
        if (t == 1 && !MayonnaiseHintDone()) EndMayonnaiseTutorial();
        ToppingCount[i] += 1;
        BunDecorations[i][t]->setVisible(true);
        const bool both = BunDecorations[i][other]->isVisible();
        // Toppings may come in either order: the name depends on which ones are visible now, not
        // on which came first.
        BunSlots[i]->setName(both ? "ML_H" : t == 1 ? "M_H" : "L_H");
        return;
    }
}

void Hotdog::TapPlate(int plate) {
    // FoodAction and DeleteFoodOnTap take no argument and find their plate through SelectedPlate,
    // so it is set before Taps can call either of them.
    SelectedPlate = plate;
    Taps.TapPlate(
        this, plate, BunSlots[plate], [](engine::Node* bun) { return Pop(bun, false); },
        [this] { FoodAction(); }, [this] { DeleteFoodOnTap(); });
}

// --- fryer

void Hotdog::BindFryer() {
    // The frying itself is left to the shared FryStation. These callbacks give it what differs
    // here: the sausage pictures, the pop when one is placed, and the tutorial's test and hint.
    FryStation::Kitchen kitchen;
    kitchen.show = [this](int slot, int step) { FryerSausages[slot]->setTexture(SausagePicture(step)); };
    kitchen.place = [](engine::Sprite* sausage) { return Pop(sausage, true); };
    kitchen.tutorial = [] { return !FirstHintDone(); };
    kitchen.cookedHint = [this](int) {
        TutorialText->setString("Tap on fry sausage.");
        TutorialNote->setVisible(true);
        TutorialHighlight->setTexture("hotdog_fryer_indication.png");
    };
    Fryer.Bind({FryerSausages, FryerTimerBacks, FryerBars, FryerTimerFronts, FryerSteam, FryerFire},
               NoOfFrayer, NoOfFrayer, isInstantCook, isUltraCooker, std::move(kitchen));
}

// --- plates, serving and the dustbin

bool Hotdog::HasLeaf(const std::string& key) {
    // The leaf is a sprite of its own: ServedPicture gives L_H the picture of S_H and ML_H that of
    // M_H, so whoever shows a dish must ask this and add LeafPicture.
    return key == "L_H" || key == "ML_H";
}

// The price is the sum of the parts, bun and sausage plus each topping. Any other name, NotReady
// included, is worth 0.
int Hotdog::DishCoins(const std::string& key) const {
    if (key == "S_H") return BunCoin + SausageCoin;
    if (key == "M_H") return BunCoin + SausageCoin + MayonnaiseCoin;
    if (key == "L_H") return BunCoin + SausageCoin + LeafCoin;
    if (key == "ML_H") return BunCoin + SausageCoin + MayonnaiseCoin + LeafCoin;
    return 0;
}

std::string Hotdog::SausagePicture(int step) const {
    return Format("hotdog_fry_sausage_%d_%d.png", TikkiValue, step);
}

std::string Hotdog::LeafPicture() const {
    return Format("jumbo_leaf%d.png", DecorationValue[2]);
}

std::string Hotdog::ServingPlatePicture() const {
    // The picture number is one below the plate count: with 3 plates it is
    // hotdog_move_plate_2.png.
    return Format("hotdog_move_plate_%d.png", NoOfPlate - 1);
}

// Lists pictures that play brings in by name later on. One newly used by serving, the fryers or
// the dustbin has to be added here as well.
void Hotdog::KitchenPictures(std::vector<std::string>& pictures) const {
    FryStation::Pictures(pictures);
    for (int step = 1; step <= 3; ++step)
        pictures.push_back(SausagePicture(step));
    // The empty key stands for the bare bun, the fallback of ServedPicture.
    for (const char* key : {"", "S_H", "M_H", "L_H", "ML_H"})
        pictures.push_back(ServedPicture(key));
    pictures.insert(pictures.end(), {LeafPicture(), ServingPlatePicture(), kDustbinOpen, kDustbinShut,
                                     TeaCupPicture(), FriesPicture()});
    for (int step = 1; step <= 2; ++step)
        pictures.push_back(FriesFryerPicture(step));
    const std::vector<std::string> timer = TimerPictures(1);
    pictures.insert(pictures.end(), timer.begin(), timer.end());
    if (TutorialLevel() != 0)
        pictures.insert(pictures.end(), std::begin(kTutorialPictures), std::end(kTutorialPictures));
}

std::string Hotdog::ServedPicture(const std::string& key) const {
    if (key == "S_H" || key == "L_H") return Format("jumbo_hotdog%d_sausage_%d.png", HotdogNo, TikkiValue);
    if (key == "M_H" || key == "ML_H")
        return Format("jumbo_hotdog%d_sausage%d_sauce%d.png", HotdogNo, TikkiValue, DecorationValue[1]);
    // NotReady ends up here too, so a bun thrown away without a sausage flies as a bare bun.
    return Format("jumbo_hotdog_%d.png", HotdogNo);
}

// Makes the plate ready for a new bun but leaves the bun's name as it was; TapBunTray writes
// NotReady after calling this.
void Hotdog::EmptyPlate(int plate) {
    Taps.Clear(plate);
    BunSlots[plate]->setVisible(false);
    // Actions stop before the scale is set, since a pop still running would change it again.
    // Plates from 3 up rest at 0.9.
    BunSlots[plate]->stopAllActions();
    BunSlots[plate]->setScale(plate >= 3 ? 0.9f : 1.0f);
    BunSausages[plate]->setVisible(false);
    BunDecorations[plate][1]->setVisible(false);
    BunDecorations[plate][2]->setVisible(false);
    ToppingCount[plate] = 0;
}

void Hotdog::FoodAction() {
    const int p = SelectedPlate;
    if (p < 1 || p > NoOfPlate) return;
    // The key is copied, and the callbacks below hold their own copy, so the flying dish does not
    // depend on what later happens to the plate.
    const std::string key = BunSlots[p]->getName();
    engine::log("%s", key.c_str());
    if (key == "NotReady") return;
    // Handed to Serve as the clearing step; FoodAction itself does not empty the plate. During the
    // first tutorial it also moves the gates on from the plate to the tea.
    const auto clear = [this, p] {
        if (!FirstHintDone()) {
            TutorialHighlight->setTexture("hotdog_tea_indication.png");
            TutorialText->setString("Tap on juice glass.");
            TapGates[PlateGate] = false;
            TapGates[TeaGate] = true;
        }
        EmptyPlate(p);
    };
    const auto flying = [this, key] {
        ServedDishPicture = ServedPicture(key);
        const std::string leaf = HasLeaf(key) ? LeafPicture() : "";
        return Flights.FlyingDish(ServingPlatePicture(), ServedDishPicture, kFlyingFoodGlobalZ, leaf);
    };
    Serve(key, DishCoins(key), CountingTask::Hotdogs, FlightKind::Dish, flying, clear);
}

// The order matters: DustbinPlate is set first because DustbinAction reads its plate from there,
// and the plate is emptied last, after the thrown dish has been made from the bun's name.
void Hotdog::DeleteFoodOnTap() {
    const int p = SelectedPlate;
    if (p < 1 || p > NoOfPlate) return;
    Taps.Clear(p);
    BunSlots[p]->setVisible(false);
    DustbinPlate = p;
    DustbinAction();
    EmptyPlate(p);
}

void Hotdog::DustbinAction() {
    const std::string key = BunSlots[DustbinPlate]->getName();
    DustbinSprite->setTexture(kDustbinOpen);
    DustbinSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), Call([this] {
                                                          DustbinSprite->setTexture(kDustbinShut);
                                                          Fryer.FrySoundCheck();
                                                      }),
                                                      nullptr));
    engine::Sprite* thrown = ThrowAway(this, ServedPicture(key), TouchPoint, DustbinPoint);
    thrown->setGlobalZOrder(kFlyingFoodGlobalZ + 1);
    if (HasLeaf(key)) {
        // The leaf is a child of the thrown dish, so it flies along, and it lies one global z
        // lower so that it shows from under the hot dog.
        engine::Sprite* leaf = engine::Sprite::create(LeafPicture());
        leaf->setPosition(Centre(thrown));
        leaf->setGlobalZOrder(kFlyingFoodGlobalZ);
        thrown->addChild(leaf, -1);
    }
    Fryer.FrySoundCheck();
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}

// --- stage opening and tutorials

int Hotdog::TutorialLevel() const {
    const TutorialRow* tutorial = PendingTutorial(Restaurant(), LevelNumber);
    // 0 means no tutorial is pending; StartCustomers opens every gate on it.
    return tutorial ? tutorial->level : 0;
}

void Hotdog::TutorialCustomerEntering() {
    // the fries fryer takes taps as its customer sets off; the hint comes a second later
    if (TutorialLevel() == 18) TouchStatus(true);
    TutorialHighlight->runAction(
        engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(), nullptr));
    // Touches return in the same sequence that shows the note, after StartCustomers turned them
    // off, so outside level 18 no tap comes before its hint.
    TutorialNote->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(),
                                                     Call([this] { TouchStatus(true); }), nullptr));
}

// Without a tutorial every gate opens and the customers start as usual. With one, all gates shut
// first and then just those of the opening step open: on level 4, for example, the bun and sausage
// trays.
void Hotdog::StartCustomers() {
    const int tutorial = TutorialLevel();
    for (bool& gate : TapGates)
        gate = tutorial == 0;
    if (tutorial == 0) {
        NormalCustomerStart();
        return;
    }
    if (tutorial == 1) TapGates[BunGate] = true;
    if (tutorial == 4) TapGates[BunGate] = TapGates[SausageGate] = true;
    if (tutorial == 18) {
        TapGates[7] = true;  // the fries fryer alone
        FriesTutorialOpened();
    }
    TouchStatus(false);
    // Customer 1 is sent in alone; the methods that end the tutorials call CustomersAfterTutorial.
    Customers.CharcterEntry(1);
}

void Hotdog::StartMayonnaiseTutorial() {
    TouchStatus(false);
    TapGates[SausageGate] = TapGates[BunGate] = false;
    TapGates[BowlGate] = true;
    // Fryer bars and sound stand still while the hint waits for its tap. EndMayonnaiseTutorial has
    // to resume both.
    Fryer.PauseBars(true);
    Audio()->pauseEffect(static_cast<unsigned>(soundply));
    TutorialHighlight->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                          engine::Show::create(),
                                                          Call([this] { TouchStatus(true); }), nullptr));
    TutorialNote->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(), nullptr));
}

void Hotdog::EndMayonnaiseTutorial() {
    // BowlGate is not in this list because StartMayonnaiseTutorial has opened it already.
    TapGates[SausageGate] = TapGates[BunGate] = TapGates[PlateGate] = TapGates[TeaGate] =
        TapGates[FriesBoxGate] = true;
    Fryer.PauseBars(false);
    Audio()->resumeEffect(static_cast<unsigned>(soundply));
    Settings().setBoolForKey("isMayonnaiseHintDone", true);
    TutorialHighlight->setVisible(false);
    TutorialNote->setVisible(false);
    CustomersAfterTutorial();
}

// Called from TapCup on the first ready cup tapped. TeaGate needs no opening here, as FoodAction
// opened it when the hot dog was cleared.
void Hotdog::EndFirstTutorial() {
    Settings().setBoolForKey("isHintDone3", true);
    TutorialHighlight->setVisible(false);
    TutorialNote->setVisible(false);
    TapGates[BunGate] = TapGates[PlateGate] = TapGates[SausageGate] = TapGates[BowlGate] = true;
    CustomersAfterTutorial();
}
