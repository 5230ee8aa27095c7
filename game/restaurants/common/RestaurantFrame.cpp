/*
 * Sets up a restaurant stage in a fixed order and turns what happens in play into score, coins and
 * finished customers. init opens the level note, lets addSprites run the restaurant's hooks, loads
 * the pictures and starts the per-frame poll. In play, Serve matches a dish to a waiting customer
 * and sends it flying; the parts answer through DishLanded, OrderDone, CustomerGone and
 * CoinsLanded, and the last three count the customer and call CheckLevelDone. The rest covers
 * touches, the back key's exit panel, pausing and the hidden hint notes.
 */
#include "game/restaurants/common/RestaurantFrame.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/goals/StageGoalTable.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/promo/RingAlertExtra.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/StageSetup.h"
#include "game/upgrades/Kitchen.h"

namespace {

constexpr int kExitConfirm = 51;
constexpr int kExitPanelZOrder = 101;

}  // namespace

bool RestaurantFrame::init() {
    if (!Layer::init()) return false;
    TouchListener = WireTouches(this);

    // These are not fields of the frame, so a new layer does not reset them by itself; without
    // this the stage would begin with the coins and results of the one before.
    TotalLocalCoin = 0;
    isLevelDone = false;
    isLevelFail = false;
    isAddMoreCustomerOrTime = false;
    isCondition1Fail = false;
    isCondition2Fail = false;
    // a video that ended after its offer closed, or in an earlier run, answers no offer of this
    // stage: left standing, the first offer would take it as a free continue
    isVideoForContinue = false;
    if (Settings().getBoolForKey("V4VC_VideoAdd")) Settings().setBoolForKey("V4VC_VideoAdd", false);

    BackgroundSprite = engine::Sprite::create(BackgroundPicture());
    BackgroundSprite->setPosition(512 * scaleX, 384 * scaleY);
    BackgroundSprite->setScale(scaleX, scaleY);
    addChild(BackgroundSprite);

    // the goal note publishes the stage's goal flags that the set-up reads
    OpenPopup(this, AlertKind::LevelNote);
    // Looked up before addSprites so that the restaurant's SetHeader hook can already use it.
    Goal = StageGoalTable::find(MainLevelNumber, LevelNumber, SubLevelNumber);

    AddHintHands(this, IndicationHands, minscale, scaleX, scaleY);

    addSprites();
    // a refused stage takes no taps and runs no poll: nothing is built, and the map replaces it
    if (StageRefused) {
        TouchStatus(false);
        // init still succeeds, because the layer has to live on to run the action that addSprites
        // queued for the way back to the map.
        return true;
    }
    // Comes after addSprites because the list of pictures depends on the customers, levels and
    // booster set up there.
    PreparePictures();
    TouchStatus(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { ToolEntry(); }), nullptr));
    schedule(&RestaurantFrame::checkSchedule);

    WireBackKey(this);
    return true;
}

void RestaurantFrame::addSprites() {
    SetTimings();
    if (!OrderTableHasStage()) {
        engine::log("%s: no stage %d/%d in the order table", getClassName(), LevelNumber, SubLevelNumber);
        StageRefused = true;
        // The zero delay puts the scene change off until the layer runs its actions, instead of
        // replacing the scene while init is still building this one.
        runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                           engine::CallFunc::create([] { ReplaceWithLevelMap(0.25f); }),
                                           nullptr));
        return;
    }

    // Done before ReadKitchen, so that the free stations are already granted when the kitchen
    // levels are read.
    Kitchen::GrantFreeStations(KitchenOf(), LevelNumber);
    const StageBooster booster = TakeStageBooster();
    isUltraCooker = booster.ultraCooker;
    isInstantCook = booster.instantCook;

    ReadKitchen();
    SetCustomerOrder();
    // If several goal flags are set, coins win over dishes and dishes over likes; 0 means none is
    // set.
    TargetKind = isCoinTarget ? 1 : isPlateTarget ? 2 : isLikeTarget ? 3 : 0;

    PauseButton = OnLayer(this, "bt_pause.png", {958, 712}, false, 0);
    // Header.Build makes the nodes that the SetHeader hook places and fills, so the two cannot
    // change places.
    Header.Build(this, isTimer, ConditionNo);
    SetHeader();

    Customers.generateNumber(15);
    // Only the regular customers count as left; the spares are built with them below but are not
    // in this number. Customer numbers end at 49, so with the default 12 spares a timed stage has
    // room for 37 regulars, and an untimed one with 3 spares for 46.
    CustomersLeft = RegularCustomers();
    ExtraCustomerCount = ExtraCustomers();
    Customers.Build(CustomerLayoutOf(), RegularCustomers() + ExtraCustomerCount);
    CustomersBuilt();

    BuildKitchen();
    BindFryer();
    BuildNotes();
}

bool RestaurantFrame::Serve(const std::string& dish, int coins, CountingTask task, FlightKind kind,
                            const std::function<engine::Sprite*()>& flying,
                            const std::function<void()>& clear) {
    // `c` receives the customer and `j` the place of the dish in the order. The search comes
    // before anything is changed, so a refused dish stays where it is. `clear` then runs before
    // `flying`, so `flying` must not depend on what `clear` empties.
    int c = 0, j = 0;
    if (!Customers.FindWaitingOrder(dish, &c, &j)) return false;
    if (clear) clear();
    // the serve's counters (the dish, and DishLanded's plate, customer and like, which the flight
    // calls before it returns) go to disk as one write
    engine::SavedSettings::Batch counters(Settings());
    TaskCounter(task);
    // Has to precede the flight: it books the coins and tells whether the order is now complete,
    // and the flight needs that answer to hand on to DishLanded.
    const bool complete = Customers.ServeDish(c, j, coins);
    if (kind == FlightKind::Dish)
        Flights.DishFlight(flying(), c, j, complete);
    else
        Flights.GlassFlight(flying(), c, j, complete);
    return true;
}

void RestaurantFrame::PressGlass(engine::Node* glass, std::function<void()> then) {
    // The squash is built once for a slot and later taps reuse it, changing only `then`. The
    // action holds the slot's address, so a slot must not move in memory while its action exists.
    KeptAction& press = GlassPresses.Free({}, [](KeptAction& kept) {
        return engine::Sequence::create(engine::ScaleTo::create(0.1f, minscale * 1.1f, minscale * 0.9f),
                                        engine::ScaleTo::create(0.01f, minscale),
                                        engine::CallFunc::create([pressed = &kept] {
                                            // taken out first: what it calls may press again
                                            const std::function<void()> call = std::move(pressed->then);
                                            // A moved-from std::function has no specified content,
                                            // so the slot is emptied by hand. This comes before
                                            // the call because a press made inside it may store
                                            // its own `then` in this slot, and a later reset would
                                            // wipe it.
                                            pressed->then = nullptr;
                                            if (call) call();
                                        }),
                                        nullptr);
    });
    // Stored before the action starts; it runs once the squash is over, 0.11 s after the tap.
    press.then = std::move(then);
    glass->runAction(press.action.get());
}

void RestaurantFrame::DishLanded(int customer, bool complete) {
    // On a plate stage each landed dish scores, whether or not it completes the order: a customer
    // with three dishes can add 3.
    if (isPlateTarget) {
        ReachedValue += 1;
        if (Flights.LogDishes) engine::log("TargetDoneNo is %d", ReachedValue);
        Flights.PlateMoveAction(customer);
    }
    if (complete) Customers.CompleteOrder(customer);
}

void RestaurantFrame::OrderDone(int customer, bool liked) {
    if (liked) {
        ReachedValue += 1;
        Flights.MoveLike(customer);
    }
    // On a coin stage the customer is neither credited nor counted here. CoinsLanded does both
    // once the coins have flown, and doing it here as well would count the customer twice.
    if (isCoinTarget) {
        engine::log("method call when customer with one order");
        Flights.CoinAction(customer);
        return;
    }
    engine::log("coin value  of %d is %d", customer, Customers.PendingCoins[customer]);
    TotalLocalCoin += Customers.PendingCoins[customer];
    CustomersDone += 1;
    CheckLevelDone();
}

void RestaurantFrame::CustomerGone(int customer) {
    // A customer can leave with coins held for dishes already served. On a coin stage they fly
    // first and CoinsLanded counts the customer; otherwise they are credited at once. A customer
    // without coins is counted here on any stage.
    const int coins = Customers.PendingCoins[customer];
    if (coins > 0 && isCoinTarget) {
        engine::log("method call when customer go..1");
        Flights.CoinAction(customer);
        return;
    }
    if (coins > 0)
        TotalLocalCoin += coins;
    else
        engine::log("method call when customer go..2");
    CustomersDone += 1;
    CheckLevelDone();
}

void RestaurantFrame::CoinsLanded(int customer) {
    // The held coins are read only now, after the flight, so PendingCoins must keep its value
    // until then.
    const int coins = Customers.PendingCoins[customer];
    engine::log("coin value  of %d is %d", customer, coins);
    TotalLocalCoin += coins;
    // On a coin stage the header shows the coin total and not ReachedValue, so the total is raised
    // before this line and before the judgement.
    Header.Refresh(TotalLocalCoin);
    CustomersDone += 1;
    CheckLevelDone();
}

void RestaurantFrame::SetTimings() {
    Ch_StayTime = 40;
    Ch_Time = 10;
}

int RestaurantFrame::ExtraCustomers() const {
    return isTimer ? 12 : 3;
}

void RestaurantFrame::PreparePictures() {
    std::vector<std::string> pictures;
    Customers.Pictures(pictures);
    Flights.Pictures(pictures);
    KitchenPictures(pictures);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (!cache) return;
    // Room for the whole list; empty names are skipped below, so fewer may be held.
    prepared_.reserve(pictures.size());
    for (const std::string& picture : pictures)
        if (!picture.empty()) prepared_.emplace_back(cache->addImage(picture));
}

// Switches the touch listener only. The back key is wired separately, which is why onKeyReleased
// checks for a popup itself.
void RestaurantFrame::TouchStatus(bool on) {
    TouchListener->setEnabled(on);
}

void RestaurantFrame::ToolEntry() {
    // The first call, half a second after init, takes ToolStep from 0 to 1; the burst count that
    // DelayParticle works with starts again at each step.
    ToolStep += 1;
    PraiseBurstCount = 0;
}

bool RestaurantFrame::AlertUp() const {
    return IsPopupOpen(this);
}

void RestaurantFrame::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    // With a popup already up the key does nothing, so exit panels cannot pile up.
    if (AlertUp()) return;
    PlayAlertSound("button.mp3");
    TouchStatus(false);
    AlertIndexEx = kExitConfirm;
    RingAlertExtra* panel = RingAlertExtra::create();
    if (!panel) return;
    addChild(panel, kExitPanelZOrder, AlertTag);
    // The flag records that the pause belongs to this panel; while it is set, the kitchen is not
    // paused a second time.
    if (ExitPanelPausesKitchen && !pausedForExitPanel_) {
        pausedForExitPanel_ = true;
        PauseAction();
        // the layer's own timed steps too (arrivals, serves under way); its poll goes on
        engine::Director::getInstance()->getActionManager()->pauseTarget(this);
    }
}

void RestaurantFrame::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first touch is followed, turned into the layer's own coordinates.
    if (!touches.empty()) TouchPoint = convertToNodeSpace(touches.front()->getLocation());
}

void RestaurantFrame::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    TouchPoint = convertToNodeSpace(touches.front()->getLocation());
    engine::log("Move: X= %f  and  Y=%f", static_cast<double>(TouchPoint.x),
                static_cast<double>(TouchPoint.y));
    // Answers a tap marked by ToolTapCommon. The mark is cleared first, so one tap is handled
    // once; touches then stay off until something turns them on, as HandIndication does.
    if (ToolTapped == 1) {
        ToolTapped = 0;
        TouchStatus(false);
        IndicationHands[1]->setVisible(false);
    }
}

int RestaurantFrame::RegularCustomers() const {
    // CustomerCount is read for levels 0..59 only; a level outside gives 0 customers instead of a
    // read past that range.
    return LevelNumber >= 0 && LevelNumber < 60 ? CustomerCount[LevelNumber] : 0;
}

namespace {

// The highlights and dimmers, and over them the notes, stand over everything the kitchen draws,
// the flying food and the customers included.
constexpr int kHintGlobalZ = 2;
constexpr int kHintNoteGlobalZ = 3;

// The chef on a note board, playing `animation`, and the note's text beside it, all at the notes'
// global z.
engine::Label* ChefNote(engine::Sprite* board, const char* animation, engine::Label* text,
                        engine::Skeleton** chefOut = nullptr) {
    // The board, the chef and the text each get the global z; one left at 0 would be drawn down
    // with the kitchen, under the dimmer.
    board->setGlobalZOrder(kHintNoteGlobalZ);
    auto* chef = engine::Skeleton::createWithJsonFile("chef_character_ani.json", "chef_character_ani.atlas");
    chef->setPosition(130, 16);
    chef->setAnimation(0, animation, true);
    chef->setScaleX(-1);
    chef->setGlobalZOrder(kHintNoteGlobalZ);
    board->addChild(chef);
    text->setPosition(390, 140);
    text->setTextColor(engine::Color4B(158, 48, 40, 255));
    text->setGlobalZOrder(kHintNoteGlobalZ);
    board->addChild(text);
    // BuildFailNote passes no pointer here, so its chef is reachable only as a child of the board.
    if (chefOut) *chefOut = chef;
    return text;
}

}  // namespace

// Ends by building the fail note too, so a restaurant calls either this or BuildFailNote. Calling
// both would add a second fail note and leave the first on the layer with no pointer to it.
void RestaurantFrame::BuildTutorialNotes(const std::string& highlight, const std::string& text,
                                         float fontSize) {
    TutorialHighlight = OnLayer(this, highlight, {512, 384}, true, kHintZ);
    TutorialHighlight->setVisible(false);
    TutorialHighlight->setGlobalZOrder(kHintGlobalZ);
    TutorialNote = OnLayer(this, "alert_note.png", {512, 500}, false, kHintNoteZ);
    TutorialNote->setVisible(false);
    TutorialText = ChefNote(TutorialNote, "level note ani",
                            engine::Label::createWithTTF(text, kGameFont, fontSize), &TutorialChef);
    BuildFailNote();
}

void RestaurantFrame::BuildFailNote() {
    BlackScreen = engine::Sprite::create("black_screen.png");
    BlackScreen->setPosition(512 * scaleX, 384 * scaleY);
    // Stretched by both screen scales to cover the whole screen, while the note below uses
    // minscale to keep its proportions.
    BlackScreen->setScale(scaleX, scaleY);
    BlackScreen->setOpacity(150);
    BlackScreen->setVisible(false);
    BlackScreen->setGlobalZOrder(kHintGlobalZ);
    addChild(BlackScreen, kHintZ);

    FailNote = engine::Sprite::create("alert_note.png");
    FailNote->setPosition(512 * scaleX, 384 * scaleY);
    FailNote->setScale(minscale);
    FailNote->setVisible(false);
    addChild(FailNote, kHintNoteZ);
    // The label wraps at a width of 300, and the height of 0 lets it grow with the text, so
    // messages of different lengths fit.
    FailLabel = ChefNote(FailNote, "level note failed ani",
                         engine::Label::createWithTTF("Write Fail Text Here", kGameFont, 30,
                                                      engine::Size(300, 0), engine::TextHAlignment::CENTER));
}

// --- pause and resume

void RestaurantFrame::PauseAction() {
    // Stops the sound effect whose id is in soundply, then the customers and the stations. The
    // layer's own actions are not named here; onKeyReleased pauses those itself.
    engine::Director::getInstance()->getAudio()->pauseEffect(static_cast<unsigned>(soundply));
    Customers.Pause(true);
    PauseStations(true);
}

// Undoes PauseAction step by step. Layer actions that the exit panel paused through the action
// manager have to be resumed there as well.
void RestaurantFrame::ResumeAction() {
    engine::Director::getInstance()->getAudio()->resumeEffect(static_cast<unsigned>(soundply));
    Customers.Pause(false);
    PauseStations(false);
}

// --- template hint and praise helpers (the screen template's; no flow of the stage calls them)

void RestaurantFrame::ToolTapCommon() {
    PlayAlertSound("button.mp3");
    // The next onTouchesEnded sees this mark, clears it and hides the hand that is shown here.
    ToolTapped = 1;
    PointTapHint(IndicationHands[1], ToolStep, scaleX, scaleY);
}

void RestaurantFrame::ArrowMove(engine::Sprite* sprite, engine::Vec2 at, int rotation, int mode) {
    ::ArrowMove(sprite, at, rotation, mode, scaleX);
}

// The leading :: in the call is essential: the free function takes the same arguments, so without
// it this method would call itself without end.
void RestaurantFrame::ArrowMove1(engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to, int rotation,
                                 int mode) {
    ::ArrowMove1(sprite, from, to, rotation, mode);
}

void RestaurantFrame::HandIndication() {
    // Touches come back on the next frame, so the listener stays as it is for the rest of this
    // one.
    TouchOnNextFrame(this, [this] { TouchStatus(true); });
}

void RestaurantFrame::DelayTask(int) {}

void RestaurantFrame::DelayParticle(int kind, engine::Node* parent, engine::Vec2 position) {
    ::DelayParticle(kind, parent, position, PraiseBurstCount);
}

void RestaurantFrame::onFeedBackSound() {
    PlayPraiseVoice();
}
