#pragma once
// The burger bar, the first restaurant: its kitchen (plates, bun and patty stations, pans, topping
// trays, juice makers, dustbin), burger assembly and its DishKey names, its coin values, its order
// table and its two tutorials, on the shared restaurant frame.

#include <string>
#include <vector>

#include "game/restaurants/common/DrinkMachines.h"
#include "game/restaurants/common/FryStation.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/KitchenTimers.h"
#include "game/restaurants/common/RestaurantFrame.h"

namespace engine {
class Label;
class ParticleEffect;
class ProgressBar;
class Scene;
class Skeleton;
}  // namespace engine

class Burger : public RestaurantFrame {
public:
    static engine::Scene* createScene();
    static Burger* create();
    const char* getClassName() const override { return "Burger"; }

    // --- stage set-up (the frame's addSprites calls these)
    void SetCustomerOrder() override;
    void TimeOutExtraCharacter();
    void SetHeader() override;

    // --- taps
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // --- patties
    FryStation Fryer{*this};

    // --- juice
    void MakeJuiceAtLevelStart() override;
    void MakeJuice1(int slot) { Drinks.MakeJuice(slot, isInstantCookBoosterActive); }
    void MakeJuice2(int slot) { Drinks.MakeJuice(slot, isInstantCookBoosterActive); }
    void MakeJuice3(int slot) { Drinks.MakeJuice(slot, isInstantCookBoosterActive); }

    // --- dustbin
    void DeleteFoodOnTap();
    void DustbinAction();

    // --- serving
    void FoodAction();
    void JuiceAction();

    // --- kitchen levels (the saved kitchen keys)
    int NoOfPlate = 0;
    int NoOfFrayer = 0;
    int JuiceMachineValue = 0;
    int NoOfGlassUpgade = 0;
    int ToppingValue[4] = {};  // [1] tomato, [2] lettuce, [3] cheese
    int NoOfDecoration = 0;
    int TikkiValue = 0;
    int BurgerNo = 0;

    // --- the coins of each item at this stage's levels
    enum CoinItem { BunCoin, PattyCoin, TomatoCoin, LettuceCoin, CheeseCoin, GlassCoin };
    int ItemCoinValues[6] = {};

    bool& isUltraCookerBoosterActive = isUltraCooker;
    bool& isInstantCookBoosterActive = isInstantCook;

    // --- which stations take taps
    bool BunGate = false, PlateGate = false, GlassGate = false, PattyGate = false, ToppingGate = false;

    // --- plates
    int SelectedPlate = 0;
    int SelectedGlass = 0;
    int DustbinPlate = 0;
    int ToppingCount[5] = {};
    int ToppingKind[5][3] = {};
    DoubleTap Taps;
    std::string JumboPicture;

    // --- pans
    int& CookTime = Fryer.CookTime;
    bool& isFrySoundOn = Fryer.isFrySoundOn;

    // --- nodes
    engine::Sprite* TableBase = nullptr;
    engine::Sprite* TableTop = nullptr;
    engine::Sprite* PlateTray = nullptr;
    engine::Sprite* BunStation = nullptr;
    engine::Sprite* PattyStation = nullptr;
    engine::Sprite* Stove = nullptr;
    engine::Sprite* ToppingTray[4] = {};
    engine::Sprite* GlassTray = nullptr;
    engine::Sprite* DustbinNode = nullptr;
    engine::Sprite*& HintPicture = TutorialHighlight;
    engine::Sprite*& HintNote = TutorialNote;
    engine::Label*& HintLabel = TutorialText;
    engine::Sprite* PlateBun[5] = {};
    engine::Sprite* PlatePatty[5] = {};
    engine::Sprite* PlateTopping[5][4] = {};
    engine::Sprite* PlateBunTop[5] = {};
    engine::Sprite* Pan[5] = {};
    engine::Sprite* FryPatty[5] = {};
    engine::Sprite* CookTimerBack[5] = {};
    engine::ProgressBar* CookTimerBar[5] = {};
    engine::Sprite* CookTimerFront[5] = {};
    engine::ParticleEffect* SteamEffect[5] = {};
    engine::ParticleEffect* FireEffect[5] = {};
    DrinkMachines Drinks;

    engine::Vec2 PlateSlotPos[5];
    engine::Vec2 PanSlotPos[5];
    engine::Vec2 DustbinPos;

    // What the order check mended at set-up (empty for every row of the table).
    std::vector<std::string> OrderProblems;

protected:
    const char* BackgroundPicture() const override { return "burger_bg.png"; }
    void StartCustomers() override;
    void PauseStations(bool pause) override;
    void TutorialCustomerEntering() override;
    int Restaurant() const override { return 1; }
    bool OrderTableHasStage() const override;
    const KitchenTable& KitchenOf() const override;
    void ReadKitchen() override;
    const CustomerLayout& CustomerLayoutOf() const override;
    void BuildKitchen() override;
    void BuildNotes() override;
    void BindFryer() override;
    void KitchenPictures(std::vector<std::string>& pictures) const override;

private:
    void PlaceBun();
    void PlacePatty();
    bool MovePattyToPlate(int pan);
    void ThrowBurntPatty(int pan);
    void AddTopping(int tray);
    void TapPlate(int plate);
    void TapGlass(int glass);
    void EmptyPan(int pan);
    void OpenAllGates();
    int BurgerCoins(const std::string& key) const;
    const std::string& JumboOf(const std::string& key) const;
    const std::string& BunTopPicture(int step) const;  // 0 bare .. 3 two toppings
    std::string PattyPicture(int step) const;          // 1 raw, 2 cooked, 3 burnt
    std::string ThrownPattyPicture() const;
    std::string ThrownBunPicture() const;  // a plate without its patty
    mutable NamedPicture BunTopNames[4], JumboNames[7];
};
