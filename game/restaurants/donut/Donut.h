#pragma once
// The donut shop, the third restaurant: its kitchen (plates, raw-donut tray, fryer, cream bowls,
// sprinkle box, juice machine, dustbin), donut assembly and its dish names, its coin values, its
// order table and its two tutorials, on the shared restaurant frame.

#include <string>
#include <vector>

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

class Donut : public RestaurantFrame {
public:
    static engine::Scene* createScene();
    Donut();
    static Donut* create();
    const char* getClassName() const override { return "Donut"; }

    // --- stage set-up (the frame's addSprites calls these)
    void SetCustomerOrder() override;
    void TimeOutExtraCharacter();
    void SetHeader() override;

    // --- taps
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // --- fryer
    void FryAnimation(int kind, int slot);
    FryStation Fryer{*this};

    // --- juice
    void MakeJuiceAtLevelStart() override;
    void ResetJuiceProgress();
    void CheckGlassNo();
    void JuiceAction();

    // --- serving and dustbin
    void FoodAction();
    void DeleteFoodOnTap();
    void DustbinAction();
    // Food flies from the finger into the opened dustbin.
    void ThrowToDustbin(const std::string& picture);
    // The coins of a dish at this stage's levels and its served picture.
    int DishCoins(const std::string& key) const;
    const std::string& ServedPicture(const std::string& key) const;
    std::string FryPicture(int step, int frame) const;  // step 1 raw, 2 cooked, 3 burnt
    std::string CreamPicture(int bowl) const;
    std::string MixerPicture(int look) const;  // 2 at rest, 3 full
    std::vector<std::string> MixerFrames() const;
    const std::string& GlassPicture() const;

    // --- kitchen levels (the saved kitchen keys)
    int NoOfPlate = 0;
    int NoOfFrayer = 0;
    int JuiceMachineValue = 0;
    int NoOfGlassUpgade = 0;
    int BowlValue[4] = {};  // [1] chocolate, [2] strawberry, [3] grape
    int NoOfBowl = 0;
    int SprinkleBoxValue = 0;
    int DonutNo = 0;

    // --- the coins of each part at this stage's levels
    int DonutCoin = 0;
    int CreamCoin[4] = {};
    int SprinkleCoin = 0;
    int JuiceCoin = 0;

    // [1..9] the order-icon picture of each item code at this stage's levels
    std::string ItemCodeNames[10];
    // [customer] slots 1..3: the item codes of the customer's order (0 and 4, 5 unused)
    int OrderRecords[kMaxCustomers][6] = {};
    // What the order check mended at set-up (empty for every row of the table).
    std::vector<std::string> OrderProblems;

    // --- play state
    enum Gate { PlateGate = 1, GlassGate = 2, TrayGate = 3, ToppingGate = 4 };
    bool TapGates[5] = {};
    int SelectedPlate = 0;
    int SelectedGlass = 0;
    int PlateCreamKind[5] = {};
    int DustbinPlate = 0;
    DoubleTap Taps;
    bool& isFrySoundOn = Fryer.isFrySoundOn;
    bool isJuiceMachineOn = false;
    int EmptyGlassList[4] = {};
    int EmptyGlassCount = 0;
    std::string ServedDishPicture;
    mutable NamedPicture ServedNames[10];
    mutable NamedPicture GlassName;

    // --- nodes
    engine::Sprite* TableFront = nullptr;
    engine::Sprite* Table = nullptr;
    engine::Sprite* PlateTray = nullptr;
    engine::Sprite* Plates[5] = {};
    engine::Sprite* PlateCreams[5] = {};
    engine::Sprite* PlateSprinkles[5] = {};
    engine::Sprite* PlateDustbinButtons[5] = {};
    engine::Sprite* DonutTray = nullptr;
    engine::Sprite* FryerSprite = nullptr;
    engine::Sprite* FryerDonuts[5] = {};
    engine::Sprite* FryerTimerBacks[5] = {};
    engine::ProgressBar* FryerBars[5] = {};
    engine::Sprite* FryerTimerFronts[5] = {};
    engine::ParticleEffect* FryerSteam[5] = {};
    engine::ParticleEffect* FryerFire[5] = {};
    engine::Sprite* CreamBowls[4] = {};
    engine::Sprite* SprinkleBoxSprite = nullptr;
    engine::Sprite* JuiceMachineSprite = nullptr;
    engine::Sprite* JuiceTimerBack = nullptr;
    engine::ProgressBar* JuiceProgressBar = nullptr;
    engine::Sprite* JuiceTimerFront = nullptr;
    engine::Sprite* Glasses[4] = {};
    engine::Sprite* DustbinSprite = nullptr;

    engine::Vec2 PlatePositions[5];
    engine::Vec2 FryerSlotPositions[5];
    engine::Vec2 GlassStartPositions[4];
    engine::Vec2 GlassRestPositions[4];
    engine::Vec2 DustbinPoint;

protected:
    const char* BackgroundPicture() const override { return "donut_bg.png"; }
    void PauseStations(bool pause) override;
    void PollStations() override;
    void StartCustomers() override;
    void TutorialCustomerEntering() override;
    int Restaurant() const override { return 3; }
    void SetTimings() override;
    bool OrderTableHasStage() const override;
    const KitchenTable& KitchenOf() const override;
    void ReadKitchen() override;
    const CustomerLayout& CustomerLayoutOf() const override;
    void BuildKitchen() override;
    void BuildNotes() override;
    void BindFryer() override;
    void KitchenPictures(std::vector<std::string>& pictures) const override;

private:
    void TapTray();
    bool TapSprinkles();
    bool TapFryer(int slot);
    bool TapBowl(int bowl);
    void TapPlate(int plate);
    void TapGlass(int glass);
    void StartBatch(bool refill);
    void OpenAllGates();
};
