#pragma once
// The steak house, the second restaurant: its kitchen (plates, raw-steak tray, grill, four topping
// stations, cola machines, dustbin), its dish names, coin values, order table and tutorials, on
// the shared restaurant frame.

#include <string>
#include <vector>

#include "game/restaurants/common/DrinkMachines.h"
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

class Steak : public RestaurantFrame {
public:
    static engine::Scene* createScene();
    Steak();
    static Steak* create();
    const char* getClassName() const override { return "Steak"; }

    // --- stage set-up (the frame's addSprites calls these)
    void SetCustomerOrder() override;
    void TimeOutExtraCharacter();
    void SetHeader() override;

    // --- taps
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // --- grill
    FryStation Fryer{*this};

    // --- cola
    void MakeJuiceAtLevelStart() override;
    void MakeJuice1(int slot) { Drinks.MakeJuice(slot, isInstantCook); }
    void MakeJuice2(int slot) { Drinks.MakeJuice(slot, isInstantCook); }
    void MakeJuice3(int slot) { Drinks.MakeJuice(slot, isInstantCook); }

    // --- plates, toppings and dustbin
    void AddTopping(int kind);
    void DeleteFoodOnTap();
    void DustbinAction();

    // --- serving
    void FoodAction();
    void JuiceAction();
    // The coins and the large picture of a plate's dish ("" and 0 for a name of no dish).
    int DishCoins(const std::string& key) const;
    std::string JumboOf(const std::string& key) const;
    // What a thrown plate shows: its dish, or a pesto without its steak.
    std::string ThrownPicture(const std::string& key) const;
    std::string CutletPicture(int step) const;   // 1 raw, 2 cooked, 3 burnt
    std::string ToppingPicture(int kind) const;  // 1 lime .. 4 cabbage pesto on a plate
    std::string ServingPlatePicture() const;
    std::string FlyingGlassPicture() const;

    // --- kitchen levels (the saved kitchen keys)
    int NoOfPlate = 0;
    int NoOfFrayer = 0;
    int JuiceMachineValue = 0;
    int NoOfGlassUpgade = 0;
    int LimeValue = 0;
    int CabbageValue = 0;
    int LimePestoValue = 0;
    int CabbagePestoValue = 0;
    int NoOfDecoration = 0;
    int SteakNo = 0;

    // --- the coins of each dish part at this stage's levels
    int SteakCoins = 0, LimeCoins = 0, CabbageCoins = 0, LimePestoCoins = 0, CabbagePestoCoins = 0,
        GlassCoins = 0;

    // --- which stations take taps
    bool isSteakTapOn = false, isPlateTapOn = false, isGlassTapOn = false, isToppingTapOn = false;

    // --- plates
    int SelectedPlate = 0;
    int SelectedGlass = 0;
    int DustbinPlate = 0;
    int ToppingCount[5] = {};
    int ToppingKinds[5][3] = {};
    int LastTopping[5] = {};
    DoubleTap Taps;
    std::string ServedDishPicture;

    // --- grill
    int& CookTime = Fryer.CookTime;
    bool& isFrySoundOn = Fryer.isFrySoundOn;

    // --- nodes
    engine::Sprite* TableBase1 = nullptr;
    engine::Sprite* TableBase2 = nullptr;
    engine::Sprite* TableTop = nullptr;
    engine::Sprite* PlateTable = nullptr;
    engine::Sprite* Plates[5] = {};
    engine::Sprite* PlateToppings[5][3] = {};  // [plate][layer 1..2]
    engine::Sprite* SteakBox = nullptr;
    engine::Sprite* Grill = nullptr;
    engine::Sprite* GrillSteaks[5] = {};
    engine::Sprite* GrillBarBacks[5] = {};
    engine::ProgressBar* GrillBars[5] = {};
    engine::Sprite* GrillBarTops[5] = {};
    engine::ParticleEffect* GrillSteam[5] = {};
    engine::ParticleEffect* GrillFire[5] = {};
    engine::Sprite* Decorations[5] = {};  // [1] lime, [2] leaf, [3] pesto, [4] sauce
    DrinkMachines Drinks;                 // the cola machines and their big glasses
    engine::Sprite* SmallGlasses1[4] = {};
    engine::Sprite* SmallGlasses2[4] = {};
    engine::Sprite* SmallGlasses3[4] = {};
    engine::ParticleEffect* ColaBubbles[4] = {};
    engine::Sprite* DustbinSprite = nullptr;
    engine::Sprite*& TutorialPointer = TutorialHighlight;
    engine::Label*& TutorialNoteLabel = TutorialText;

    engine::Vec2 PlatePos[5];
    engine::Vec2 GrillPos[5];
    engine::Vec2 DustbinPoint;

    // What the order check mended at set-up (empty for every row of the table).
    std::vector<std::string> OrderProblems;

protected:
    const char* BackgroundPicture() const override { return "burger_bg.png"; }
    void PauseStations(bool pause) override;
    void StartCustomers() override;
    void TutorialCustomerEntering() override;
    int Restaurant() const override { return 2; }
    void SetTimings() override;
    bool OrderTableHasStage() const override;
    const KitchenTable& KitchenOf() const override;
    void ReadKitchen() override;
    int ExtraCustomers() const override;
    const CustomerLayout& CustomerLayoutOf() const override;
    void BuildKitchen() override;
    void BindFryer() override;
    void BuildNotes() override;
    void KitchenPictures(std::vector<std::string>& pictures) const override;

private:
    void BuildGrill();
    void BuildColaMachines();
    void TapTray();
    bool MoveSteakToPlate(int slot);
    void ThrowBurntSteak(int slot);
    void TapPlate(int plate);
    void TapGlass(int glass);
    void EmptySlot(int slot);
    void EmptyPlate(int plate);
    void OpenDustbinLid();
    void CustomersAfterTutorial();
    void ColaFillStart(int machine, float seconds);
    void ColaFillEnd(int machine);
};
