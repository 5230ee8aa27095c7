#pragma once
// The kitchen upgrade screen every restaurant shares: a full scene where coins buy one level of one
// kitchen item at a time. The frame (creation, touch switch, poll, back key), the build, the taps and
// the purchase, and the recommended badges are written here once and driven by the restaurant's
// KitchenTable; a restaurant's screen (Burger_Upgrade, ...) only names its table.
//
// Modal state lives in node tags, as the screen's taps read them: UpgradeBackground 10 while a card
// or the note is up, 9 once it closes; DimOverlay 9 while the lock note is up; a close button 10
// while its card closes; a BuyButton 10 when its price can be paid, 9 when greyed; an ItemPicture 10
// when the item is locked or at its top level.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/upgrades/KitchenTable.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class UpgradeScreen : public engine::Layer {
public:
    static constexpr int kItemSlots = 13;   // items 1..12
    static constexpr int kClocheSlots = 8;  // cloches 1..7

    explicit UpgradeScreen(const KitchenTable& table);
    ~UpgradeScreen() override;
    bool init() override;
    const char* getClassName() const override { return "UpgradeScreen"; }

    // Builds the header, the board with its pictures, badges and cloches, and every card.
    void addSprites();
    void TouchStatus(bool enabled);
    // 0.5 s after creation: touches on.
    void ToolEntry();
    // Every frame: a closed exit panel, a finished video this screen asked for, a diamond credit.
    void checkSchedule(float dt);
    // Shows the badges of the items whose next step suits the level reached.
    void ShowRecommended();
    // Buys one level of the item (1..N), when the saved coins still pay for it.
    void UpgradeAction(int item);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // The particle-and-voice effect of a purchase, and the template's hint and delay members, which
    // nothing on these screens calls.
    void DelayParticle(int kind, engine::Node* parent, engine::Vec2 position);
    void onFeedBackSound();
    void ToolTapCommon();
    void HandIndication();
    void ArrowMove(engine::Sprite* hand, engine::Vec2 position, int angle, int mode);
    void ArrowMove1(engine::Sprite* hand, engine::Vec2 from, engine::Vec2 to, int angle, int mode);
    void DelayTask(int kind);
    void DelaySound(int kind);

    // --- frame
    engine::Size VisibleSize;
    int EntryCount = 0;
    int PraiseCount = 0;
    int HintTapPending = 0;
    float CentreOffsetX = 0;
    float scaleX = 0;
    float scaleY = 0;
    float minscale = 0;
    engine::Vec2 TouchPoint;
    engine::Vec2 CardTouchPoint[kItemSlots];
    engine::Vec2 DoneCardTouchPoint[kItemSlots];
    engine::Sprite* UpgradeBackground = nullptr;
    engine::Sprite* HintHand[7] = {};
    engine::EventListenerTouchAllAtOnce* TouchListener = nullptr;

    // --- items, [1..N]
    int ItemLevel[kItemSlots] = {};
    int ItemMaxLevel[kItemSlots] = {};
    int UpgradeStepPrice[kItemSlots][5] = {};
    int ItemPrice[kItemSlots] = {};
    int CardNowValue[kItemSlots] = {};
    int CardNextValue[kItemSlots] = {};
    int CardMaxValue[kItemSlots] = {};
    bool CardEnabled[kItemSlots] = {};
    int LockLevel = 0;
    std::string DoneCardPicture[15];

    // --- layout nodes
    engine::Sprite* BackButton = nullptr;
    engine::Sprite* HeaderBoard = nullptr;
    engine::Sprite* HeaderButton = nullptr;
    engine::Label* CoinLabel = nullptr;
    engine::Label* DiamondLabel = nullptr;
    engine::Sprite* UpgradeBoard = nullptr;
    engine::Sprite* DimOverlay = nullptr;
    engine::Sprite* ItemCloche[kClocheSlots] = {};
    engine::Sprite* ItemPicture[kItemSlots] = {};
    engine::Sprite* RecommendedBadge[kItemSlots] = {};
    engine::Sprite* UpgradeCard[kItemSlots] = {};
    engine::Sprite* CardCloseButton[kItemSlots] = {};
    engine::Label* CardTitle[kItemSlots] = {};
    engine::Sprite* BuyButton[kItemSlots] = {};
    engine::Label* PriceLabel[kItemSlots] = {};
    engine::Label* NowLabel[kItemSlots] = {};
    engine::Label* NextLabel[kItemSlots] = {};
    engine::Label* NowTimeLabel[kItemSlots] = {};   // timed stations only
    engine::Label* NextTimeLabel[kItemSlots] = {};  // timed stations only
    engine::Sprite* DoneCard[kItemSlots] = {};
    engine::Sprite* DoneCloseButton[kItemSlots] = {};
    engine::Label* DoneTitle[kItemSlots] = {};
    engine::Label* MaxValueLabel[kItemSlots] = {};
    engine::Label* MaxTimeLabel[kItemSlots] = {};  // timed stations only
    engine::Sprite* LockNote = nullptr;
    engine::Sprite* LockNoteButton = nullptr;
    engine::Label* LockNoteLabel = nullptr;

    const KitchenTable& table() const { return table_; }
    int itemCount() const { return static_cast<int>(table_.items.size()); }

private:
    const KitchenItemRow& row(int item) const { return table_.items[item - 1]; }
    // The picture step 1..3 and the price-row entry of a level.
    int stepOf(int item, int level) const { return level - row(item).firstLevel + 1; }
    std::string picture(int item, int step) const;
    int timeOf(int item, int step) const;
    void setCardNumbers(int item, int level);

    void buildHeader();
    void buildBoard();
    void unlockGroups();
    void buildCards();
    void buildLockNote();

    void openCard(int item);
    void openDoneCard(int item);
    void openLockNote(int cloche);
    void closeCard(engine::Sprite* card, engine::Sprite* closeButton);
    void closeLockNote();
    void redrawCard(int item, int level);
    void greyBuyButton(int item);
    void startOpening();
    void popIn(engine::Sprite* card, bool thenWait);

    const KitchenTable& table_;
};
