#pragma once
// The sandwich shop, the fifth restaurant: its kitchen (plate stand, bread, griddle, sauce and egg
// stations, coffee machine, ice-cream freezer with chocolate and fruit, dustbin), its DishKey
// names, coin values, order table and three tutorials, on the shared restaurant frame.

#include <string>
#include <vector>

#include "game/restaurants/common/FryStation.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/common/RestaurantFrame.h"

namespace engine {
class Label;
class ParticleEffect;
class ProgressBar;
class Scene;
class Skeleton;
}  // namespace engine

class Sandwich : public RestaurantFrame {
public:
    static engine::Scene* createScene();
    Sandwich();
    static Sandwich* create();
    const char* getClassName() const override { return "Sandwich"; }

    // --- stage set-up (the frame's addSprites calls these)
    void SetCustomerOrder() override;
    void TimeOutExtraCharacter();
    void SetHeader() override;

    // --- taps
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // --- grill
    FryStation Fryer{*this};

    // --- coffee
    void MakeJuiceAtLevelStart() override;
    void MakeJuice1(int cup) { MakeJuice(cup); }
    void MakeJuice2(int cup) { MakeJuice(cup); }
    void MakeJuice3(int cup) { MakeJuice(cup); }
    void ResetJuiceProgress(int cup);

    // --- ice cream
    void MakeIceCream();
    void ResetIceCreamProgress();

    // --- serving and dustbin
    void FoodAction();
    void JuiceAction();
    void IceCreamAction();
    void DeleteFoodOnTap();
    void DustbinAction();
    // Template members no flow of the stage calls.
    void ICCheck() {}
    void ICDustbinAction() {}
    // The coins of a dish by its DishKey at this stage's levels.
    int DishCoins(const std::string& key) const;

    // --- kitchen levels (the saved kitchen keys)
    int noOfPlate = 0;
    int noOfFrayer = 0;
    int sandwichNo = 0;
    int noOfDecoration = 0;
    int sauceValue = 0;
    int eggValue = 0;
    int juiceMachineValue = 0;
    int noOfGlassUpgade = 0;
    int iceCreamMachineNo = 0;
    int iceCreamValue = 0;
    int iceCreamBowlValue = 0;
    int iceCreamNoOfDecoration = 0;
    int chocolateValue = 0;
    int fruitValue = 0;

    // --- the coins of each part at this stage's levels
    int breadCoin = 0, sauceCoin = 0, eggCoin = 0, cupCoin = 0;
    int liquidCoin = 0, bowlCoin = 0, chocolateCoin = 0, fruitCoin = 0;

    // [1..9] the order-icon picture of each item code at this stage's levels
    std::string itemIconName[10];
    // [customer 1..49][dish 1..3] the item codes of each order
    int OrderRecord[kMaxCustomers][6] = {};

    // --- which stations take taps
    bool isBreadTapEnabled = false, isGrillTapEnabled = false, isPlateTapEnabled = false,
         isToppingTapEnabled = false, isCupTapEnabled = false, isIceMixTapEnabled = false,
         isBowlTapEnabled = false;

    // --- nodes
    engine::Sprite*& pauseButton = PauseButton;
    engine::Sprite* tableBase = nullptr;
    engine::Sprite* tableTop = nullptr;
    engine::Sprite* plateStand = nullptr;
    engine::Sprite* plateSandwich[4] = {};
    engine::Sprite* plateTopping[4][3] = {};  // [plate][1 sauce, 2 egg]
    engine::Sprite* plateBinButton[4] = {};
    engine::Sprite* breadStack = nullptr;
    engine::Sprite* griddle = nullptr;
    engine::Sprite* pan[4] = {};
    engine::Sprite* rawSandwich[4] = {};
    engine::Sprite* panTimerFrame[4] = {};
    engine::ProgressBar* panTimerBar[4] = {};
    engine::Sprite* panTimerCap[4] = {};
    engine::ParticleEffect* steamParticle[4] = {};
    engine::ParticleEffect* fireParticle[4] = {};
    engine::Sprite* toppingStation[3] = {};  // [1 sauce, 2 egg]
    engine::Sprite* coffeeMachine = nullptr;
    engine::Sprite* coffeeTimerFrame[4] = {};
    engine::ProgressBar* coffeeTimerBar[4] = {};
    engine::Sprite* coffeeTimerCap[4] = {};
    engine::ParticleEffect* coffeeParticle[4] = {};
    engine::Sprite* coffeeCup[4] = {};
    engine::Sprite* iceLiquid = nullptr;
    engine::Sprite* icePlate = nullptr;
    engine::Sprite* iceToppingStation[3] = {};  // [1 chocolate, 2 fruit]
    engine::Sprite* freezer = nullptr;
    engine::Sprite* freezerTimerFrame = nullptr;
    engine::ProgressBar* freezerTimerBar = nullptr;
    engine::Sprite* freezerTimerCap = nullptr;
    engine::Sprite* iceBowl[4] = {};
    engine::Sprite* iceBowlTopping[4][3] = {};
    engine::Sprite* dustbin = nullptr;
    engine::Sprite*& hintPicture = TutorialHighlight;
    engine::Sprite*& hintNote = TutorialNote;
    engine::Label*& hintLabel = TutorialText;

    // --- tap state
    int SelectedSlot = 0;
    int SelectedCup = 0;
    int ThrowSlot = 0;
    bool isThrowSandwich = false;
    bool isThrowIceCream = false;
    // plates and bowls each keep their own double-tap record
    DoubleTap PlateTaps;
    DoubleTap BowlTaps;
    bool cupBusy[4] = {};  // a tapped cup until its pulse has served it
    bool isFreezerRunning = false;
    bool& isFrySoundOn = Fryer.isFrySoundOn;
    int& CookTime = Fryer.CookTime;
    int IceCreamTime = 0;

    engine::Vec2 plateSpot[4];
    engine::Vec2 frySpot[4];
    engine::Vec2 panSpot[4];
    engine::Vec2 dustbinPoint;

    // What the order check mended at set-up (empty for every row of the table).
    std::vector<std::string> OrderProblems;

protected:
    const char* BackgroundPicture() const override { return "sandwich_bg.png"; }
    void StartCustomers() override;
    void PauseStations(bool pause) override;
    void TutorialCustomerEntering() override;
    int Restaurant() const override { return 5; }
    bool OrderTableHasStage() const override;
    const KitchenTable& KitchenOf() const override;
    void ReadKitchen() override;
    const CustomerLayout& CustomerLayoutOf() const override;
    void CustomersBuilt() override { PlaceWaitingCustomers(); }
    void BuildKitchen() override;
    void BindFryer() override;
    void BuildNotes() override;
    void KitchenPictures(std::vector<std::string>& pictures) const override;

private:
    std::string SandwichPicture(int step) const;     // 1 raw, 2 done, 3 burnt
    std::string SandwichTopping(int topping) const;  // 1 sauce, 2 egg
    std::string MovePlatePicture() const;
    std::string CupPicture(bool full) const;
    std::string FreezerPicture(int frame) const;  // 0 at rest, 1 and 2 making
    std::string BowlPicture() const;
    std::string BowlTopping(int topping) const;  // 1 chocolate, 2 fruit
    void BuildCoffee();
    void BuildIceCream();
    void PlaceWaitingCustomers();
    // Each order's icon picture and dish name, in serving order (OrderQueue, OrderKeys).
    void QueueOrderPictures();
    void MakeJuice(int cup);
    void TapBread();
    void TapIceMix();
    bool TapGrill(int slot);
    void TapTopping(int topping);
    void TapPlate(int plate);
    void TapCup(int cup);
    void TapBowl(int bowl);
    void TapIceTopping(int topping);
    void AllTapsOn();
    void CustomersAfterTutorial();
};
