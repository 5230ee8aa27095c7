/*
 * Shows one overlay at a time, chosen by the global AlertIndexEx when the layer is initialised:
 * exit question, social links, level complete, level done or a loading gate. init builds the
 * matching face, and taps are then routed by the same global, so a handler that sets it to 0 also
 * switches off further taps. Buttons lead either to someDelayToSet or, by number, to
 * closeRingAlertDelay. The opener learns of a close through the shared RingIndex, which is set to
 * RingClosed just before the layer removes itself. The loading gate has no buttons and is driven
 * by a timer that fills its bar.
 */
#include "game/promo/RingAlertExtra.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SceneExits.h"
#include "game/app/ScreenHints.h"
#include "game/app/ScreenKit.h"
#include "game/promo/PromoLinks.h"
#include "game/promo/RingAlert_MoreGame.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::RepeatForever;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// Where a button of a face sits, in its panel's own units.
struct ButtonRow {
    const char* picture;
    float x, y;
};

// confirm, close, rate
constexpr ButtonRow kExitOnTitle[] = {
    {"BT_Yes.png", 139, 96},
    {"BT_No.png", 360, 96},
};
// The row order decides what a button does, not its picture: the first row becomes confirmButton,
// so BT_No_now.png leaves for the level map, while alert_close.png in the second row dismisses the
// panel.
constexpr ButtonRow kExitElsewhere[] = {
    {"BT_No_now.png", 139, 96},
    {"alert_close.png", 457, 325},
    {"BT_Rateus.png", 360, 96},
};

// Facebook, Twitter, YouTube, privacy; each passes 8 + its index when tapped.
constexpr ButtonRow kSocialLinks[] = {
    {"BT_facebook.png", 158, 167},
    {"BT_twitter.png", 278, 167},
    {"BT_youtube.png", 398, 167},
    {"privacy.png", 278, 72},
};
// The rows above must stay in step with cases 8 to 11 of closeRingAlertDelay. Privacy at index 3
// gives 8 + 3 = 11, and buildSocialFace also relies on index 3 when it adds the blinking picture.
constexpr int kFirstLinkTag = 8;
constexpr ButtonRow kSocialClose = {"alert_close.png", 526, 366};

// rate, menu, more games
constexpr ButtonRow kCompleteButtons[] = {
    {"BT_rateus.png", 90, 95},
    {"BT_Menu.png", 220, 95},
    {"BT_Level_MoreApps.png", 350, 95},
};

// global draw orders: the panel and its buttons over whatever the scene shows, the loading gate over all
constexpr float kPanelGlobalZ = 5;
// One above the panel, because addButton gives each button its own global order and an equal or
// lower one could leave it behind the panel picture.
constexpr float kButtonGlobalZ = 6;
constexpr int kLoadingZOrder = 15;
constexpr float kLoadingGlobalZ = 15;
// updateLines looks for a child with this tag in the layer's parent and removes it once the bar is
// done.
constexpr int kLoadingGateParentTag = 101;
// The host closes the app behind its closing interstitial; if it has not after this, we do.
constexpr float kCloseAppFallbackSeconds = 3.0f;

// The exit panel's own set: its voice 6 is "perfect 1.mp3".
constexpr const char* kExitPanelPraiseVoices[15] = {
    "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
    "nice work.mp3", "perfect 1.mp3", "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
    "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3",
};

void playEffect(const char* file) {
    Director::getInstance()->getAudio()->playEffect(file);
}

void stopAllEffects() {
    Director::getInstance()->getAudio()->stopAllEffects();
}

// Adds a button as a child of the panel, so it moves and scales with it and the row's position
// needs no layout scaling. The panel owns the sprite; the returned pointer is for hit tests and
// press animations.
Sprite* addButton(engine::Node* panel, const ButtonRow& row) {
    Sprite* button = Sprite::create(row.picture);
    button->setPosition(Vec2(row.x, row.y));
    panel->addChild(button);
    button->setGlobalZOrder(kButtonGlobalZ);
    return button;
}

// Must list the same faces as the switch in init. A face added there but not here would be closed
// by the noFace path before its builder is ever called.
bool NamesAFace(int mode) {
    for (int face : {ExitConfirm, SocialLinks, CompletePanel, LevelDonePanel, LoadingGate})
        if (mode == face) return true;
    return false;
}

// The argument is the time for one full turn: 5 seconds gives 72 degrees per second.
engine::ActionInterval* spinForever(float seconds) {
    return RepeatForever::create(RotateBy::create(seconds, 360));
}

}  // namespace

RingAlertExtra* RingAlertExtra::create() {
    return engine::createAutoreleased<RingAlertExtra>();
}

engine::Scene* RingAlertExtra::createscene() {
    return SceneWithScreen<RingAlertExtra>();
}

RingAlertExtra::RingAlertExtra() = default;

// A builder has to run before addMenuItem, which hangs the exit buttons on the panelSprite the
// builder made. For an unknown mode init still returns true, so that the layer exists long enough
// to report itself closed.
bool RingAlertExtra::init() {
    if (!Layer::init()) return false;

    createTouchListener();
    initLayout();
    if (!NamesAFace(AlertIndexEx)) {
        // a face we do not build would leave the opener under a panel that takes no input and never
        // closes: it goes at once, handing back as a closed panel does
        scheduleOnce(
            [this](float) {
                // Done from the scheduler and not inside init, where the layer has no parent yet
                // and removeFromParent would have nothing to detach it from.
                Director::getInstance()->resume();
                someDelayToSet(0);
            },
            0, "noFace");
        return true;
    }
    // The dim depends on the mode's number: modes from NoOverlayModes upwards get none, so the
    // number picked for a new mode matters here too.
    if (AlertIndexEx < NoOverlayModes) addDim(Vec2(512, 384), 180);

    switch (AlertIndexEx) {
        case ExitConfirm:
            buildExitFace();
            break;
        case SocialLinks:
            buildSocialFace();
            break;
        case CompletePanel:
            buildCompleteFace();
            break;
        case LevelDonePanel:
            buildLevelDoneFace();
            break;
        case LoadingGate:
            buildLoadingGate();
            break;
        default:
            break;
    }

    schedule(&RingAlertExtra::checkSchedule);
    addMenuItem();
    return true;
}

// Makes only the panel picture; addMenuItem adds the buttons afterwards. Both choose their variant
// by indexScene, so the picture and the button rows match as long as it does not change between
// the two calls.
void RingAlertExtra::buildExitFace() {
    engine::log("ex-init1");
    panelSprite = Sprite::create(indexScene == 0 ? "Alert_Exit2.png" : "Alert_Exit.png");
    // Positions are written for a 1024 x 768 layout and scaled per axis, while the size uses the
    // single layoutMinScale to keep the picture's proportions. With layoutScaleX at 1.25 the
    // centre lands at x = 640.
    panelSprite->setPosition(Vec2(512 * layoutScaleX, 384 * layoutScaleY));
    panelSprite->setScale(layoutMinScale);
    addChild(panelSprite);
    engine::log("ex-init2");
    panelSprite->setGlobalZOrder(kPanelGlobalZ);
}

// Does nothing for the other faces, which add their buttons in their own builders. The title
// variant has two buttons and no rate button.
void RingAlertExtra::addMenuItem() {
    if (AlertIndexEx != ExitConfirm || !panelSprite) return;
    if (indexScene == 0) {
        confirmButton = addButton(panelSprite, kExitOnTitle[0]);
        closeButton = addButton(panelSprite, kExitOnTitle[1]);
    } else {
        confirmButton = addButton(panelSprite, kExitElsewhere[0]);
        closeButton = addButton(panelSprite, kExitElsewhere[1]);
        rateButton = addButton(panelSprite, kExitElsewhere[2]);
    }
    // A short pop: with layoutMinScale at 0.8 the panel grows to 0.88 and settles back at 0.8.
    panelSprite->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f * layoutMinScale),
                                            ScaleTo::create(0.2f, layoutMinScale), DelayTime::create(0.5f),
                                            nullptr));
}

// The panel starts at scale 0 and takes 0.2 + 0.5 + 0.3 + 0.3 = 1.3 seconds to open.
// touchSocialFace ignores taps while the panel has running actions, so the buttons work only after
// that.
void RingAlertExtra::buildSocialFace() {
    playEffect("popup_open.mp3");
    panelSprite = Sprite::create("social_media_alert.png");
    panelSprite->setPosition(Vec2(512 * layoutScaleX, 384 * layoutScaleY));
    panelSprite->setScale(0);
    addChild(panelSprite);

    for (int i = 0; i < 4; ++i) {
        linkButtons[i] = Sprite::create(kSocialLinks[i].picture);
        linkButtons[i]->setPosition(Vec2(kSocialLinks[i].x, kSocialLinks[i].y));
        panelSprite->addChild(linkButtons[i]);
    }
    closeButton = Sprite::create(kSocialClose.picture);
    closeButton->setPosition(Vec2(kSocialClose.x, kSocialClose.y));
    panelSprite->addChild(closeButton);

    engine::Node* privacy = linkButtons[3];
    Sprite* blink = Sprite::create("privacy1.png");
    blink->setPosition(Vec2(privacy->getContentSize().width / 2, privacy->getContentSize().height / 2));
    blink->setVisible(false);
    privacy->addChild(blink);
    // This endless action runs on the blink sprite and must not be moved to panelSprite:
    // touchSocialFace counts the panel's running actions, and one that never ends would keep the
    // panel busy for good.
    blink->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.2f), engine::Show::create(),
                                               DelayTime::create(0.2f), engine::Hide::create(), nullptr)));

    const float m = layoutMinScale;
    // Wide and flat, then narrow and tall, then even: the 0.95 factor swaps axes to give a wobble
    // before the panel comes to rest at its normal scale.
    panelSprite->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.5f, m, 0.95f * m),
                                            ScaleTo::create(0.3f, 0.95f * m, m), ScaleTo::create(0.3f, m),
                                            nullptr));
}

// The rays are added to the layer before the panel, so with equal local orders they are drawn
// behind it.
void RingAlertExtra::buildCompleteFace() {
    playEffect("win_contest_music.mp3");
    Sprite* rays = Sprite::create("Complete_rays.png");
    rays->setPosition(Vec2(512 * layoutScaleX, 384 * layoutScaleY));
    rays->setScale(layoutMinScale);
    addChild(rays);
    rays->runAction(spinForever(5));

    panelSprite = Sprite::create("Complete_note.png");
    panelSprite->setPosition(Vec2(512 * layoutScaleX, 384 * layoutScaleY));
    panelSprite->setScale(layoutMinScale);
    addChild(panelSprite);
    rateButton = addButton(panelSprite, kCompleteButtons[0]);
    confirmButton = addButton(panelSprite, kCompleteButtons[1]);
    closeButton = addButton(panelSprite, kCompleteButtons[2]);

    // The ad request waits for the 0.2 second growth to finish, so it does not start in the middle
    // of the animation.
    panelSprite->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f * layoutMinScale),
                                            CallFunc::create([this] { loadAds(); }), nullptr));
}

// This face takes no taps, as onTouchesBegan has no case for it.
void RingAlertExtra::buildLevelDoneFace() {
    panelSprite = Sprite::create("level_done_1.png");
    panelSprite->setPosition(Vec2(512 * layoutScaleX, 384 * layoutScaleY));
    panelSprite->setScale(0);
    addChild(panelSprite);

    Sprite* glow = Sprite::create("level_done_2.png");
    glow->setPosition(
        Vec2(panelSprite->getContentSize().width / 2, panelSprite->getContentSize().height / 2));
    // A negative local order draws the glow behind its own parent, the panel picture, while it
    // still scales together with it.
    panelSprite->addChild(glow, -1);
    glow->runAction(spinForever(5));

    // The sound has the same 0.5 second delay as the panel below, so it starts as the panel begins
    // to grow. Change both delays together.
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { playEffect("congratulations.mp3"); }), nullptr));
    panelSprite->runAction(
        Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.5f, layoutMinScale), nullptr));
}

// Leaves panelSprite unset, which makes onTouchesBegan return at once: the gate cannot be tapped
// away and ends only through updateLines.
void RingAlertExtra::buildLoadingGate() {
    if (isAdActive) AdmobHelper::hideAd();
    loadingLayer = engine::Layer::create();
    addChild(loadingLayer, kLoadingZOrder);

    const float m = layoutMinScale;
    Sprite* background = Sprite::create("loading_bg.png");
    background->setPosition(Vec2(512 * layoutScaleX, 384 * layoutScaleY));
    // The background is stretched on each axis separately to cover the screen; the other pictures
    // use one scale and keep their shape.
    background->setScale(layoutScaleX, layoutScaleY);
    loadingLayer->addChild(background);

    Sprite* rays = Sprite::create("loading_rays.png");
    rays->setPosition(Vec2(512 * layoutScaleX, 465 * layoutScaleY));
    rays->setScale(m);
    loadingLayer->addChild(rays);
    rays->runAction(spinForever(5));

    Sprite* title = Sprite::create("loading_title.png");
    title->setPosition(Vec2(512 * layoutScaleX, 500 * layoutScaleY));
    title->setScale(0.5f * m);
    loadingLayer->addChild(title);
    title->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, m, 0.95f * m),
                                                            ScaleTo::create(0.5f, 0.95f * m, m),
                                                            ScaleTo::create(0.5f, m), nullptr)));

    Sprite* frame = Sprite::create("loading_bar_back.png");
    frame->setPosition(Vec2(512 * layoutScaleX, 172 * layoutScaleY));
    frame->setScale(m);
    loadingLayer->addChild(frame);

    loadingBar = engine::ProgressBar::create(Sprite::create("loading_line_inside.png"));
    loadingBar->setType(engine::ProgressBar::Type::Bar);
    // Change rate (1, 0) with midpoint x = 0 makes the bar grow sideways only, from its left end.
    loadingBar->setBarChangeRate(Vec2(1, 0));
    loadingBar->setMidpoint(Vec2(0, 1));
    loadingBar->setPosition(Vec2(243, 23));
    loadingBar->setPercentage(0);
    frame->addChild(loadingBar);

    // The global order is set on every node of the gate, since setting it on the layer alone would
    // not carry over to its children.
    for (engine::Node* node :
         {static_cast<engine::Node*>(loadingLayer), static_cast<engine::Node*>(background),
          static_cast<engine::Node*>(rays), static_cast<engine::Node*>(title),
          static_cast<engine::Node*>(frame), static_cast<engine::Node*>(loadingBar)})
        node->setGlobalZOrder(kLoadingGlobalZ);

    schedule(&RingAlertExtra::updateLines, 0.01f);
}

// Polls the shared RingIndex. Resetting it to 0 consumes the signal, so touches are restored once
// per close. When this panel closes itself it writes the same value, but removes the layer
// straight away, leaving the signal for the opener.
void RingAlertExtra::checkSchedule(float) {
    // Answers the close of a more-games list this panel opened itself.
    if (RingIndex == RingClosed) {
        RingIndex = 0;
        TouchStatus(true);
    }
}

void RingAlertExtra::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !panelSprite) return;
    // In the panel's own space the tap can be compared with the button positions directly,
    // whatever the panel's scale or place on screen. Only the first touch counts.
    const Vec2 point = panelSprite->convertToNodeSpace(touches.front()->getLocation());
    switch (AlertIndexEx) {
        case ExitConfirm:
            touchExitFace(point);
            break;
        case SocialLinks:
            touchSocialFace(point);
            break;
        case CompletePanel:
            touchCompleteFace(point);
            break;
        default:
            break;
    }
}

void RingAlertExtra::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void RingAlertExtra::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}

// Closing and confirming set AlertIndexEx to 0 so that a second tap during the delay finds no
// face. Rating leaves it alone, and the panel stays open and usable.
void RingAlertExtra::touchExitFace(Vec2 point) {
    if (IsHit(closeButton, point)) {
        playEffect("button.mp3");
        Director::getInstance()->resume();
        scheduleOnce(&RingAlertExtra::someDelayToSet, 0.25f);
        AlertIndexEx = 0;
    } else if (IsHit(confirmButton, point)) {
        AlertIndexEx = 0;
        // Has to come before the button sound, which it would otherwise cut off.
        stopAllEffects();
        playEffect("button.mp3");
        if (indexScene == 0) {
            if (isAvail) {
                // The ad is used up here, and the "closeApp" value is set before the ad is
                // requested, so the host already knows what the ad is for when it is shown.
                isAvail = false;
                AdmobHelper::setValueForCheckScreen("closeApp");
                AdmobHelper::loadAdmob();
                // The panel takes no input from here on: never leave the player stuck in front of it.
                scheduleOnce([](float) { Director::getInstance()->end(); }, kCloseAppFallbackSeconds,
                             "closeApp");
            } else {
                Director::getInstance()->end();
            }
        } else {
            Director::getInstance()->resume();
            // The layer must stay in the scene for another 0.25 seconds, because the timer that
            // reports the close belongs to it. Moving it far away hides it meanwhile.
            setPosition(Vec2(50000, 50000));
            scheduleOnce(&RingAlertExtra::someDelayToSet, 0.25f);
            TurnPageToLevelMap();
        }
    } else if (IsHit(rateButton, point)) {
        playEffect("button.mp3");
        AdmobHelper::showMoreApps(PromoLinks::storePage);
    }
}

void RingAlertExtra::touchSocialFace(Vec2 point) {
    // True while the panel opens or closes. Both the close button and the links wait for it, so a
    // tap cannot start a second animation over the first.
    const bool busy = panelSprite->getNumberOfRunningActions() > 0;
    if (IsHit(closeButton, point) && closeButton->isVisible() && !busy) {
        playEffect("button.mp3");
        // Closing takes 0.4 + 0.5 + 0.5 + 0.5 = 1.9 seconds until tag 1 removes the layer; the
        // listener is off for all of it. The first 0.4 seconds match the close button's press
        // animation.
        touchListener->setEnabled(false);
        const float m = layoutMinScale;
        panelSprite->runAction(Sequence::create(
            DelayTime::create(0.4f), ScaleTo::create(0.5f, 0.95f * m, m), ScaleTo::create(0.5f, m, 0.95f * m),
            engine::Hide::create(), engine::FadeTo::create(0.5f, 0),
            CallFunc::create([this] { closeRingAlertDelay(1); }), nullptr));
        closeButton->runAction(
            Sequence::create(ScaleTo::create(0.2f, 0.92f), ScaleTo::create(0.2f, 1.0f), nullptr));
        return;
    }
    if (busy) return;
    for (int i = 0; i < 4; ++i) {
        if (!IsHit(linkButtons[i], point)) continue;
        playEffect("button.mp3");
        // Touches stay off for the 0.5 seconds of the press animation, so quick taps cannot open
        // two links. They come back on before the link opens, as the panel remains on screen.
        TouchStatus(false);
        const int tag = kFirstLinkTag + i;
        linkButtons[i]->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f),
                                                   DelayTime::create(0.1f), CallFunc::create([this, tag] {
                                                       TouchStatus(true);
                                                       closeRingAlertDelay(tag);
                                                   }),
                                                   nullptr));
        return;
    }
}

void RingAlertExtra::touchCompleteFace(Vec2 point) {
    // Shared by the two buttons that give up the panel: it blocks further taps first, then plays
    // the press for 0.2 seconds and hands the tag to closeRingAlertDelay. Rating does not go
    // through it and keeps the panel live.
    auto leaveWith = [this](engine::Node* button, int tag) {
        AlertIndexEx = 0;
        stopAllEffects();
        playEffect("button.mp3");
        button->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f),
                                           CallFunc::create([this, tag] { closeRingAlertDelay(tag); }),
                                           nullptr));
    };
    if (IsHit(closeButton, point)) {
        leaveWith(closeButton, 3);
    } else if (IsHit(confirmButton, point)) {
        leaveWith(confirmButton, 2);
    } else if (IsHit(rateButton, point)) {
        playEffect("button.mp3");
        AdmobHelper::showMoreApps(PromoLinks::storePage);
    }
}

// Turns a button's number into its action. Only tag 1 takes the layer away; the other tags leave
// it in the scene.
void RingAlertExtra::closeRingAlertDelay(int tag) {
    engine::log("Tag value is %d", tag);
    engine::UrlOpener* opener = Director::getInstance()->getUrlOpener();
    switch (tag) {
        case 1:
            // Removal comes last, since it may release this object; the signal to the opener and
            // the resume have to be done before it.
            RingIndex = RingClosed;
            Director::getInstance()->resume();
            removeFromParent();
            break;
        case 2:
            Director::getInstance()->resume();
            break;
        case 3:
            moreGamesAction();
            break;
        case 7:
            AdmobHelper::showMoreApps(PromoLinks::storePage);
            break;
        case 8:
            opener->openUrl(PromoLinks::facebookPage);
            break;
        case 9:
            opener->openUrl(PromoLinks::twitterPage);
            break;
        case 10:
            opener->openUrl(PromoLinks::youtubeChannel());
            break;
        case 11:
            opener->openUrl(PromoLinks::privacyPage());
            break;
        default:
            break;
    }
}

// The in-game list opens only when isPlayGoogleAccountIndex is 1, there is a connection and
// isLoadMoreGames is set. With index 1 and no connection the tap does nothing; in the remaining
// cases the developer page opens.
void RingAlertExtra::moreGamesAction() {
    if (isPlayGoogleAccountIndex != 1) {
        AdmobHelper::showMoreApps(PromoLinks::developerPage);
        return;
    }
    if (!AdmobHelper::isInternetConnected()) return;
    if (isLoadMoreGames) {
        // The list lies over this panel, so its own touches are turned off here; checkSchedule
        // turns them on again when the list reports RingClosed.
        TouchStatus(false);
        AlertIndex_MoreGame = MoreGamesActive;
        if (RingAlert_MoreGame* list = RingAlert_MoreGame::create())
            addChild(list, RingAlertZOrder, MoreGamesTag);
    } else {
        AdmobHelper::showMoreApps(PromoLinks::developerPage);
    }
}

// The common end for the exit panel and for an unknown mode. The time argument is unused, which
// lets init's callback call it directly with 0. Removal is last because the layer may not outlive
// it.
void RingAlertExtra::someDelayToSet(float) {
    RingIndex = RingClosed;
    AlertIndexEx = 0;
    removeFromParent();
}

// Alternates between the two ad sources through the shared addcount: 0 asks for AdMob and becomes
// 1, the next call asks for Chartboost and goes back to 0. The turn advances even when ads are
// inactive.
void RingAlertExtra::loadAds() {
    if (addcount == 0) {
        addcount = 1;
        if (isAdActive) AdmobHelper::loadAdmob();
    } else {
        addcount = 0;
        if (isAdActive) AdmobHelper::loadChartBoost();
    }
}

// Each call adds one tick of 0.2 percent, and the bar ends at the first tick at least 0.5 past the
// stop. With a stop of 40 that is tick 203, at 40.6; if the check at 40 moves the stop to 99, the
// bar runs on to tick 498, at 99.6.
void RingAlertExtra::updateLines(float) {
    const float p = loadingBar->getPercentage();
    // The bar is at 0 only before the first tick, so the availability query is made once, well
    // ahead of the stop where isAvail is read.
    if (p == 0 && isAdActive) AdmobHelper::isAvailAd();
    // An exact comparison, so the stop has to be a value the 0.2 steps land on: 40 is tick 200 and
    // 99 is tick 495. A stop between two steps would skip the ad.
    if (p == loadingStopPercent) {
        if (adTypeIndex == 1) {
            if (isAvail) {
                isAvail = false;
                loadingStopPercent = 40;
            } else {
                loadingStopPercent = 99;
            }
            AdmobHelper::loadAdmob();
        }
        // Clearing this limits the gate to one ad request. When the stop moves from 40 to 99 the
        // bar meets this branch a second time and must not ask again.
        adTypeIndex = 0;
    }
    if (p < loadingStopPercent + 0.5f) {
        ++loadingTicks;
        loadingBar->setPercentage(0.2f * loadingTicks);
        if (loadingBar->getPercentage() >= loadingStopPercent + 0.5f) {
            if (getParent()) getParent()->removeChildByTag(kLoadingGateParentTag, true);
            // Unscheduled before the pointers are cleared, because updateLines uses loadingBar
            // without a null check.
            unschedule(&RingAlertExtra::updateLines);
            loadingLayer->removeFromParent();
            loadingLayer = nullptr;
            loadingBar = nullptr;
        }
    }
}

// Ignored in every mode but 33.
void RingAlertExtra::onClose(engine::Ref*) {
    if (AlertIndexEx != 33) return;
    playEffect("button.mp3");
    RingIndex = RingClosed;
    Director::getInstance()->resume();
    removeFromParent();
}

// Acts only in mode 2, so a late call after the panel has moved on does nothing. Pending callbacks
// are dropped before removal, and unlike someDelayToSet it does not set RingIndex.
void RingAlertExtra::waitToAutoCloseAlert() {
    if (AlertIndexEx != 2) return;
    AlertIndexEx = 0;
    unscheduleAllCallbacks();
    Director::getInstance()->resume();
    removeFromParent();
}

void RingAlertExtra::onShare(engine::Ref*) {
    playEffect("button.mp3");
    AdmobHelper::showMoreApps(PromoLinks::storePage);
}

void RingAlertExtra::onHome(engine::Ref*) {
    playEffect("button.mp3");
}

void RingAlertExtra::onNextLevel(engine::Ref*) {
    playEffect("button.mp3");
}

// Starts a particle effect under the given parent, which must not be null. An unknown kind returns
// before anything is created.
void RingAlertExtra::DelayParticle(int kind, engine::Node* parent, Vec2 position) {
    engine::Random* random = Director::getInstance()->getRandom();
    std::string file;
    switch (kind) {
        case 1:
            file = random->rand() % 2 == 0 ? "particlesForKavoru.plist" : "Level1_Particle.plist";
            break;
        case 2:
            playEffect("particle.mp3");
            file = "comp_star.plist";
            break;
        case 3: {
            playEffect("particle.mp3");
            char name[32];
            // The remainder is 0 to 4, so the files needed are fW_0.plist to fW_4.plist; the
            // longest name fits the buffer easily.
            std::snprintf(name, sizeof name, "fW_%d.plist", static_cast<int>(random->rand() % 5));
            file = name;
            break;
        }
        default:
            return;
    }
    engine::ParticleEffect* effect = engine::ParticleEffect::create(file);
    effect->setPosition(position);
    parent->addChild(effect);
    // Kinds 1 and 2 are lifted above nodes at the default global order; kind 3 keeps its place in
    // the parent's drawing order.
    if (kind != 3) effect->setGlobalZOrder(1);
}

// Kinds without a case, such as 3, are silent. Kind 99 plays nothing and stops all running effects
// instead.
void RingAlertExtra::DelaySound(int kind) {
    switch (kind) {
        case 1:
            playEffect("pop_up_close.mp3");
            break;
        case 2:
            playEffect("tool_back_to_place.mp3");
            break;
        case 4:
            playEffect("success_level_pop_up.mp3");
            break;
        case 5:
            playEffect("win_contest_music.mp3");
            break;
        case 99:
            stopAllEffects();
            break;
        default:
            break;
    }
}

void RingAlertExtra::DelayTask(int) {}

void RingAlertExtra::onFeedBackSound() {
    PlayPraiseVoice(kExitPanelPraiseVoices);
}
