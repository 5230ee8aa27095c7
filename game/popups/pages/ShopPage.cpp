/*
 * Sells booster packs from a fixed table and confirms each sale with a notice above a dimmed
 * screen. A tap stores the pack number in BoosterPackNo and calls PurchaseAction2, which checks
 * the balance, takes the diamonds, raises the saved counters and redraws the owned labels from
 * them. The visibility of ShopDim doubles as the state of the page: while it shows, packs do not
 * react and the notice's button does.
 */
#include "game/popups/pages/ShopPage.h"
#include "game/app/GameConstants.h"
#include "game/app/SavedValues.h"
#include "game/app/Wallet.h"

#include <cstdio>
#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/popups/AllAlert.h"

namespace {

// One row of the shop. The first place of adds is filler, so that an index is also the number in
// the saved "BoosterNo%d" key.
struct BoosterPack {
    int pack;
    const char* picture;
    engine::Vec2 position;
    int price;    // diamonds
    int adds[4];  // [1..3]: boosters of each BoosterKind
};

// pack, button, position, price, UltraCooker / DoubleCoin / InstantCook added
constexpr BoosterPack kPacks[] = {
    {1, "select_booster_button1.png", {109, 348}, 150, {0, 3, 0, 0}},
    {2, "select_booster_button1.png", {360, 348}, 150, {0, 0, 3, 0}},
    {3, "select_booster_button1.png", {612, 348}, 150, {0, 0, 0, 3}},
    {4, "select_booster_button1.png", {109, 47}, 150, {0, 1, 1, 1}},
    {5, "select_booster_button2.png", {360, 47}, 300, {0, 2, 2, 2}},
    {6, "select_booster_button3.png", {612, 47}, 450, {0, 3, 3, 3}},
};

constexpr engine::Vec2 kOwnedPositions[4] = {{}, {179, 407}, {430, 407}, {677, 407}};

// Reads the saved counter afresh on each call, so the labels show a purchase as soon as it is
// stored.
int Owned(int kind) {
    return SavedCounter(Format("BoosterNo%d", kind));
}

}  // namespace

void ShopPage::build(AllAlert& alert) {
    // Kept for PurchaseAction2, which takes no arguments but needs the alert's scale.
    alert_ = &alert;
    engine::Sprite* panel = alert.Panel;
    for (const BoosterPack& p : kPacks) {
        PackButtons[p.pack] = engine::Sprite::create(p.picture);
        PackButtons[p.pack]->setPosition(p.position);
        panel->addChild(PackButtons[p.pack]);
    }

    for (int k = 1; k <= 3; ++k) {
        OwnedLabels[k] = engine::Label::createWithTTF(Format("%d", Owned(k)), kGameFont, 20);
        OwnedLabels[k]->setTextColor(engine::Color4B(158, 48, 40, 255));
        panel->addChild(OwnedLabels[k]);
    }
    for (int k = 1; k <= 3; ++k)
        OwnedLabels[k]->setPosition(kOwnedPositions[k]);

    for (const BoosterPack& p : kPacks)
        BoosterPackPrice[p.pack] = p.price;

    // this shop answers the level-start page's request: the map must not open another
    isAddPurchaseAlert = false;

    ShopDim = alert.AddDim(11);
    ShopDim->setVisible(false);

    AddedNotice = engine::Sprite::create("alert_booster_added.png");
    AddedNotice->setPosition(512 * alert.scaleX, 386 * alert.scaleY);
    // Scale 0 hides the notice together with its picture and button until a purchase succeeds.
    AddedNotice->setScale(0);
    alert.addChild(AddedNotice, 11);
    const engine::Size notice = AddedNotice->getContentSize();

    AddedPicture = engine::Sprite::create("alert_booster_added_1.png");
    AddedPicture->setPosition(notice.width / 2, notice.height / 2);
    AddedNotice->addChild(AddedPicture);

    AddedOkButton = engine::Sprite::create("alert_life1_button.png");
    AddedOkButton->setPosition(notice.width / 2, 76);
    AddedNotice->addChild(AddedOkButton);
}

void ShopPage::tap(AllAlert& alert, engine::Vec2 point) {
    if (!ShopDim) return;
    for (int p = 1; p <= 6; ++p) {
        // A pack is skipped when missed, still bouncing, or covered by the dim. A successful
        // purchase shows the dim, so the rest of the loop cannot buy a second pack.
        if (!IsHit(PackButtons[p], point) || PackButtons[p]->getNumberOfRunningActions() > 0 ||
            ShopDim->isVisible())
            continue;
        PressBounce(PackButtons[p]);
        BoosterPackNo = p;
        PurchaseAction2();
    }

    // the purchase's own touch may land on the notice's button too
    const engine::Vec2 noticePoint = AddedNotice->convertToNodeSpace(alert.LastTouch);
    if (IsHit(AddedOkButton, noticePoint) && ShopDim->isVisible()) {
        PressBounce(AddedOkButton);
        PlayAlertSound("button.mp3");
        ShopDim->setVisible(false);
        AddedNotice->setScale(0);
    }
}

void ShopPage::PurchaseAction2() {
    // BoosterPackNo starts at 0, and both tables below are read with it, so a number outside 1 to
    // 6 must stop here.
    if (BoosterPackNo < 1 || BoosterPackNo > 6) return;
    engine::SavedSettings& settings = Settings();
    const int owned[4] = {0, Owned(1), Owned(2), Owned(3)};
    // the saved balance, not the mirror: a stale mirror must not let a pack through
    const int price = BoosterPackPrice[BoosterPackNo];
    if (Wallet::Diamonds() < price) return;

    isBoosterPurchase = true;
    // Pack 5 with 1, 0 and 4 boosters owned takes 300 diamonds and leaves 3, 2 and 6.
    Wallet::AddDiamonds(-price);

    // The table counts from 0 and packs from 1, so the rows must stay in pack order.
    const BoosterPack& pack = kPacks[BoosterPackNo - 1];
    for (int k = 1; k <= 3; ++k)
        if (pack.adds[k] > 0) settings.setIntegerForKey(Format("BoosterNo%d", k), owned[k] + pack.adds[k]);
    for (int k = 1; k <= 3; ++k)
        OwnedLabels[k]->setString(Format("%d", Owned(k)));

    AddedPicture->setTexture(Format("alert_booster_added_%d.png", BoosterPackNo));
    ShopDim->setVisible(true);
    AddedNotice->setScale(alert_->minscale);
}
