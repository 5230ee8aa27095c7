#pragma once
// One web request of the game: its address, method, tag and the callback that receives the
// response in the frame loop. Made with new, handed to HttpClient::send, then released.

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    // An absolute http(s) address, or a path ("/webservice/...") on the client's web base.
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::string tag_;
    Callback callback_;
};

}  // namespace engine
