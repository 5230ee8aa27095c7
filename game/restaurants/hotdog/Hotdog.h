#pragma once
// The hot-dog stand, the fourth restaurant: its kitchen (plate with bun places, bun and sausage
// trays, fryer, mayonnaise and lettuce bowls, tea kettle with cups, fries station, dustbin), its
// DishKey names, coin values and order table, on the shared restaurant frame.

#include <functional>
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

class Hotdog : public RestaurantFrame {
public:
    static engine::Scene* createScene();
    Hotdog();
    static Hotdog* create();
    const char* getClassName() const override { return "Hotdog"; }

    // --- stage set-up (the frame's addSprites calls these)
    void SetCustomerOrder() override;
    void SetHeader() override;

    // --- play (HotdogPlay.cpp): the tap dispatch, sausage fryer, plates and their dish names,
    // serving, the dustbin, and the level-1 and level-4 tutorials
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void FoodAction();
    void DeleteFoodOnTap();
    void DustbinAction();
    // The coins of a plated dish at this stage's levels, its jumbo picture and whether the leaf
    // lies beneath it.
    int DishCoins(const std::string& key) const;
    std::string ServedPicture(const std::string& key) const;
    static bool HasLeaf(const std::string& key);
    std::string SausagePicture(int step) const;  // 1 raw, 2 cooked, 3 burnt
    std::string LeafPicture() const;
    std::string ServingPlatePicture() const;
    std::string TeaCupPicture() const;
    std::string FriesPicture() const;
    std::string FriesFryerPicture(int step) const;  // 1 frying, 2 done

    FryStation Fryer{*this};
    bool& isFrySoundOn = Fryer.isFrySoundOn;
    int SelectedPlate = 0;
    int DustbinPlate = 0;
    int ToppingCount[5] = {};
    DoubleTap Taps;
    std::string ServedDishPicture;

    // --- tea
    void MakeJuiceAtLevelStart() override;
    void ResetJuiceProgress();
    void CheckGlassNo();
    // Serves the cup taken by a tap to the first waiting customer who ordered tea.
    void JuiceAction(int cup);

    // --- kitchen levels (the saved kitchen keys)
    int NoOfPlate = 0;
    int NoOfFrayer = 0;
    int HotdogNo = 0;
    int TikkiValue = 0;
    int NoOfDecoration = 0;
    int DecorationValue[3] = {};  // [1] mayonnaise, [2] lettuce leaf
    int JuiceMachineValue = 0;
    int NoOfGlassUpgade = 0;
    int FriesBoxValue = 0;
    int FriesBoxNo = 0;

    // --- the coins of each part at this stage's levels
    int BunCoin = 0, SausageCoin = 0, MayonnaiseCoin = 0, LeafCoin = 0, JuiceCoin = 0, FriesCoin = 0;

    // Order-icon picture of each item code 1..6 at this stage's kitchen levels.
    std::string ItemCodeNames[20];
    // Item codes of each customer's dishes, [customer][slot 1..3]; a code past the order stays unread.
    int OrderRecords[kMaxCustomers][6] = {};

    // --- tea: the first tap on a ready cup starts the kettle's refills; empty cups at rest
    bool teaCupTapped = false;
    int idleCupCount = 0;

    // --- which stations take taps: 1 bun tray, 2 buns on the plate, 3 tea cups, 4 sausage tray,
    // 5 topping bowls, 6 fries boxes, 7 fries fryer
    bool TapGates[8] = {};

    // --- nodes
    engine::Sprite* TableFront = nullptr;
    engine::Sprite* Table = nullptr;
    engine::Sprite* PlateTray = nullptr;
    engine::Vec2 PlatePositions[5];
    engine::Sprite* BunSlots[5] = {};
    engine::Sprite* BunSausages[5] = {};
    engine::Sprite* BunFronts[5] = {};
    engine::Sprite* BunDecorations[5][3] = {};
    engine::Sprite* PlateDustbinButtons[5] = {};
    engine::Sprite* BunTray = nullptr;
    engine::Sprite* SausageTray = nullptr;
    engine::Sprite* FryerSprite = nullptr;
    engine::Vec2 FryerSlotPositions[5];
    engine::Sprite* FryerSausages[5] = {};
    engine::Sprite* FryerTimerBacks[5] = {};
    engine::ProgressBar* FryerBars[5] = {};
    engine::Sprite* FryerTimerFronts[5] = {};
    engine::ParticleEffect* FryerSteam[5] = {};
    engine::ParticleEffect* FryerFire[5] = {};
    engine::Sprite* DecorationBowls[3] = {};
    engine::Sprite* JuiceMachineSprite = nullptr;
    engine::Sprite* JuiceTimerBack = nullptr;
    engine::ProgressBar* JuiceProgressBar = nullptr;
    engine::Sprite* JuiceTimerFront = nullptr;
    engine::Vec2 GlassStartPositions[4];
    engine::Vec2 GlassRestPositions[4];
    engine::Sprite* Glasses[4] = {};
    engine::Sprite* DustbinSprite = nullptr;
    engine::Vec2 DustbinPoint;

    // --- fries station (HotdogFries.cpp): a fryer tap fries one batch for every empty box; a
    // ready box serves the first waiting customer who ordered fries. Level 18 teaches it.
    // The tap dispatch's hooks: a tap on the fries fryer (true when it hit the open fryer) and on
    // the boxes; the level-18 opening has opened the fryer alone.
    bool TapFriesFryer();
    void TapFriesBoxes();
    void FriesTutorialOpened();
    void MakeFries();
    void TapFriesBox(int box);
    // Serves the box SelectedFriesBox; ends the level-18 tutorial with the first fries served.
    void FriesAction();
    // Seconds of one batch: JuiceMakeTime at the station's level, 0 with InstantCook.
    float FriesTime() const;
    // The level-18 tutorial runs: opened and its first fries not yet served.
    bool FriesTutorialRunning() const;
    int SelectedFriesBox = 0;
    engine::Sprite* FriesFryer = nullptr;
    engine::Sprite* FriesFryerOverlay = nullptr;  // the basket, shown while it fries
    engine::Sprite* FriesTimerBack = nullptr;
    engine::ProgressBar* FriesProgressBar = nullptr;
    engine::Sprite* FriesTimerFront = nullptr;
    engine::Vec2 FriesBoxPos[4];
    engine::Sprite* FriesBoxes[4] = {};

    // What the order check mended at set-up (empty for every row of the table).
    std::vector<std::string> OrderProblems;

protected:
    const char* BackgroundPicture() const override { return "hotdog_bg.png"; }
    void PauseStations(bool pause) override;
    void StartCustomers() override;
    void PollStations() override;
    void TutorialCustomerEntering() override;
    int Restaurant() const override { return 4; }
    bool OrderTableHasStage() const override;
    const KitchenTable& KitchenOf() const override;
    void ReadKitchen() override;
    const CustomerLayout& CustomerLayoutOf() const override;
    void BuildKitchen() override;
    void BuildNotes() override;
    void BindFryer() override;
    void KitchenPictures(std::vector<std::string>& pictures) const override;

private:
    void FillItemCodeNames();
    void BuildBuns();
    void BuildFryer();
    void BuildTea();
    void BuildFries();
    float BoilTime() const;
    void StartBoil(bool refill);
    void TapCup(int cup);
    // A ready counter item (tea cup, fries box) pressed by a tap: taken at once when a waiting
    // customer ordered `key`, served at the end of the press. True when it was taken.
    bool PressStationItem(engine::Sprite* item, const char* key, std::function<void()> serve);
    // The item goes to the first waiting customer who ordered `key` (`taken` runs once it has a
    // taker); with nobody waiting for it any more, the item is ready again.
    void ServeStationItem(engine::Sprite* item, const char* key, int coins, CountingTask task,
                          const std::string& flying, const std::function<void()>& taken = {});

    bool FriesTutorial = false;  // the level-18 tutorial runs

    // --- play (HotdogPlay.cpp)
    void TapBunTray();
    void TapSausageTray();
    bool TapFryer(int slot);
    void TapBowl(int bowl);
    void TapPlate(int plate);
    void EmptyPlate(int plate);
    void StartMayonnaiseTutorial();
    void EndMayonnaiseTutorial();
    void EndFirstTutorial();
    // The tutorial this stage opens with: 1, 4 or 18 (its level), 0 for none.
    int TutorialLevel() const;
};
