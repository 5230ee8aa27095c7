// The donut kitchen at play: the tap dispatch, donut assembly and its dish names, the fryer, the
// juice machine, serving, the dustbin, and the steps of the level-1 and level-3 tutorials.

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
#include "game/restaurants/common/DrinkMachines.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/common/RewardFlights.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/donut/DonutOrderTable.h"

namespace {

constexpr const char* kDishPlate = "donut_plate.png";
constexpr const char* kDustbinOpen = "donut_dustbin_2.png";
constexpr const char* kDustbinShut = "donut_dustbin_1.png";
constexpr const char* kTutorialPictures[] = {"donut_fryer_indication_1.png", "donut_plate_indication.png",
                                             "donut_fryer_indication.png", "donut_juice_indication.png"};

// Saved flag of the level-1 tutorial, set by TapGlass at its last step. The steps before that
// (tray, fryer, plate) test it afresh on each tap, so their hints stop once the first glass has
// been tapped.
bool HintDone() {
    return Settings().getBoolForKey("isHintDone2");
}

// Saved flag of the level-3 cream tutorial. TapFryer starts the lesson while it is unset, and
// TapBowl sets it when cream from bowl 1 lands on a plate.
bool CreamHintDone() {
    return Settings().getBoolForKey("isCreamHintDone");
}

// The dish name of a donut with cream kind 0..3 (0 none), with or without sprinkles.
const char* DonutKey(int cream, bool sprinkles) {
    // Cream kind to plain code; the clamp keeps a stray kind inside the table. Sprinkles add 4 to
    // a creamed code but turn 1 into 6, because code 2 is juice and leaves a gap. Cream 2 gives
    // code 4, with sprinkles 8; no cream with sprinkles gives 6.
    static constexpr int kPlain[4] = {1, 3, 4, 5};
    const int code = kPlain[std::clamp(cream, 0, 3)];
    return DonutOrderTable::DishKey(sprinkles ? (code == 1 ? 6 : code + 4) : code);
}

// The item code of a dish name (0 for none).
int CodeOf(const std::string& key) {
    // Looks the name up among codes 1 to 9, so DishKey stays the single source of names. DishCoins
    // pays nothing for the 0 of an unknown name, while ServedPicture draws it as a plain donut.
    for (int c = 1; c <= DonutOrderTable::kItemCodes; ++c)
        if (key == DonutOrderTable::DishKey(c)) return c;
    return 0;
}

}  // namespace

// --- taps

void Donut::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Stations are tested from tray to pause button, and a station that made use of the tap
    // usually ends the search. The order matters where pictures overlap: a tap that a station
    // could not use, such as sprinkles with no bare donut on a plate, goes on to the ones after
    // it.
    if (touches.empty() || StageRefused) return;
    const engine::Vec2 location = touches.front()->getLocation();
    TouchPoint = convertToNodeSpace(location);
    // Fryer donuts and plates are hit-tested in the space of the fryer and of the tray, the other
    // stations in this node's own space, so one touch needs three points.
    const engine::Vec2 fryerPoint = FryerSprite->convertToNodeSpace(location);
    const engine::Vec2 platePoint = PlateTray->convertToNodeSpace(location);

    if (AlertUp() || isLevelFail || isLevelDone) return;

    // the fail note stands over everything: a tap anywhere on its shade answers it first
    if (AnswerFailNote()) return;

    if (IsHit(DonutTray, TouchPoint) && TapGates[TrayGate]) {
        TapTray();
    } else if (IsHit(SprinkleBoxSprite, TouchPoint) && TapGates[ToppingGate] &&
               SprinkleBoxSprite->isVisible()) {
        // Only a tap that sprinkled a donut stops here; otherwise the stations below still get
        // their chance.
        if (TapSprinkles()) return;
    }

    for (int j = 1; j <= NoOfFrayer; ++j) {
        if (!FryerDonuts[j]->isVisible() || !IsHit(FryerDonuts[j], fryerPoint)) continue;
        // On level 3, while the tutorial highlight is up, a tap on a fryer donut is swallowed, so
        // the donut already on the plate gets its cream before another one is taken out.
        if (LevelNumber == 3 && TutorialHighlight->isVisible()) return;
        if (TapFryer(j)) return;
    }

    for (int k = 1; k <= NoOfBowl; ++k)
        if (CreamBowls[k]->isVisible() && TapGates[ToppingGate] && IsHit(CreamBowls[k], TouchPoint) &&
            TapBowl(k))
            return;

    for (int i = 1; i <= NoOfPlate; ++i) {
        if (!TapGates[PlateGate] || !Plates[i]->isVisible() || !IsHit(Plates[i], platePoint)) continue;
        TapPlate(i);
        return;
    }

    // Only a glass tagged full answers, so one that is still sliding in or was already served
    // ignores the tap.
    for (int g = 1; g <= JuiceMachineValue; ++g)
        if (TapGates[GlassGate] && Glasses[g]->isVisible() && Glasses[g]->getTag() == kGlassFull &&
            IsHit(Glasses[g], TouchPoint))
            TapGlass(g);

    if (IsHit(PauseButton, TouchPoint) && !TutorialHighlight->isVisible()) OpenPauseMenu();
}

void Donut::TapTray() {
    PlayAlertSound("button.mp3");
    if (DonutTray->getNumberOfRunningActions() == 0) Press(DonutTray, scaleX, scaleY);
    // In the level-1 tutorial the tray gate closes after one tap, so a single donut fries. The
    // note stays hidden until the fryer's cooked hint shows it again with new text.
    if (!HintDone()) {
        TutorialHighlight->setTexture("donut_fryer_indication_1.png");
        TutorialNote->setVisible(false);
        TapGates[TrayGate] = false;
    }
    Fryer.Drop();
}

// Sprinkles the first visible plate that has none yet and returns whether there was one. The
// plate's name is its dish, so it must be renamed with each topping: FoodAction serves and prices
// by that name alone.
bool Donut::TapSprinkles() {
    for (int i = 1; i <= NoOfPlate; ++i) {
        if (!Plates[i]->isVisible() || PlateSprinkles[i]->isVisible()) continue;
        PlateSprinkles[i]->setVisible(true);
        if (Plates[i]->getNumberOfRunningActions() == 0) Plates[i]->runAction(Squash(Plates[i], true));
        // PlateCreamKind keeps the kind of an earlier donut when a plate is cleared, so it counts
        // only while the cream sprite is visible; otherwise the donut has kind 0.
        Plates[i]->setName(DonutKey(PlateCreams[i]->isVisible() ? PlateCreamKind[i] : 0, true));
        return true;
    }
    return false;
}

// The donut's name holds its frying state. A cooked one moves to the first free plate, or stays in
// the fryer with a false result when every plate is taken; a burnt one goes to the dustbin. In any
// other state the tap is not used up.
bool Donut::TapFryer(int j) {
    engine::Sprite* donut = FryerDonuts[j];
    if (donut->getName() == "TikkiCooked") {
        for (int i = 1; i <= NoOfPlate; ++i) {
            if (Plates[i]->isVisible()) continue;
            // The plate may still carry the toppings of its last donut, so both are hidden before
            // it appears with a plain one.
            PlateCreams[i]->setVisible(false);
            PlateSprinkles[i]->setVisible(false);
            Fryer.Empty(j);
            Fryer.FrySoundCheck();
            Plates[i]->setVisible(true);
            Plates[i]->runAction(Squash(Plates[i], false));
            Plates[i]->setName("S_D");
            Taps.Clear(i);
            if (!HintDone() && LevelNumber == 1) {
                TutorialHighlight->setTexture("donut_plate_indication.png");
                TutorialText->setString("Tap on plate.");
                TapGates[PlateGate] = true;
            }
            // First donut on a plate of the cream lesson: the fryer bars and the frying sound are
            // halted so that nothing goes on cooking while the player reads, and only toppings are
            // opened. Touches stay off for the half second until the highlight shows. TapBowl
            // undoes all this once bowl 1 is used.
            if (!CreamHintDone() && LevelNumber == 3) {
                TouchStatus(false);
                TapGates[TrayGate] = false;
                TapGates[ToppingGate] = true;
                Fryer.PauseBars(true);
                Audio()->pauseEffect(static_cast<unsigned>(soundply));
                TutorialHighlight->runAction(
                    engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                             Call([this] { TouchStatus(true); }), nullptr));
                TutorialNote->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                                 engine::Show::create(), nullptr));
            }
            return true;
        }
        return false;
    }
    if (donut->getName() != "TikkiBurn") return false;
    // A burnt donut never reaches a plate, so it is thrown straight from the fryer with its own
    // picture, and this too breaks a stage condition against using the dustbin.
    Fryer.Empty(j);
    ThrowToDustbin(FryPicture(3, 3));
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
    return true;
}

// Puts cream on the first visible plate without any and returns whether there was one. The bowl is
// pressed either way. Cream and sprinkles can come in either order, since each renames the dish
// from what is already on it: bowl 1 on a sprinkled donut gives code 7.
bool Donut::TapBowl(int k) {
    if (CreamBowls[k]->getNumberOfRunningActions() == 0) Press(CreamBowls[k], scaleX, scaleY);
    for (int i = 1; i <= NoOfPlate; ++i) {
        if (!Plates[i]->isVisible() || PlateCreams[i]->isVisible()) continue;
        PlateCreamKind[i] = k;
        PlateCreams[i]->setTexture(CreamPicture(k));
        PlateCreams[i]->setVisible(true);
        // Bowl 1 ends the cream lesson: the gates closed for it open again, the fryer bars and
        // sound that TapFryer halted resume, and the remaining customers are let in. The flag is
        // saved here, so the lesson does not return.
        if (k == 1 && !CreamHintDone()) {
            TapGates[TrayGate] = TapGates[PlateGate] = TapGates[GlassGate] = true;
            Settings().setBoolForKey("isCreamHintDone", true);
            TutorialHighlight->setVisible(false);
            TutorialNote->setVisible(false);
            Fryer.PauseBars(false);
            Audio()->resumeEffect(static_cast<unsigned>(soundply));
            CustomersAfterTutorial();
        }
        Plates[i]->setName(DonutKey(k, PlateSprinkles[i]->isVisible()));
        Plates[i]->runAction(Squash(Plates[i], true));
        return true;
    }
    return false;
}

void Donut::TapPlate(int plate) {
    // Both callbacks, serving and throwing away, read SelectedPlate rather than taking the plate
    // as an argument, so it has to be set before the tap is handed on.
    SelectedPlate = plate;
    Taps.TapPlate(
        this, plate, Plates[plate], PlatePress, [this] { FoodAction(); }, [this] { DeleteFoodOnTap(); });
}

void Donut::TapGlass(int glass) {
    // The glass is the last step of the level-1 tutorial. The other three gates open here; the
    // glass gate was already opened when the plate was served.
    if (!HintDone()) {
        Settings().setBoolForKey("isHintDone2", true);
        TutorialHighlight->setVisible(false);
        TutorialNote->setVisible(false);
        TapGates[PlateGate] = TapGates[TrayGate] = TapGates[ToppingGate] = true;
        CustomersAfterTutorial();
    }
    SelectedGlass = glass;
    PlayAlertSound("snd_ButtonM.mp3");
    PressGlass(Glasses[glass], [this, glass] {
        // Another glass may be tapped while this one is still being pressed, which would change
        // SelectedGlass; the callback therefore puts its own glass back before JuiceAction reads
        // it.
        SelectedGlass = glass;
        JuiceAction();
    });
    // From the first glass tap on, PollStations may start refills.
    isJuiceMachineOn = true;
}

// --- fryer

void Donut::FryAnimation(int kind, int slot) {
    engine::Sprite* donut = FryerDonuts[slot];
    // A new frying step replaces the endless animations of the step before. They may stop in
    // mid-bob, so the donut is first put back on its slot; otherwise it would jump when the new
    // bob starts.
    donut->stopAllActions();
    donut->setPosition(FryerSlotPositions[slot]);
    std::vector<std::string> frames = {FryPicture(kind, 1), FryPicture(kind, 2)};
    donut->setTexture(frames[0]);
    donut->runAction(
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, 0.1f))));
    const engine::Vec2 at = FryerSlotPositions[slot];
    // Bobs 5 units up and back in two seconds, at the same time as the two-frame flicker.
    donut->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(1, {at.x, at.y + 5}), engine::MoveTo::create(1, at), nullptr)));
}

// Hands the shared fryer this kitchen's pictures, motion and tutorial hooks. The lambdas hold
// this, so the station must not call them after the kitchen is gone.
void Donut::BindFryer() {
    FryStation::Kitchen kitchen;
    // The station passes slot before step, but FryAnimation takes the step first; mind the swap,
    // as both are plain ints and the compiler won't notice.
    kitchen.show = [this](int slot, int step) { FryAnimation(step, slot); };
    kitchen.place = [](engine::Sprite* donut) { return Squash(donut, true); };
    kitchen.tutorial = [] { return !HintDone(); };
    kitchen.cookedHint = [this](int) {
        TutorialText->setString("Tap on donut.");
        TutorialNote->setVisible(true);
        TutorialHighlight->setTexture("donut_fryer_indication.png");
    };
    Fryer.Bind({FryerDonuts, FryerTimerBacks, FryerBars, FryerTimerFronts, FryerSteam, FryerFire}, NoOfFrayer,
               NoOfFrayer, isInstantCook, isUltraCooker, std::move(kitchen));
}

// --- juice

void Donut::StartBatch(bool refill) {
    // Batch time depends on the machine's level and on the instant-cook flag; the bar and the
    // glass delays below both use it, so they stay in step.
    const float seconds = MakeSeconds(JuiceMachineValue, isInstantCook);
    JuiceMachineSprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(MixerFrames(), 0.1f))));
    JuiceMachineSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.01f, minscale * 0.9f, minscale),
                                 engine::ScaleTo::create(0.01f, minscale * 1.1f, minscale * 0.9f), nullptr)));
    JuiceTimerBack->setVisible(true);
    JuiceProgressBar->runAction(
        engine::Sequence::create(engine::ProgressFromTo::create(seconds, 0, 100), Call([this] {
                                     // Ends the endless mixer frames and the wobble together. The
                                     // wobble leaves the machine stretched, so its scale must be
                                     // set back by hand.
                                     JuiceMachineSprite->stopAllActions();
                                     JuiceMachineSprite->setScale(minscale);
                                     JuiceMachineSprite->setTexture(MixerPicture(3));
                                 }),
                                 Call([this] { ResetJuiceProgress(); }), Call([this, refill] {
                                     // Runs last, when the bar is already hidden and reset.
                                     // CheckGlassNo changes the mixer picture again as the glasses
                                     // arrive.
                                     if (refill) CheckGlassNo();
                                 }),
                                 nullptr));
    if (refill) return;
    for (int k = 1; k <= JuiceMachineValue; ++k) {
        const engine::Vec2 rest{GlassRestPositions[k].x * scaleX, GlassRestPositions[k].y * scaleY};
        Glasses[k]->runAction(
            engine::Sequence::create(engine::DelayTime::create(seconds + 0.1f), engine::Show::create(),
                                     engine::MoveTo::create(0.3f, rest),
                                     Call([this, k] { Glasses[k]->setTag(kGlassFull); }), nullptr));
    }
}

void Donut::MakeJuiceAtLevelStart() {
    if (!StageRefused) StartBatch(false);
}

void Donut::ResetJuiceProgress() {
    JuiceTimerBack->setVisible(false);
    JuiceProgressBar->setPercentage(0);
}

// Lists the hidden glasses when the batch ends, not when it began, so a glass served while the
// machine ran is filled as well. With glasses 1 and 3 hidden, the list holds 1 and 3 in places 1
// and 2.
void Donut::CheckGlassNo() {
    int count = 0;
    for (int k = 1; k <= JuiceMachineValue; ++k)
        if (!Glasses[k]->isVisible()) EmptyGlassList[++count] = k;
    // The stage may have ended while the batch ran; no new glasses come in then.
    if (isLevelDone || isLevelFail) return;
    for (int m = 1; m <= count; ++m) {
        const int g = EmptyGlassList[m];
        const engine::Vec2 start{GlassStartPositions[g].x * scaleX, GlassStartPositions[g].y * scaleY};
        const engine::Vec2 rest{GlassRestPositions[g].x * scaleX, GlassRestPositions[g].y * scaleY};
        // The zero-length move puts the glass at its start before it is shown, so it never flashes
        // up at its old place. It is tagged full only after the slide.
        Glasses[g]->runAction(engine::Sequence::create(engine::MoveTo::create(0, start),
                                                       engine::Show::create(),
                                                       engine::MoveTo::create(0.3f, rest), Call([this, g] {
                                                           Glasses[g]->setTag(kGlassFull);
                                                           JuiceMachineSprite->setTexture(MixerPicture(2));
                                                       }),
                                                       nullptr));
    }
}

// Starts a refill as soon as one glass is empty. A running action on the bar means a batch is
// under way, so two batches never overlap.
void Donut::PollStations() {
    if (StageRefused || !isJuiceMachineOn || isLevelDone || isLevelFail) return;
    if (JuiceProgressBar->getNumberOfRunningActions() != 0) return;
    EmptyGlassCount = 0;
    // A hidden glass with an action still running, such as one waiting out its delay in
    // StartBatch, does not count as empty.
    for (int k = 1; k <= JuiceMachineValue; ++k)
        if (!Glasses[k]->isVisible() && Glasses[k]->getNumberOfRunningActions() == 0) ++EmptyGlassCount;
    if (EmptyGlassCount == 0) return;
    EmptyGlassCount = 0;
    StartBatch(true);
}

void Donut::JuiceAction() {
    const int g = SelectedGlass;
    // a glass tapped twice during its squash is served once
    if (g < 1 || g > JuiceMachineValue || Glasses[g]->getTag() != kGlassFull) return;
    const auto flying = [this] { return Flights.FlyingSprite(GlassPicture()); };
    Serve("Juice", JuiceCoin, CountingTask::DonutDrinks, FlightKind::Glass, flying, [this, g] {
        // The glass is captured by number, so a later tap on another one can't change which is
        // cleared. Once hidden it counts as empty for PollStations, and its new tag keeps it
        // untappable until refilled.
        Glasses[g]->setVisible(false);
        Glasses[g]->setTag(kGlassServed);
    });
}

// --- serving and dustbin

int Donut::DishCoins(const std::string& key) const {
    // The price is built from parts: the donut, then its cream, then its sprinkles. Code 8 has
    // cream kind 2 and is at least 6, so it brings DonutCoin + CreamCoin[2] + SprinkleCoin.
    const int code = CodeOf(key);
    if (code == 0) return 0;
    if (code == 2) return JuiceCoin;
    int coins = DonutCoin;
    static constexpr int kCream[10] = {0, 0, 0, 1, 2, 3, 0, 1, 2, 3};
    if (kCream[code] > 0) coins += CreamCoin[kCream[code]];
    if (code >= 6) coins += SprinkleCoin;
    return coins;
}

std::string Donut::FryPicture(int step, int frame) const {
    return Format("donut%d_%d_%d.png", DonutNo, step, frame);
}

std::string Donut::CreamPicture(int bowl) const {
    return Format("cream%d_%d.png", bowl, BowlValue[bowl]);
}

std::string Donut::MixerPicture(int look) const {
    // Look 3 is the machine with a finished batch; any other value gives the picture it returns to
    // once a glass has been filled.
    return look == 3 ? Format("mixer%d_3.png", JuiceMachineValue)
                     : Format("mixer%d_2.png", JuiceMachineValue);
}

std::vector<std::string> Donut::MixerFrames() const {
    std::vector<std::string> frames;
    for (int f = 1; f <= 14; ++f)
        frames.push_back(Format("mixer%d_ani_%d.png", JuiceMachineValue, f));
    return frames;
}

const std::string& Donut::GlassPicture() const {
    return GlassName.For(NoOfGlassUpgade, 0, [&] { return Format("juice_%d.png", NoOfGlassUpgade); });
}

// Gathers the picture names through the same helpers that play uses, so both follow the current
// upgrade levels. A new picture helper has to be added here too. Tutorial pictures are listed only
// while the level-1 hint is open.
void Donut::KitchenPictures(std::vector<std::string>& pictures) const {
    FryStation::Pictures(pictures);
    for (int step = 1; step <= 3; ++step)
        for (int frame = 1; frame <= 2; ++frame)
            pictures.push_back(FryPicture(step, frame));
    pictures.push_back(FryPicture(3, 3));
    for (int bowl = 1; bowl <= 3; ++bowl)
        pictures.push_back(CreamPicture(bowl));
    const std::vector<std::string> frames = MixerFrames();
    pictures.insert(pictures.end(), frames.begin(), frames.end());
    pictures.insert(pictures.end(), {MixerPicture(2), MixerPicture(3), GlassPicture(), kDishPlate,
                                     kDustbinOpen, kDustbinShut});
    for (int code = 1; code <= DonutOrderTable::kItemCodes; ++code)
        pictures.push_back(ServedPicture(DonutOrderTable::DishKey(code)));
    const std::vector<std::string> timer = TimerPictures(1);
    pictures.insert(pictures.end(), timer.begin(), timer.end());
    if (!HintDone())
        pictures.insert(pictures.end(), std::begin(kTutorialPictures), std::end(kTutorialPictures));
}

// A creamed donut's picture depends on the level of its bowl and not on the donut's own level,
// hence the two meanings of first. Code 8 with the strawberry bowl at level 2 and sprinkles at 3
// gives "normal_st_C2_S3.png".
const std::string& Donut::ServedPicture(const std::string& key) const {
    const int s = SprinkleBoxValue;
    int code = CodeOf(key);
    if (code < 1 || code > 9) code = 1;
    if (code == 2) return GlassPicture();
    static constexpr int kBowl[10] = {0, 0, 0, 1, 2, 3, 0, 1, 2, 3};
    const int first = kBowl[code] > 0 ? BowlValue[kBowl[code]] : DonutNo;
    // Both numbers in the name are passed to its cache entry along with the builder. Without
    // sprinkles the second stays 0, as the box level then has no part in the picture.
    const int second = code >= 6 ? s : 0;
    return ServedNames[code].For(first, second, [&] {
        switch (code) {
            case 3:
                return Format("normal_donut_C%d.png", first);
            case 4:
                return Format("normal_st_C%d.png", first);
            case 5:
                return Format("normal_grape_C%d.png", first);
            case 6:
                return Format("normal_d%d_s%d.png", first, s);
            case 7:
                return Format("normal_donut_C%d_S%d.png", first, s);
            case 8:
                return Format("normal_st_C%d_S%d.png", first, s);
            case 9:
                return Format("normal_grape_C%d_S%d.png", first, s);
            default:
                return Format("normal_%d.png", first);
        }
    });
}

void Donut::FoodAction() {
    const int p = SelectedPlate;
    // Copied, not referenced: the flying sprite and the price must keep the dish name as it was at
    // the tap, whatever happens to the plate.
    const std::string key = Plates[p]->getName();
    engine::log("%s", key.c_str());
    const auto clear = [this, p] {
        // Tutorial step from plate to juice: closing the plate gate and opening the glass gate
        // leaves the glass as the next tap.
        if (!HintDone()) {
            TutorialHighlight->setTexture("donut_juice_indication.png");
            TutorialText->setString("Tap on juice glass.");
            TapGates[PlateGate] = false;
            TapGates[GlassGate] = true;
        }
        Taps.Clear(p);
        Plates[p]->setVisible(false);
        Plates[p]->stopAllActions();
        // Stopping the actions can catch a squash half way, so the resting scale is restored:
        // plates from 3 on rest at 0.9, the first two at full size.
        Plates[p]->setScale(p >= 3 ? 0.9f : 1.0f);
        PlateCreams[p]->setVisible(false);
        PlateSprinkles[p]->setVisible(false);
    };
    const auto flying = [this, key] {
        ServedDishPicture = ServedPicture(key);
        return Flights.FlyingDish(kDishPlate, ServedDishPicture);
    };
    Serve(key, DishCoins(key), CountingTask::Donuts, FlightKind::Dish, flying, clear);
}

// Empties the selected plate into the dustbin. DustbinPlate must be set before DustbinAction,
// which takes the thrown picture from that plate's name; hiding a plate leaves its name intact.
void Donut::DeleteFoodOnTap() {
    const int p = SelectedPlate;
    Taps.Clear(p);
    PlateDustbinButtons[p]->setVisible(false);
    Plates[p]->setVisible(false);
    DustbinPlate = p;
    DustbinAction();
    PlateCreams[p]->setVisible(false);
    PlateSprinkles[p]->setVisible(false);
}

void Donut::ThrowToDustbin(const std::string& picture) {
    DustbinSprite->setTexture(kDustbinOpen);
    // The lid shuts after 0.4 seconds, just when the thrown food has finished its 0.3 second jump
    // and 0.1 second shrink. Change these times together.
    DustbinSprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), Call([this] {
                                                          DustbinSprite->setTexture(kDustbinShut);
                                                          Fryer.FrySoundCheck();
                                                      }),
                                                      nullptr));
    engine::Sprite* thrown = engine::Sprite::create(picture);
    // The food starts where the finger was, as TouchPoint is in this node's space, the same one
    // the new sprite is added to.
    thrown->setPosition(TouchPoint);
    thrown->setScale(minscale);
    thrown->setGlobalZOrder(kFlyingFoodGlobalZ);
    addChild(thrown);
    thrown->runAction(engine::Sequence::create(
        engine::JumpTo::create(0.3f, {DustbinPoint.x * scaleX, DustbinPoint.y * scaleY}, 200, 1),
        engine::ScaleTo::create(0.1f, 0), engine::RemoveSelf::create(), nullptr));
}

void Donut::DustbinAction() {
    ThrowToDustbin(ServedPicture(Plates[DustbinPlate]->getName()));
    ConditionBroken(LevelCondition::Dustbin, "Don't throw away food in this level.");
}

// --- stage start, pause and tutorials

void Donut::OpenAllGates() {
    // Gates are numbered from 1 to 4; a new gate needs this bound raised.
    for (int g = 1; g <= 4; ++g)
        TapGates[g] = true;
}

void Donut::StartCustomers() {
    if (StageRefused) return;
    const int tutorial = TutorialRunning();
    if (tutorial == 0) {
        OpenAllGates();
        NormalCustomerStart();
        return;
    }
    // A tutorial begins with the tray as the only open gate and touches switched off altogether.
    // TutorialCustomerEntering switches them on again a second later, together with the note, so
    // the player can't tap ahead of the first hint.
    TapGates[TrayGate] = true;
    TapGates[PlateGate] = TapGates[GlassGate] = TapGates[ToppingGate] = false;
    TouchStatus(false);
    Customers.CharcterEntry(1);
}

void Donut::TutorialCustomerEntering() {
    TutorialHighlight->runAction(
        engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(), nullptr));
    TutorialNote->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(),
                                                     Call([this] { TouchStatus(true); }), nullptr));
}

void Donut::PauseStations(bool pause) {
    if (StageRefused) return;
    // The juice bar's action also carries the calls that end a batch, so pausing the bar holds
    // back the refill, and resuming continues from the same point.
    Fryer.PauseBars(pause);
    for (engine::Node* node :
         {static_cast<engine::Node*>(JuiceProgressBar), static_cast<engine::Node*>(JuiceMachineSprite)}) {
        if (pause)
            node->pause();
        else
            node->resume();
    }
}
