#pragma once
// The frame every restaurant scene is built on: one layer holding the whole stage, its init order,
// touch switch, back key and tag-999 gate, the per-frame poll with the continue offers, pause and
// resume, the stage clock, the judgement and the road to the end popups. A restaurant derives from
// it and answers the hooks below: the stage set-up (addSprites) is written here once and calls the
// restaurant's own steps in their order; the customers, the header and the reward flights are parts
// the frame owns.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Layer.h"
#include "game/app/TaskTable.h"
#include "game/goals/StageGoal.h"
#include "game/restaurants/common/CustomerLine.h"
#include "game/restaurants/common/LevelHeader.h"
#include "game/restaurants/common/RewardFlights.h"
#include "game/restaurants/common/StageEvents.h"
#include "game/restaurants/common/StageLayers.h"

struct KitchenTable;

namespace engine {
class Event;
class Label;
class Skeleton;
class Sprite;
class Texture;
class Touch;
}  // namespace engine

// Customers and arrays indexed by customer number hold this many entries (1..49 used).
constexpr int kMaxCustomers = 50;

class RestaurantFrame : public engine::Layer, public StageEvents {
public:
    bool init() override;

    void TouchStatus(bool on);
    void ToolEntry();
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // --- per-frame poll and continue offers
    void checkSchedule(float dt);

    // --- pause and resume of everything that runs on its own (sound, customers, stations)
    void PauseAction();
    void ResumeAction();

    // --- clock, judgement, conditions
    void StartTimer(float dt);
    void CheckLevelDone();
    void StageJudgement();
    void LevelDoneAction();
    void LevelFailAction();
    // Marks the fail slot of the stage's condition that broke; nothing for a condition the
    // stage does not carry.
    void SetFailCondition(LevelCondition broken);
    void CallConditionFail();
    void CallLevelFail();
    // The stage carries this extra condition (the stage goal table says so).
    bool StageHasCondition(LevelCondition condition) const;
    // A watcher's whole answer to a broken condition: note text, fail mark, note.
    void ConditionBroken(LevelCondition condition, const char* message);

    // --- template hint and praise helpers
    void ToolTapCommon();
    void ArrowMove(engine::Sprite* sprite, engine::Vec2 at, int rotation, int mode);
    void ArrowMove1(engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to, int rotation, int mode);
    void HandIndication();
    void DelayTask(int);
    void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position);
    void onFeedBackSound();

    // The pause button: the level stops and the pause page opens.
    void OpenPauseMenu();
    // While the condition note stands it takes the tap: the note goes and the stage is lost. True
    // when the tap was the note's.
    bool AnswerFailNote();

    // A popup (tag 999: a page of the popup layer or the exit panel) stands over the stage.
    bool AlertUp() const;

    // --- serving
    // How a served dish flies to its order icon: a dish shows the icon's tick, a glass or cup not.
    enum class FlightKind { Dish, Glass };
    // The one serve: the first waiting customer who ordered `dish` takes it. The restaurant's
    // `clear` empties what held it, the task counter goes up, the dish is marked served with its
    // coins held for the customer, and the picture `flying` makes flies to its icon (a complete
    // order is finished when it lands). False, and nothing done, when nobody waiting ordered it.
    bool Serve(const std::string& dish, int coins, CountingTask task, FlightKind kind,
               const std::function<engine::Sprite*()>& flying, const std::function<void()>& clear = {});

    // --- what the parts tell the frame: the score (ReachedValue, CustomersDone) and the coin
    // credit (TotalLocalCoin) change here only
    void DishLanded(int customer, bool complete) override;
    void OrderDone(int customer, bool liked) override;
    void CustomerGone(int customer) override;
    void CoinsLanded(int customer) override;

    // Stage set-up, in this order: the customers' timings; a stage its order table lacks is logged
    // once and goes back to the map; the free stations; the booster; the kitchen levels; the orders;
    // the header; the customers; the kitchen, its fryer's timers and its notes.
    void addSprites();
    // The stage's orders from the order table: customers, dish counts, clock, goal value.
    virtual void SetCustomerOrder() = 0;
    // The header shows the stage's goal, conditions and counter.
    virtual void SetHeader() = 0;

    // --- hooks of the restaurant
    virtual const char* BackgroundPicture() const = 0;
    // First fill of the drink machines (every stage start, even a repeated one).
    virtual void MakeJuiceAtLevelStart() = 0;
    // The first customers (and a tutorial, where the restaurant has one); the default is the
    // normal start: every station open, customers 1..4 Ch_Time apart.
    virtual void StartCustomers();
    // Pauses or resumes the restaurant's own timers (pans, drink machines).
    virtual void PauseStations(bool pause) = 0;
    // The restaurant's own per-frame check, after the frame's (a drink machine's refill).
    virtual void PollStations() {}
    // 0 no tutorial, 1 a tutorial whose hint shows 1 s after the first customer enters (touch
    // on then), 2 one that takes touches as soon as the first customer enters (the tutorial table
    // says which).
    int TutorialRunning() const;
    // The tutorial's first customer starts walking in (kind 1 above).
    virtual void TutorialCustomerEntering() {}
    // The restaurant's number, 1..5.
    virtual int Restaurant() const = 0;
    // Every picture the kitchen's stations can show in play as the stage is set up (its levels,
    // its booster, its tutorial), the drink machines' included; the frame's parts name their own.
    virtual void KitchenPictures(std::vector<std::string>& pictures) const = 0;

    // --- the set-up's own steps of the restaurant (addSprites calls them in its order)
    // Ch_StayTime and Ch_Time of the stage: 40 and 10 s unless the restaurant has a quicker stage.
    virtual void SetTimings();
    // The order table holds the stage.
    virtual bool OrderTableHasStage() const = 0;
    // The restaurant's kitchen table: its free stations, levels and coin values.
    virtual const KitchenTable& KitchenOf() const = 0;
    // The kitchen levels and the coins of each item, from the saved keys.
    virtual void ReadKitchen() = 0;
    // The spare customers beyond the regular ones: 12 on a timed stage, 3 otherwise.
    virtual int ExtraCustomers() const;
    // Where the customers walk, stand and show their orders.
    virtual const CustomerLayout& CustomerLayoutOf() const = 0;
    // After the customers are built (a restaurant that places them first).
    virtual void CustomersBuilt() {}
    // The kitchen's stations, its fryer's timers and its hint notes.
    virtual void BuildKitchen() = 0;
    virtual void BindFryer() = 0;
    virtual void BuildNotes() = 0;

    // --- stage fields
    std::optional<StageGoal> Goal;  // the stage goal table's row of this stage
    bool StageRefused = false;      // the order table lacks the stage: nothing built, back to the map
    bool isUltraCooker = false;     // the stage's booster: food never burns
    bool isInstantCook = false;     // the stage's booster: cooking and drinks take 0 s
    engine::Sprite* PauseButton = nullptr;
    int TargetKind = 0;  // 1 coins, 2 dishes, 3 likes
    int TargetValue = 0;
    int ReachedValue = 0;
    int HeaderCounter = 0;
    int CustomersLeft = 0;
    int ExtraCustomerCount = 0;
    int AddedCustomerCount = 0;
    int CustomersDone = 0;
    int DishCount[4][kMaxCustomers] = {};  // [stage 1..3][customer 1..49]
    std::vector<std::string> OrderQueue;
    // The dish name of each OrderQueue picture, where the restaurant names its dishes by code;
    // empty: the layout's dishKeyOf names them by picture.
    std::vector<std::string> OrderKeys;

    // --- template state
    int ToolStep = 0;
    int PraiseBurstCount = 0;
    int ToolTapped = 0;
    engine::Vec2 TouchPoint;

    engine::EventListenerTouchAllAtOnce* TouchListener = nullptr;
    engine::Sprite* BackgroundSprite = nullptr;
    engine::Sprite* IndicationHands[7] = {};
    engine::Sprite* BlackScreen = nullptr;
    engine::Sprite* FailNote = nullptr;
    engine::Label* FailLabel = nullptr;
    // The tutorial's nodes, hidden until a tutorial shows them: the highlight over the station to
    // tap, and the chef's note with its text.
    engine::Sprite* TutorialHighlight = nullptr;
    engine::Sprite* TutorialNote = nullptr;
    engine::Skeleton* TutorialChef = nullptr;
    engine::Label* TutorialText = nullptr;

    LevelHeader Header;
    CustomerLine Customers{*this};
    RewardFlights Flights{*this};

    // The N regular customers of the stage.
    int RegularCustomers() const;

protected:
    // A tapped glass or cup squashes about minscale, then `then` runs (the squash is kept and run
    // again for the next tap).
    void PressGlass(engine::Node* glass, std::function<void()> then);
    KeptActions GlassPresses;

    // The exit panel holds the kitchen (customers, stations, the loop sound) until it closes.
    bool ExitPanelPausesKitchen = false;
    // The clock stands while the condition note is up.
    bool ClockStopsUnderFailNote = false;

    // The condition-fail note: dimmer, note board with the chef and its text (hidden).
    void BuildFailNote();
    // The tutorial's highlight picture and chef note with `text` (hidden), then the condition-fail
    // note.
    void BuildTutorialNotes(const std::string& highlight, const std::string& text, float fontSize);
    // The normal start: every customer 1..4, Ch_Time apart.
    void NormalCustomerStart();
    // After a tutorial's first customer: customers 2..4, Ch_Time apart.
    void CustomersAfterTutorial();

private:
    enum class Pending { None, LevelDone, LevelFail, FailPopup };
    // Makes every picture the stage can show once it plays while the level note is up, and keeps
    // them until the scene goes: no frame of play makes a texture (with real art, none decodes one).
    void PreparePictures();
    void LevelDoneCallback();
    void LevelFailCallback();
    void LevelFailPopupCallback();
    void SaveProgress();
    void OpenStageEnd(bool won);
    void RunPending();
    void ContinueWithCustomers(int count);
    void ContinueWithTime(int seconds);
    bool ContinueOfferUp() const;

    Pending pending_ = Pending::None;
    bool conditionNotePending_ = false;
    bool pausedForExitPanel_ = false;
    bool offerAwaiting_ = false;  // the continue offer is open and not yet answered
    int judgedFor_ = -1;          // the customer count a customer stage was last judged at
    std::vector<engine::RefPtr<engine::Texture>> prepared_;
};
