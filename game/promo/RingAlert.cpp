/*
 * Shows one web poster, either fetched through the banner document or reloaded from the slot
 * closed last, as AlertIndex says when init runs. A fetch goes from document to link comparison,
 * then to the kept picture or a download, and ends in the drop-in; a downloaded poster is also
 * saved. Replies arrive in later frames, so AlertIndex is checked again before a poster is shown
 * from them. An ending zeroes AlertIndex, sets RingIndex to RingClosed for the opener's poll and
 * resumes the director. posterSlot holds the slot for the whole visit, because closing moves the
 * saved turn on.
 */
#include "game/promo/RingAlert.h"

#include <algorithm>
#include <cmath>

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
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Button.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/WebLink.h"
#include "game/promo/PosterCache.h"
#include "game/promo/WebFetch.h"

using engine::CallFunc;
using engine::Director;
using engine::MoveTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kBannerPath = "/webservice/api/banner/71";
constexpr const char* kDocumentTag = "GET test1";
constexpr const char* kBannerFile = "bannerFile.json";
constexpr const char* kDownloadKey = "webPosterDownload";
// An AlertIndex of this value leaves the shade out although it is below NoOverlayModes.
constexpr int kNoDimMode = 10;

// Where the poster comes from, rests and bounces, in design points; the drop-in rises past the rest
// height, dips below it and settles. Other orientations mirror the landscape one about the diagonal.
struct PosterLayout {
    const char* placeholder;
    float x;
    float overlayY;
    float restY;
    float riseY;
    float dipY;
    float startY;
    Vec2 close;  // in the poster's own units
};

// orientation: landscape, other
constexpr PosterLayout kLayouts[] = {
    {"web_poster1.png", 512, 384, 384, 414, 354, -1500, {885, 655}},
    {"web_posterPortrait.png", 384, 512, 512, 542, 482, -1500, {655, 885}},
};

// Orientation 1 takes the landscape row, and any other value takes the second.
const PosterLayout& layout() {
    return kLayouts[deviceOrientation == 1 ? 0 : 1];
}

void playEffect(const char* file) {
    Director::getInstance()->getAudio()->playEffect(file);
}

}  // namespace

RingAlert* RingAlert::create() {
    return engine::createAutoreleased<RingAlert>();
}

engine::Scene* RingAlert::createscene() {
    return SceneWithScreen<RingAlert>();
}

// Turns design points into screen points, with each axis scaled on its own.
Vec2 RingAlert::designPoint(float x, float y) const {
    return Vec2(x * layoutScaleX, y * layoutScaleY);
}

bool RingAlert::init() {
    if (!Layer::init()) return false;
    initLayout();
    Director::getInstance()->getTextureCache()->removeUnusedTextures();

    // The two poster modes are above NoOverlayModes and get no shade here; showPoster fades one in
    // once there is a picture.
    if (AlertIndex < NoOverlayModes && AlertIndex != kNoDimMode) {
        addDim(Vec2(layout().x, layout().overlayY));
    }

    if (AlertIndex == PosterFetch) {
        if (AdmobHelper::isInternetConnected()) {
            buildPoster();
            sendDocumentRequest();
        }
    } else if (AlertIndex == PosterFromCache) {
        // The result is -1 when the slot closed last has no usable picture, and the popup then
        // ends without building a poster.
        const int slot = PosterCache::lastClosedSlot();
        if (slot < 1) {
            RingIndex = RingClosed;
            unscheduleAllCallbacks();
            AlertIndex = 0;
            Director::getInstance()->resume();
            removeFromParent();
        } else {
            buildPoster();
            posterSlot = slot;
            // The picture comes in a later frame, so the layer must still be running by then. The
            // false keeps a picture that came from the file from being saved again.
            PosterCache::loadPicture(slot, savedPosterSide(), this, [this](engine::Texture* texture) {
                if (texture && isRunning()) showPoster(texture, false);
            });
        }
    }

    addMenuItem();
    return true;
}

// Prepares a hidden poster below the screen. The placeholder is never seen with its own picture,
// but its size becomes the size of the real poster.
void RingAlert::buildPoster() {
    posterSprite = Sprite::create(layout().placeholder);
    posterSprite->setPosition(designPoint(layout().x, layout().startY));
    posterSprite->setScale(layoutMinScale);
    addChild(posterSprite);
    posterSprite->setVisible(false);

    closeButton = engine::Button::create("web_close.png");
    closeButton->setPressedActionEnabled(true);
    closeButton->setZoomScale(0.01f);
    closeButton->addClickEventListener([this](engine::Ref* sender) { onwebClose(sender); });
    // As a child of the poster, the button hides, moves and shrinks with it.
    posterSprite->addChild(closeButton);
    closeButton->setPosition(layout().close);

    createTouchListener();
}

void RingAlert::endPopup() {
    // Zero also makes replies still under way fail their PosterFetch check.
    AlertIndex = 0;
    RingIndex = RingClosed;
    Director::getInstance()->resume();
    removeFromParent();
}

void RingAlert::sendDocumentRequest() {
    WebFetch::get(kBannerPath, kDocumentTag, this,
                  [this](engine::HttpResponse* r) { onDocumentResponse(r); });
}

void RingAlert::onDocumentResponse(engine::HttpResponse* response) {
    // The popup may have ended while the request was out; a late reply must not write the file or
    // end it again.
    if (AlertIndex != PosterFetch) return;
    if (!response->isSucceed()) {
        WebFetch::logFailure(response);
        endPopup();
        return;
    }
    engine::log("%s", "");
    writeFileFromRequest(response, kBannerFile);
}

void RingAlert::writeFileFromRequest(engine::HttpResponse* response, std::string fileName) {
    // The document is saved to a file, but the step after this one takes its text from the
    // response.
    jsonPath = WebFetch::saveDocument(fileName, *response->getResponseData());
    loadDataWithRapidJson(response);
}

void RingAlert::loadDataWithRapidJson(engine::HttpResponse* response) {
    if (AlertIndex != PosterFetch) return;
    jsonPath = Director::getInstance()->getFileUtils()->getWritablePath() + kBannerFile;
    const std::string text = WebFetch::documentText(response);
    // A reply too short to be a banner document ends the popup before any parsing.
    if (text.size() < WebFetch::kMinDocumentBytes) {
        endPopup();
        return;
    }
    // The document comes from the web: anything but a usable poster for this slot ends the popup as a
    // failed request would, before a saved setting is touched.
    const int slot = PosterCache::currentSlot();
    // Orientation 1 selects the landscape banner, matching the layout row that will show it.
    const std::optional<PosterCache::Entry> poster =
        PosterCache::readBanner(text, slot, deviceOrientation == 1);
    if (!poster) {
        endPopup();
        return;
    }
    webPosterURL = poster->pictureUrl;
    webPosterGameLink = poster->storeLink;
    posterSlot = slot;

    // The old link has to be read before the new one is saved under the same key; the other way
    // round, the comparison below would succeed every time.
    const std::string oldLink = PosterCache::savedLink(slot);
    PosterCache::saveLink(slot, webPosterGameLink);
    // The store link stands for the poster's identity: the same link with a kept picture skips the
    // download, while a new link or a cleared flag fetches it.
    if (oldLink == webPosterGameLink && PosterCache::isCached(slot)) {
        showCachedPoster(slot);
    } else {
        getProfilePictureFromServer(webPosterURL.c_str());
    }
}

void RingAlert::getProfilePictureFromServer(const char* url) {
    engine::log("%s", url);
    // The address comes from the document, so anything that is not a web address ends the popup
    // instead of being requested.
    if (!WebFetch::isWebAddress(url)) {
        engine::log("call here5");
        endPopup();
        return;
    }
    WebFetch::get(url, "", this, [this](engine::HttpResponse* r) { onPictureResponse(r); });
}

void RingAlert::onPictureResponse(engine::HttpResponse* response) {
    if (!response->isSucceed()) {
        engine::log("call here5");
        endPopup();
        return;
    }
    if (!stillFetching()) return;
    // The body is moved out to avoid a copy, so the response's data must not be used after this.
    WebFetch::decodePicture(kDownloadKey, std::move(*response->getResponseData()), WebFetch::kPosterSide,
                            this, [this](engine::Texture* texture) { onPosterDecoded(texture); });
}

void RingAlert::onPosterDecoded(engine::Texture* texture) {
    if (!stillFetching()) return;
    // Bytes that are no picture are a failed download: there is no poster to show.
    if (!texture) {
        engine::log("call here5");
        endPopup();
        return;
    }
    isWebPosterLoaded = 1;
    showPoster(texture, true);
}

// Whether the title still waits for the poster; one left meanwhile closes the popup where it is.
bool RingAlert::stillFetching() {
    // This check has effects: when the title has gone, it clears the state and resumes the
    // director itself, so callers just return. Unlike endPopup, it leaves the layer in place.
    if (AlertIndex != PosterFetch) return false;
    if (isSplash) return true;
    AlertIndex = 0;
    RingIndex = RingClosed;
    Director::getInstance()->resume();
    return false;
}

void RingAlert::showCachedPoster(int slot) {
    isWebPosterLoaded = 1;
    PosterCache::loadPicture(slot, savedPosterSide(), this,
                             [this](engine::Texture* texture) { onCachedPosterLoaded(texture); });
}

void RingAlert::onCachedPosterLoaded(engine::Texture* texture) {
    if (!stillFetching()) return;
    if (texture) {
        showPoster(texture, false);
        return;
    }
    // The flag promised a picture that would not load, so all flags are dropped and the next fetch
    // downloads. The saved link stays, while the copy held by the popup is emptied.
    PosterCache::forgetAll();
    webPosterGameLink.clear();
    AlertIndex = 0;
    RingIndex = RingClosed;
    Director::getInstance()->resume();
}

void RingAlert::showPoster(engine::Texture* texture, bool downloaded) {
    // Every poster shows at the placeholder's size, whatever size the picture has.
    const engine::Size shownSize = posterSprite->getContentSize();
    posterSprite->setTexture(texture);
    posterSprite->setContentSize(shownSize);
    posterSprite->setVisible(true);

    const PosterLayout& l = layout();
    Sprite* overlay = Sprite::create("black_screen.png");
    overlay->setScale(layoutScaleX, layoutScaleY);
    // Order -1 places the shade behind the poster, which was added earlier at the default order.
    addChild(overlay, -1);
    overlay->setPosition(designPoint(l.x, l.overlayY));
    // Starts clear and darkens over one second, slightly longer than the 0.8 seconds of the
    // drop-in.
    overlay->setOpacity(0);
    overlay->runAction(engine::FadeTo::create(1.0f, kDimOpacity));

    posterSprite->setPosition(designPoint(l.x, l.startY));
    // In landscape at a vertical scale of 1 the poster goes from -1500 up to 414, down to 354 and
    // back to 384.
    std::vector<engine::FiniteTimeAction*> steps = {
        MoveTo::create(0.4f, designPoint(l.x, l.riseY)),
        MoveTo::create(0.2f, designPoint(l.x, l.dipY)),
        MoveTo::create(0.2f, designPoint(l.x, l.restY)),
    };
    // Saving waits until the poster has settled, and a picture read from the cache skips it.
    if (downloaded) steps.push_back(CallFunc::create([this] { generatePosterImage(); }));
    posterSprite->runAction(Sequence::createWithVector(steps));
}

// The saved picture is the poster as shown, at the screen's scale.
long RingAlert::savedPosterSide() const {
    // The limit grows with the screen but never shrinks: a scale of 2 doubles kPosterSide, while
    // 0.8 leaves it as it is. Without this, a picture saved enlarged could be refused when loaded
    // again.
    return std::lround(static_cast<float>(WebFetch::kPosterSide) * std::max(1.0f, layoutMinScale));
}

void RingAlert::generatePosterImage() {
    engine::Texture* texture = posterSprite->getTexture();
    if (!texture) return;
    const float w = texture->getContentSize().width;
    const float h = texture->getContentSize().height;
    const float m = layoutMinScale;
    Sprite* copy = Sprite::createWithTexture(texture);
    // Centres the scaled copy so that it fills the image from its lower left corner. An 800 by 600
    // texture at scale 1.5 gives a 1200 by 900 image with its centre at 600, 450.
    copy->setPosition(Vec2(w * m / 2, h * m / 2));
    copy->setScale(m);
    addChild(copy);

    // The slot the picture was fetched for, not the turn now: a close during the drop-in has already
    // moved the turn on. Drawn, encoded and written by a worker from the decoded pixels the poster
    // shows, so this frame copies none of them; a visit that reads the slot meanwhile finds the old
    // file or none, never part of one, and takes a missing one as it takes a bad one.
    engine::RenderTexture::saveSpriteOffFrame(copy, static_cast<int>(w * m), static_cast<int>(h * m),
                                              PosterCache::pictureFile(posterSlot),
                                              engine::RenderTexture::Format::PNG);
    // The copy exists for the saved image and must not appear on the screen.
    copy->setVisible(false);
}

// Goes through the picture files of all slots and removes writes that were cut short, leaving the
// flags alone.
void RingAlert::removeUnfinishedSaves() {
    engine::FileUtils* files = Director::getInstance()->getFileUtils();
    if (!files) return;
    for (int slot = 1; slot <= PosterCache::kSlots; ++slot)
        files->removeUnfinishedWrite(PosterCache::pictureFile(slot));
}

void RingAlert::onwebClose(engine::Ref*) {
    playEffect("button.mp3");
    // Touches stop first, so a tap on the departing poster cannot open the store.
    TouchStatus(false);
    if (AlertIndex == PosterFetch) {
        // Disabled before the turn advances, so a second click during the exit cannot skip a slot.
        closeButton->setEnabled(false);
        PosterCache::advanceTurn();
        const PosterLayout& l = layout();
        // Leaves by the way it came, past the rise and dip heights and below the screen, in one
        // second. AlertIndex keeps its value until the last step.
        posterSprite->runAction(Sequence::create(MoveTo::create(0.3f, designPoint(l.x, l.riseY)),
                                                 MoveTo::create(0.3f, designPoint(l.x, l.dipY)),
                                                 MoveTo::create(0.4f, designPoint(l.x, l.startY)),
                                                 CallFunc::create([this] { onwebCloseDelay(); }), nullptr));
    } else {
        // The poster already has this scale, so the first step works as a pause of 0.3 seconds
        // before it shrinks away.
        posterSprite->runAction(Sequence::create(ScaleTo::create(0.3f, layoutMinScale),
                                                 ScaleTo::create(0.3f, 0),
                                                 CallFunc::create([this] { onwebCloseDelay(); }), nullptr));
    }
}

void RingAlert::onwebCloseDelay() {
    RingIndex = RingClosed;
    // Marks a fetched poster as closed; one shown from the cache leaves the value unchanged.
    if (AlertIndex != PosterFromCache) isWebPosterLoaded = 2;
    unscheduleAllCallbacks();
    AlertIndex = 0;
    Director::getInstance()->resume();
    removeFromParent();
}

void RingAlert::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // A poster opened in the cache mode does not react to taps, and neither does a popup that
    // built none.
    if (touches.empty() || AlertIndex != PosterFetch || !posterSprite) return;
    const Vec2 location = touches.front()->getLocation();
    // The bounding box is in the layer's coordinates, so the touch is converted to the layer and
    // not to the poster.
    if (!posterSprite->isVisible() ||
        !posterSprite->getBoundingBox().containsPoint(convertToNodeSpace(location)))
        return;
    playEffect("button.mp3");
    // Read again for the slot on display, which need not be the slot of the current turn.
    webPosterGameLink = PosterCache::savedLink(posterSlot);
    if (IsOpenableLink(webPosterGameLink)) AdmobHelper::showMoreApps(webPosterGameLink.c_str());
    engine::log("Request to: %s", webPosterGameLink.c_str());
}

void RingAlert::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    const Vec2 location = touches.front()->getLocation();
    engine::log("Move: X= %f  and  Y=%f", location.x, location.y);
}

// Empty, but required: the base class declares this handler pure virtual.
void RingAlert::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}

void RingAlert::onwebMoreApp(engine::Ref* sender) {
    playEffect("button.mp3");
    // Tags run three below the list index: tag -3 opens entry 0 and tag 96 entry 99. Anything
    // outside 0 to 99 is refused before the list is read.
    const int index = static_cast<engine::Node*>(sender)->getTag() + 3;
    if (index < 0 || index >= 100) return;
    const std::string& link = webStrMoregameURL[index];
    if (IsOpenableLink(link)) AdmobHelper::showMoreApps(link.c_str());
    engine::log("Request to: %s", link.c_str());
}
