/*
 * Shows a scrolling list of games whose slots open store links, built in one of two ways. With the
 * icons already in memory, init builds the list and pops it in at once. Otherwise a connecting
 * picture covers the screen while the document is fetched, the list is built invisible from it,
 * and the first decoded icon reveals it; each stored icon then asks for the next. Answers arrive
 * later through WebFetch, so the handlers first check the global AlertIndex_MoreGame to learn
 * whether the popup is still wanted. Endings set that index to 0 and RingIndex to RingClosed.
 */
#include "game/promo/RingAlert_MoreGame.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/WebLink.h"
#include "game/promo/MoreGamesDocument.h"
#include "game/promo/WebFetch.h"

using engine::CallFunc;
using engine::Director;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kMoreGamesPath = "/webservice/api/moregames/71";
constexpr const char* kDocumentTag = "GET test1";
constexpr const char* kMoreGamesFile = "moregame.json";
// Gets no dim from init even where the NoOverlayModes limit would allow one.
constexpr int kNoDimMode = 10;
// Closing in this mode leaves isWebPosterLoaded as it was; the other modes set it to 2.
constexpr int kQuietCloseMode = 202;
// Above the list, which is added at the default order, so the connecting picture covers it while
// both exist.
constexpr int kConnectingZOrder = 15;
// Distance between two rows of slots and also the share of the scroll content each row gets, so
// both must change together.
constexpr float kRowHeight = 128;

// The list's pictures and places by orientation; design points for the popup's own children, the
// panel's units for the rest.
struct ListLayout {
    // Scaled by layoutScaleX and layoutScaleY before use, as is the spinner's place; the places
    // further down are used unscaled because the panel itself is scaled.
    Vec2 centre;
    Vec2 spinner;
    const char* panel;
    float viewHeight;
    const char* frame;
    Vec2 framePosition;  // zero: the panel's centre
    Vec2 close;
    const char* slot;
    float leftX;
    float rightX;
    // From the top edge of the scroll content down to the first row's position.
    float topRowGap;
};

// orientation: landscape, other
constexpr ListLayout kLayouts[] = {
    {{512, 384},
     {512, 360},
     "web_moregameAlert.png",
     580,
     "web_alert_upper.png",
     {415.5f, 338},
     {788, 636},
     "game_box.png",
     210,
     621,
     68},
    {{384, 512},
     {384, 492},
     "web_moregameAlert1.png",
     920,
     "web_alert_upper1.png",
     {0, 0},
     {704, 987},
     "game_box1.png",
     192,
     560,
     60},
};

// Only the value 1 selects the landscape entry; any other orientation falls to the second one.
const ListLayout& layout() {
    return kLayouts[deviceOrientation == 1 ? 0 : 1];
}

void playEffect(const char* file) {
    Director::getInstance()->getAudio()->playEffect(file);
}

std::string iconKey(int slot) {
    // Large enough for any int: twelve letters, at most eleven characters of number and the
    // closing zero make 24.
    char key[32];
    std::snprintf(key, sizeof key, "moregameIcon%d", slot);
    return key;
}

}  // namespace

RingAlert_MoreGame* RingAlert_MoreGame::create() {
    return engine::createAutoreleased<RingAlert_MoreGame>();
}

engine::Scene* RingAlert_MoreGame::createscene() {
    return SceneWithScreen<RingAlert_MoreGame>();
}

// Relies on the globals being set before creation: AlertIndex_MoreGame picks the dim and whether a
// list is wanted at all. For any mode but MoreGamesActive the popup stays without a list.
bool RingAlert_MoreGame::init() {
    if (!Layer::init()) return false;
    initLayout();
    Director::getInstance()->getTextureCache()->removeUnusedTextures();

    if (AlertIndex_MoreGame < NoOverlayModes && AlertIndex_MoreGame != kNoDimMode) {
        addDim(layout().centre);
    }

    if (AlertIndex_MoreGame == MoreGamesActive) {
        if (isLoadedAllImageFromServer == 1) {
            buildList(Build::AtOnce);
        } else if (AdmobHelper::isInternetConnected()) {
            startConnecting();
        } else {
            // Has to come before the "leave" callback is scheduled below, which it would otherwise
            // cancel.
            unscheduleAllCallbacks();
            AlertIndex_MoreGame = 0;
            RingIndex = RingClosed;
            isWebPosterLoaded = 2;
            Director::getInstance()->resume();
            removeFromParent();
            Director::getInstance()->getMessageBox()->show(
                "Please check your internet connection and try again", "No connection to store");
            // The opener adds us only after this returns: leave its layer as soon as we are in it, so
            // that no empty popup sits under its tag.
            scheduleOnce([this](float) { removeFromParent(); }, 0, "leave");
        }
    }

    addMenuItem();
    return true;
}

int RingAlert_MoreGame::slotCount() const {
    // The clamp keeps loops inside the arrays of kMaxSlots and turns a negative count into 0. With
    // CallCount 12 and entryCount 8 there are 8 slots; with 150 and 120 there are 100.
    return std::clamp(std::min(CallCount, entryCount), 0, kMaxSlots);
}

// AtOnce counts its entries from webTexture, adds icons and names, and starts the pop-in. Reader
// needs entryCount set beforehand, leaves dim and panel invisible and the names to its caller, and
// is shown later by onIconDecoded.
void RingAlert_MoreGame::buildList(Build build) {
    const ListLayout& l = layout();
    const bool atOnce = build == Build::AtOnce;
    if (atOnce) {
        // Only the icons already stored make slots: a shorter document emptied the places past it.
        entryCount = 0;
        while (entryCount < std::min(CallCount, kMaxSlots) && webTexture[entryCount])
            ++entryCount;
    }
    const Vec2 centre(l.centre.x * layoutScaleX, l.centre.y * layoutScaleY);

    // While connecting, dimSprite pointed at the picture inside connectingLayer. It is replaced
    // here, so removing that layer later does not touch the list's dim.
    dimSprite = Sprite::create("black_screen.png");
    dimSprite->setPosition(centre);
    dimSprite->setScale(layoutScaleX, layoutScaleY);
    addChild(dimSprite);
    dimSprite->setOpacity(kDimOpacity);
    if (!atOnce) dimSprite->setVisible(false);

    listBackground = Sprite::create(l.panel);
    listBackground->setPosition(centre);
    // Starts at nothing so that startPopIn has something to grow from.
    listBackground->setScale(0);
    addChild(listBackground);
    if (!atOnce) listBackground->setVisible(false);

    const engine::Size panel = listBackground->getContentSize();
    const float height = kRowHeight * (CallCount / 2);
    listScroll = engine::ScrollView::create(engine::Size(panel.width, l.viewHeight));
    listScroll->setDirection(engine::ScrollView::Direction::Vertical);
    listScroll->setPosition(Vec2(0, 18));
    listScroll->setTouchEnabled(true);
    listScroll->setBounceable(true);
    listScroll->setContentSize(engine::Size(panel.width, height));
    listBackground->addChild(listScroll);
    listScroll->setScrollBarEnabled(false);

    for (int i = 0; i < slotCount(); ++i) {
        engine::Button* button = engine::Button::create(l.slot);
        button->addClickEventListener([this](engine::Ref* sender) { onwebMoreApp(sender); });
        // The tag is the slot's index, by which onwebMoreApp finds the link.
        button->setTag(i);
        button->setPressedActionEnabled(true);
        button->setZoomScale(0.01f);
        // Two columns filled from the top, with y measured upwards. In landscape with CallCount 10
        // the height is 640: slots 0 and 1 sit at y 640 - 68 = 572, and slots 8 and 9, in row 4,
        // at 572 - 512 = 60.
        button->setPosition(
            Vec2(i % 2 == 0 ? l.leftX : l.rightX, height - l.topRowGap - kRowHeight * (i / 2)));
        listScroll->addChild(button);
        entryButtons[i] = button;

        iconSprites[i] = Sprite::create("web_icon.png");
        iconSprites[i]->setPosition(Vec2(59, 59.5f));
        button->addChild(iconSprites[i]);
        // In the reader's build the placeholder picture stays until onIconDecoded swaps it.
        if (atOnce) iconSprites[i]->setTexture(webTexture[i]);
    }
    if (atOnce) addNameLabels();

    frameButton = engine::Button::create(l.frame);
    frameButton->setPosition(l.framePosition == Vec2(0, 0) ? Vec2(panel.width / 2, panel.height / 2)
                                                           : l.framePosition);
    // The frame is a button laid over the list for its looks; with touch off it does not react to
    // taps meant for the slots beneath.
    frameButton->setTouchEnabled(false);
    frameButton->setZoomScale(0);
    listBackground->addChild(frameButton);

    closeButton = engine::Button::create("web_close.png");
    closeButton->setPosition(l.close);
    closeButton->setPressedActionEnabled(atOnce);
    // the reader's build keeps the engine's default press zoom
    if (atOnce) closeButton->setZoomScale(0.01f);
    closeButton->addClickEventListener([this](engine::Ref* sender) { onwebClose(sender); });
    listBackground->addChild(closeButton);

    // The reader's build must not animate or listen yet: nothing is visible, and a pop-in started
    // now could be over before the first icon arrives.
    if (atOnce) {
        startPopIn();
        createTouchListener();
    }
}

// Needs the buttons from buildList, since each name becomes a child of its slot's button, and the
// texts in webStrName.
void RingAlert_MoreGame::addNameLabels() {
    for (int i = 0; i < slotCount(); ++i) {
        engine::Label* name =
            engine::Label::createWithTTF(webStrName[i], kGameFont, 18, engine::Size::ZERO,
                                         engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        // Anchored at the left edge, so names of different length all begin at the same x, to the
        // right of the icon.
        name->setAnchorPoint(Vec2(0, 0.5f));
        name->setPosition(Vec2(120, 90));
        name->setTextColor(engine::Color4B(0, 0, 0, 255));
        entryButtons[i]->addChild(name);
    }
}

// Overshoots by a tenth and settles: with layoutMinScale 0.8 the panel grows to 0.88 and returns
// to 0.8.
void RingAlert_MoreGame::startPopIn() {
    listBackground->runAction(Sequence::create(ScaleTo::create(0.5f, 1.1f * layoutMinScale),
                                               ScaleTo::create(0.2f, layoutMinScale), nullptr));
}

void RingAlert_MoreGame::startConnecting() {
    const ListLayout& l = layout();
    connectingLayer = engine::Layer::create();
    addChild(connectingLayer, kConnectingZOrder);

    dimSprite = Sprite::create("web_connecting_alert.png");
    dimSprite->setPosition(Vec2(l.centre.x * layoutScaleX, l.centre.y * layoutScaleY));
    dimSprite->setScale(layoutScaleX, layoutScaleY);
    connectingLayer->addChild(dimSprite);
    dimSprite->setOpacity(kDimOpacity);

    Sprite* spinner = Sprite::create("web_progress_loading.png");
    spinner->setPosition(Vec2(l.spinner.x * layoutScaleX, l.spinner.y * layoutScaleY));
    spinner->setScale(layoutMinScale);
    connectingLayer->addChild(spinner);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 360)));

    // Passing this as owner keeps the popup alive until the answer is handled, which makes the
    // bare this in the lambda valid even after the popup has left the scene.
    WebFetch::get(kMoreGamesPath, kDocumentTag, this, [this](engine::HttpResponse* r) { onListResponse(r); });
}

void RingAlert_MoreGame::onListResponse(engine::HttpResponse* response) {
    // An answer for a popup that was ended or replaced meanwhile must not change the globals,
    // which may already belong to another mode.
    if (AlertIndex_MoreGame != MoreGamesActive) return;
    if (!response->isSucceed()) {
        WebFetch::logFailure(response);
        unscheduleAllCallbacks();
        if (connectingLayer) connectingLayer->removeFromParent();
        // Later steps test this pointer before removing the layer, so it must not keep pointing at
        // a removed node.
        connectingLayer = nullptr;
        AlertIndex_MoreGame = 0;
        RingIndex = RingClosed;
        isWebPosterLoaded = 2;
        return;
    }
    engine::log("Http Test, dump data: ");
    engine::log("%s", "");
    writeFileFromRequest(response, kMoreGamesFile);
}

void RingAlert_MoreGame::writeFileFromRequest(engine::HttpResponse* response, std::string fileName) {
    jsonPath = WebFetch::saveDocument(fileName, *response->getResponseData());
    loadDataWithRapidJson(response);
}

// Ends the popup without animation when the document is unusable. It runs inside the request's
// handler, where WebFetch still holds the popup, so leaving the parent cannot destroy it in the
// middle of the call.
void RingAlert_MoreGame::endPopup() {
    AlertIndex_MoreGame = 0;
    RingIndex = RingClosed;
    Director::getInstance()->resume();
    removeFromParent();
}

// Turns the document into a hidden list and starts the icon chain. The order is fixed: the entry
// count decides how many slots buildList makes, and the names need those slots.
void RingAlert_MoreGame::loadDataWithRapidJson(engine::HttpResponse* response) {
    if (AlertIndex_MoreGame != MoreGamesActive) return;
    jsonPath = Director::getInstance()->getFileUtils()->getWritablePath() + kMoreGamesFile;
    const std::string text = WebFetch::documentText(response);
    if (text.size() < WebFetch::kMinDocumentBytes) {
        endPopup();
        return;
    }
    // The document comes from the web: one that is not a list of games ends the popup as a short one
    // does, and the list shows only the games it gives.
    const std::optional<int> entries = MoreGamesDocument::read(text);
    if (!entries) {
        endPopup();
        return;
    }
    entryCount = *entries;
    buildList(Build::Reader);
    addNameLabels();
    // Only the first icon is asked for here; onIconDecoded asks for each following one. With no
    // slots no request goes out, so the list stays hidden.
    if (slotCount() > 0) getProfilePictureFromServer(webStrIconURL[0].c_str());
}

void RingAlert_MoreGame::getProfilePictureFromServer(const char* url) {
    engine::log("%s", url);
    // An address that is not on the web ends the chain as a failed request does.
    if (!WebFetch::isWebAddress(url)) return;
    WebFetch::get(url, "", this, [this](engine::HttpResponse* r) { onIconResponse(r); });
}

// iconCount still names the slot being filled, because it advances only once the picture is
// decoded. One request at a time is what keeps answer and slot matched.
void RingAlert_MoreGame::onIconResponse(engine::HttpResponse* response) {
    if (!response->isSucceed()) return;
    if (!stillListing() || iconCount >= slotCount()) return;
    // The body is moved out, so the response holds no usable data after this call.
    WebFetch::decodePicture(iconKey(iconCount), std::move(*response->getResponseData()), WebFetch::kIconSide,
                            this, [this](engine::Texture* texture) { onIconDecoded(texture); });
}

// Whether the title still waits for the icons; one left meanwhile closes the popup where it is.
bool RingAlert_MoreGame::stillListing() {
    // Tested before the splash flag so that a popup already ended does not close or resume
    // anything a second time.
    if (AlertIndex_MoreGame != MoreGamesActive) return false;
    if (isSplash) return true;
    AlertIndex_MoreGame = 0;
    RingIndex = RingClosed;
    Director::getInstance()->resume();
    return false;
}

// Checks again because decoding ends in a later frame, in which the popup may have been closed or
// the title left.
void RingAlert_MoreGame::onIconDecoded(engine::Texture* texture) {
    if (!stillListing() || iconCount >= slotCount()) return;
    // Bytes that are no picture end the chain as a failed request does.
    if (!texture) return;
    iconSprites[iconCount]->setTexture(texture);
    // webTexture outlives the popup and so needs its own reference. Retaining before releasing the
    // old picture matters when both are the same texture, which could otherwise be destroyed in
    // between.
    texture->retain();
    if (webTexture[iconCount]) webTexture[iconCount]->release();
    webTexture[iconCount] = texture;
    ++iconCount;

    // True for the first icon only, since the panel is made visible just below. The listener and
    // the pop-in are therefore started once.
    if (!listBackground->isVisible()) {
        createTouchListener();
        startPopIn();
        if (connectingLayer) connectingLayer->removeFromParent();
        connectingLayer = nullptr;
    }
    dimSprite->setVisible(true);
    listBackground->setVisible(true);

    // With 3 slots, the second icon brings iconCount to 2 and slot 2 is fetched; the third brings
    // it to 3 and the chain stops.
    if (iconCount <= slotCount() - 1) getProfilePictureFromServer(webStrIconURL[iconCount].c_str());
    // Measured against CallCount, not slotCount: if CallCount is 6 and the document gave 4 games,
    // the count ends at 4 and the flag is not set here.
    if (iconCount >= CallCount) isLoadedAllImageFromServer = 1;
}

void RingAlert_MoreGame::onwebMoreApp(engine::Ref* sender) {
    playEffect("button.mp3");
    const int slot = static_cast<engine::Node*>(sender)->getTag();
    if (slot < 0 || slot >= kMaxSlots) return;
    const std::string& link = webStrMoregameURL[slot];
    // A link that does not pass the check is only logged.
    if (IsOpenableLink(link)) AdmobHelper::showMoreApps(link.c_str());
    engine::log("Request to: %s", link.c_str());
}

// Shrinks the panel first and leaves the real ending to onwebCloseDelay, called when the animation
// is over. For a panel already at rest the first 0.3 seconds are a short hold.
void RingAlert_MoreGame::onwebClose(engine::Ref*) {
    playEffect("button.mp3");
    TouchStatus(false);
    listBackground->runAction(Sequence::create(ScaleTo::create(0.3f, layoutMinScale),
                                               ScaleTo::create(0.3f, 0),
                                               CallFunc::create([this] { onwebCloseDelay(); }), nullptr));
}

void RingAlert_MoreGame::onwebCloseDelay() {
    RingIndex = RingClosed;
    // Reads the mode, so it has to stand before AlertIndex_MoreGame is cleared.
    if (AlertIndex_MoreGame != kQuietCloseMode) isWebPosterLoaded = 2;
    unscheduleAllCallbacks();
    AlertIndex_MoreGame = 0;
    Director::getInstance()->resume();
    // Comes last because leaving the parent may give up the last reference to the popup.
    removeFromParent();
}

void RingAlert_MoreGame::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}

void RingAlert_MoreGame::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // front() on an empty list would be undefined.
    if (touches.empty()) return;
    const Vec2 location = touches.front()->getLocation();
    engine::log("Move: X= %f  and  Y=%f", location.x, location.y);
}

void RingAlert_MoreGame::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
