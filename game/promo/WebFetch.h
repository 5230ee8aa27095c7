#pragma once
// The promotion popups' one way to the maker's web service: GET requests whose popup stays alive until
// the answer has been handled, the log lines of a failed answer, the documents kept in the writable
// folder, pictures decoded from a downloaded body, and which picture addresses from the web we fetch.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class HttpResponse;
class Ref;
class Texture;
}  // namespace engine

class WebFetch {
public:
    using Handler = std::function<void(engine::HttpResponse*)>;
    using PictureHandler = std::function<void(engine::Texture*)>;

    // A saved document shorter than this is no document at all.
    static constexpr size_t kMinDocumentBytes = 3;

    WebFetch() = delete;

    // Sends a GET of `url` (a "/webservice/..." path or an address); `owner` is held until `handler`
    // has run, so a popup that has left the scene can still take its answer.
    static void get(const std::string& url, const std::string& tag, engine::Ref* owner, Handler handler);
    // The three lines a failed document answer leaves in the log.
    static void logFailure(engine::HttpResponse* response);
    // Keeps the body as the writable folder's `fileName` and returns the file's full path.
    static std::string saveDocument(const std::string& fileName, const std::vector<char>& body);
    // The writable folder's `fileName`, whole; empty when it is missing.
    static std::string readDocument(const std::string& fileName);
    // The largest side a downloaded picture may have for its use: a poster shows at most 940 x 700
    // points, a more-games icon 110 x 110.
    static constexpr long kPosterSide = 2048;
    static constexpr long kIconSide = 512;

    // Decodes the picture in `bytes` off the frame thread; in a later frame it is cached under `key`
    // (replacing what the key held) and handed to `handler`, null when the bytes are no picture or
    // claim more than `maxSide` a side. `owner` is held until `handler` has run.
    static void decodePicture(const std::string& key, std::vector<char> bytes, long maxSide,
                              engine::Ref* owner, PictureHandler handler);
    // A picture address from the web is fetched only over http or https.
    static bool isWebAddress(const std::string& url);
};
