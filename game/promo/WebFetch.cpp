/*
 * Sends the popups' GET requests, stores documents and hands picture bytes to the decoder. Both
 * requests and decoding finish later through a callback that carries a counted reference to the
 * owner, so handlers may use their popup freely. Documents go to and come from the writable folder
 * under a bare file name.
 */
#include "game/promo/WebFetch.h"

#include <cctype>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"

namespace {

bool hasScheme(const std::string& url, std::string_view scheme) {
    if (url.size() <= scheme.size() + 3) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return url.compare(scheme.size(), 3, "://") == 0;
}

}  // namespace

void WebFetch::get(const std::string& url, const std::string& tag, engine::Ref* owner, Handler handler) {
    auto* request = new engine::HttpRequest;
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(tag);
    request->setResponseCallback(
        [keep = engine::RefPtr<engine::Ref>(owner), handler = std::move(handler)](
            engine::HttpClient*, engine::HttpResponse* response) { handler(response); });
    engine::Director::getInstance()->getHttpClient()->send(request);
    // Gives up the reference from new; from here on the client alone keeps the request.
    request->release();
}

void WebFetch::logFailure(engine::HttpResponse* response) {
    engine::log("onHttpRequestCompleted - Response code: %lu",
                static_cast<unsigned long>(response->getResponseCode()));
    engine::log("onHttpRequestCompleted - Response failed");
    engine::log("onHttpRequestCompleted - Error buffer: %s", response->getErrorBuffer());
}

// The write takes the bare name while the returned path is the full one.
std::string WebFetch::saveDocument(const std::string& fileName, const std::vector<char>& body) {
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    std::string path = files->getWritablePath() + fileName;
    engine::log("Path= %s", path.c_str());
    // A failed write leaves the older document or none; the reading back decides.
    files->writeFileAtomically(fileName, std::string_view(body.data(), body.size()));
    return path;
}

std::string WebFetch::readDocument(const std::string& fileName) {
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    // A missing file and an empty one look the same to the caller.
    return files->getStringFromFile(files->getWritablePath() + fileName).value_or(std::string());
}

void WebFetch::decodePicture(const std::string& key, std::vector<char> bytes, long maxSide,
                             engine::Ref* owner, PictureHandler handler) {
    engine::Director* director = engine::Director::getInstance();
    // Drops the older picture first, so the key cannot go on naming it while the new bytes are
    // being decoded or if they fail.
    director->getTextureCache()->removeTextureForKey(key);
    director->getPictureDecoder()->decode(
        key, std::move(bytes), maxSide,
        [keep = engine::RefPtr<engine::Ref>(owner), handler = std::move(handler)](
            engine::Texture* texture, const std::string&) { handler(texture); });
}

bool WebFetch::isWebAddress(const std::string& url) {
    return hasScheme(url, "http") || hasScheme(url, "https");
}
