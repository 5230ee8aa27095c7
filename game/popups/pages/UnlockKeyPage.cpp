#include "game/popups/pages/UnlockKeyPage.h"

#include <cstdio>
#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/FindJobButton.h"

namespace {

// The box the map says was tapped; else the first one still closed; with every box open (the page
// is not meant to open then) the last one, so the labels never read outside the table.
int ShownGift() {
    if (UnlockKeyGiftNo >= 1 && UnlockKeyGiftNo <= kGiftCount) return UnlockKeyGiftNo;
    for (int r = 1; r <= kGiftCount; ++r)
        if (SavedProgress(Format("isGiftOpen%d", r)) == 0) return r;
    return kGiftCount;
}

engine::Label* KeyLabel(engine::Sprite* panel, int value, engine::Vec2 at, engine::Color4B colour) {
    engine::Label* label = engine::Label::createWithTTF(Format("%d", value), kGameFont, 35);
    label->setPosition(at);
    label->setTextColor(colour);
    panel->addChild(label);
    return label;
}

}  // namespace

void UnlockKeyPage::build(AllAlert& alert) {
    FindJobButton = AddFindJobButton(alert, "alert_unlock_key_button.png", 85);
    const int gift = ShownGift();
    const int owned = SavedProgress(Format("KeyValue%d", gift));
    KeysOwnedLabel = KeyLabel(alert.Panel, owned, {280, 191}, engine::Color4B(54, 110, 0, 255));
    KeysNeededLabel =
        KeyLabel(alert.Panel, GiftKeysNeeded(gift), {356, 191}, engine::Color4B(158, 48, 40, 255));
}

void UnlockKeyPage::tap(AllAlert& alert, engine::Vec2 point) {
    TapFindJobButton(alert, FindJobButton, point);
}
