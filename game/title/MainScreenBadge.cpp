// The badge of the maker's promoted game on the title: the web service names the game, its icon is
// downloaded once per run, and a tap opens the game's store link through the host.

#include <string_view>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/SingleGameDocument.h"
#include "game/app/WebLink.h"
#include "game/title/MainScreen.h"

namespace {

constexpr const char* kListPath = "/webservice/api/singlegame/71";
constexpr const char* kListFile = "singlegame.json";
constexpr int FrameZ = 14;
constexpr int IconZ = -1;  // behind the frame picture
constexpr int RaysZ = -2;  // behind the icon
constexpr float kIconScale = 1.0784314f;
constexpr float kIconRaise = 13;
// Rejects an empty file and a bare "{}" or "[]", which are two characters long, before parsing.
constexpr size_t kShortestDocument = 3;
// The badge shows its icon at most 110 x 110 points; the web may send it as large as a poster.
constexpr long kLargestIconSide = 2048;

engine::Director* director() {
    return engine::Director::getInstance();
}

}  // namespace

// Builds the badge hidden, then either reuses the icon kept from an earlier title or starts the
// download chain: list, file, parse, icon, decode, applyNewGameIcon. Any failure on the way just
// leaves the badge hidden.
void MainScreen::requestNewGameIconWeb() {
    newGameFrame = engine::Sprite::create("web_New_Game_Frame.png");
    newGameFrame->setScale(S);
    addChild(newGameFrame, FrameZ);
    newGameFrame->setPosition(newGamePosition);
    // Pulses between S and 95 percent of it in half-second rounds; the icon and rays are children,
    // so they pulse along.
    newGameFrame->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.25f, S * 0.95f), engine::ScaleTo::create(0.25f, S), nullptr)));
    engine::Size frame = newGameFrame->getContentSize();
    newGameIcon = engine::Sprite::create("web_new_game_icon.png");
    // In the frame's own coordinates: a 120 x 150 frame would put the icon at (60, 88).
    newGameIcon->setPosition(engine::Vec2(frame.width / 2, frame.height / 2 + kIconRaise));
    newGameFrame->addChild(newGameIcon, IconZ);
    newGameIcon->setScale(kIconScale);
    engine::Sprite* rays = engine::Sprite::create("web_rays.png");
    newGameFrame->addChild(rays, RaysZ);
    rays->setPosition(engine::Vec2(frame.width / 2, frame.height / 2));
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360)));
    newGameFrame->setVisible(false);

    // The texture is held by a global, so it outlives the title that fetched it and a later title
    // shows it without any request.
    if (isNewGameTextureLoaded) {
        applyNewGameIcon(webNewGameTexture);
        return;
    }
    if (!AdmobHelper::isInternetConnected()) return;
    // A weak copy, so waiting callbacks do not prolong the token's life. They capture this instead
    // of the title's pointer, which could dangle by the time the web answers.
    Requester requester = aliveToken;
    webRequest->setUrl(kListPath);
    webRequest->setRequestType(engine::HttpRequest::Type::GET);
    webRequest->setResponseCallback([requester](engine::HttpClient* client, engine::HttpResponse* response) {
        onNewGameListCompleted(client, response, requester);
    });
    director()->getHttpClient()->send(webRequest.get());
    // Gives up the title's reference once the request is sent. webRequest is then empty, so this
    // path can run only once for each title object.
    webRequest = {};
}

void MainScreen::onNewGameListCompleted(engine::HttpClient*, engine::HttpResponse* response,
                                        const Requester& requester) {
    if (!response->isSucceed()) {
        engine::log("onHttpRequestCompleted - Response code: %lu",
                    static_cast<unsigned long>(response->getResponseCode()));
        engine::log("onHttpRequestCompleted - Response failed");
        engine::log("onHttpRequestCompleted - Error buffer: %s", response->getErrorBuffer());
        return;
    }
    engine::log("%s", "");
    writeFileFromRequest(response, kListFile, requester);
}

void MainScreen::writeFileFromRequest(engine::HttpResponse* response, const std::string& fileName,
                                      const Requester& requester) {
    // The body is raw bytes with no terminating zero, so its length has to travel with the
    // pointer.
    const std::vector<char>& body = *response->getResponseData();
    // a failed write must not leave us reading the document of an earlier run
    if (!director()->getFileUtils()->writeFileAtomically(fileName,
                                                         std::string_view(body.data(), body.size()))) {
        engine::log("singlegame: cannot write %s", fileName.c_str());
        return;
    }
    loadDataWithRapidJson(response, requester);
}

// Works from the saved file, not from the response, and always reads kListFile;
// writeFileFromRequest must therefore be given that same name.
void MainScreen::loadDataWithRapidJson(engine::HttpResponse*, const Requester& requester) {
    engine::FileUtils* files = director()->getFileUtils();
    std::string text = files->getStringFromFile(files->getWritablePath() + kListFile).value_or("");
    if (text.size() < kShortestDocument) {
        engine::log("singlegame: the document is too short");
        return;
    }
    std::optional<std::vector<PromotedGame>> games = ParseSingleGameDocument(text);
    if (!games) return;
    // Each pass overwrites the same two globals, so the last entry wins: of three games, the third
    // supplies both icon and link. An empty list leaves the earlier values in place.
    for (size_t i = 0; i < games->size(); ++i) {
        webStrIconURL1[1] = (*games)[i].icon;
        webIconLink_Stable = (*games)[i].ituneslink;
        engine::log("URL Value icon is%d: %s", static_cast<int>(i), webStrIconURL1[1].c_str());
    }
    if (webStrIconURL1[1].empty()) {
        engine::log("singlegame: no icon to fetch");
        return;
    }
    getProfilePictureFromServer(webStrIconURL1[1].c_str(), requester);
}

void MainScreen::getProfilePictureFromServer(const char* url, const Requester& requester) {
    engine::log("%s", url);
    auto* request = new engine::HttpRequest;
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setResponseCallback([requester](engine::HttpClient*, engine::HttpResponse* response) {
        onNewGameIconCompleted(response, requester);
    });
    director()->getHttpClient()->send(request);
    // Drops the reference that new gave us; after send the request must live on the client's own
    // reference.
    request->release();
}

void MainScreen::onNewGameIconCompleted(engine::HttpResponse* response, const Requester& requester) {
    if (!response->isSucceed()) return;
    // The address doubles as the cache key, so an icon already loaded from the same address is not
    // decoded again. A placeholder does not count as loaded.
    const std::string key = response->getHttpRequest()->getUrl();
    engine::Texture* cached = director()->getTextureCache()->getTextureForKey(key);
    if (cached && !cached->isPlaceholder()) {
        onNewGameIconDecoded(cached, key, requester);
        return;
    }
    // The bytes are moved out, so the response body must not be read after this. The callback
    // takes key by value because the local is gone when decoding finishes.
    director()->getPictureDecoder()->decode(key, std::move(*response->getResponseData()), kLargestIconSide,
                                            [key, requester](engine::Texture* texture, const std::string&) {
                                                onNewGameIconDecoded(texture, key, requester);
                                            });
}

void MainScreen::onNewGameIconDecoded(engine::Texture* texture, const std::string& key,
                                      const Requester& requester) {
    if (!texture) return;  // the cache has logged why
    // Locking succeeds only while the title exists, since it owns the one lasting token. It holds
    // the token, not the title itself.
    std::shared_ptr<MainScreen*> title = requester.lock();
    // Both tests are needed: after Play the title object still exists for a while, but isSplash is
    // already false.
    if (isSplash && title) {
        (*title)->applyNewGameIcon(texture);
        return;
    }
    // too late for its title: the next title asks again
    engine::log("singlegame: the icon came after its title");
    // Evicts the unused icon from the cache, except when it is the texture that webNewGameTexture
    // keeps for later titles.
    if (texture != webNewGameTexture) director()->getTextureCache()->removeTextureForKey(key);
}

void MainScreen::applyNewGameIcon(engine::Texture* texture) {
    newGameFrame->setVisible(true);
    // Saved and restored around setTexture so that the icon keeps the size of the built-in
    // picture, whatever size the download has.
    engine::Size size = newGameIcon->getContentSize();
    newGameIcon->setTexture(texture);
    newGameIcon->setContentSize(size);
    // The global owns exactly one reference. The new texture is retained before the old one is
    // released, and reapplying the same texture skips both, so the count does not grow with every
    // title.
    if (webNewGameTexture != texture) {
        texture->retain();
        if (webNewGameTexture) webNewGameTexture->release();
        webNewGameTexture = texture;
    }
    isNewGameTextureLoaded = true;
}

void MainScreen::tapNewGameBadge(const engine::Vec2& point) {
    // The loaded flag is shared across titles, while visibility belongs to this frame, so both are
    // checked. The box follows the pulse and shrinks a little with it.
    if (!isNewGameTextureLoaded || !newGameFrame->isVisible() ||
        !newGameFrame->getBoundingBox().containsPoint(point))
        return;
    if (auto* audio = director()->getAudio()) audio->playEffect("button.mp3", false, 1, 0, 1);
    // The link comes from the web document, so it must pass IsOpenableLink before it goes to the
    // host. A refused link still gives the click sound, then only a log line.
    if (!IsOpenableLink(webIconLink_Stable)) {
        engine::log("singlegame: not opening the link %s", webIconLink_Stable.c_str());
        return;
    }
    AdmobHelper::showMoreApps(webIconLink_Stable.c_str());
}
