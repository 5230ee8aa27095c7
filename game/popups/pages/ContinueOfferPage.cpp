#include "game/popups/pages/ContinueOfferPage.h"

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/popups/AllAlert.h"

ContinueOfferPage::~ContinueOfferPage() {
    // the restaurant takes our video by removing the page: the request's purpose goes with it, so a
    // later video is not mistaken on the map for one bought for diamonds, nor by the restaurant for
    // the answer of an offer that has closed
    if (videoRequested_) {
        isVideoForDiamond = false;
        isVideoForContinue = false;
    }
}

void ContinueOfferPage::build(AllAlert& alert) {
    // a report that stands before the offer asked (a late reward of an earlier video) answers
    // nothing here: left standing, it keeps the video button from asking
    engine::SavedSettings& settings = Settings();
    if (settings.getBoolForKey("V4VC_VideoAdd")) settings.setBoolForKey("V4VC_VideoAdd", false);

    engine::Sprite* panel = alert.Panel;
    DiamondOfferButton = engine::Sprite::create("alert_customer_add_button1.png");
    DiamondOfferButton->setPosition(155, 78);
    panel->addChild(DiamondOfferButton);

    ShortNote = engine::Sprite::create("alert_start_note_board.png");
    ShortNote->setPosition(150, 160);
    ShortNote->setScale(0);
    panel->addChild(ShortNote);
    ShortNoteLabel = engine::Label::createWithTTF("You don't have a enough diamond.", kGameFont, 20,
                                                  engine::Size(200, 0), engine::TextHAlignment::CENTER);
    ShortNoteLabel->setTextColor(engine::Color4B(158, 48, 40, 255));
    ShortNoteLabel->setPosition(104, 70);
    ShortNote->addChild(ShortNoteLabel);

    alert.VideoButton = engine::Sprite::create("alert_customer_add_button2.png");
    alert.VideoButton->setPosition(410, 78);
    panel->addChild(alert.VideoButton);
}

void ContinueOfferPage::tap(AllAlert& alert, engine::Vec2 point) {
    engine::Director* director = engine::Director::getInstance();
    engine::SavedSettings& settings = Settings();

    if (IsIdleHit(DiamondOfferButton, point)) {
        director->resume();
        PlayAlertSound("button.mp3");
        // the saved balance is the one that counts: the mirror may lag behind it
        if (Wallet::Diamonds() < kDiamondPrice) {
            if (ShortNote->getNumberOfRunningActions() == 0)
                ShortNote->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1),
                                                              engine::DelayTime::create(2),
                                                              engine::ScaleTo::create(0.1f, 0), nullptr));
            return;
        }
        if (timed_)
            isTimeFinish = true;
        else
            isCustomerAdd_UseDiamond = true;
        Wallet::AddDiamonds(-kDiamondPrice);
        alert.removeFromParent();
        return;
    }

    if (IsPressableHit(alert.VideoButton, point)) {
        director->resume();
        RestartPressBounce(alert.VideoButton);
        PlayAlertSound("button.mp3");
        const bool reported = settings.getBoolForKey("V4VC_VideoAdd");
        // the video we asked for is in: the restaurant takes it in this frame
        if (reported && videoRequested_) return;
        // any other report asked for nothing: our own video must buy the continue
        if (reported) settings.setBoolForKey("V4VC_VideoAdd", false);
        isVideoForDiamond = true;
        isVideoForLife = false;
        isVideoForContinue = true;
        videoRequested_ = true;
        AdmobHelper::loadAdcolony_Reward();
    }
}
