#pragma once
// Opens links outside the game through the host: only http, https and market addresses are
// passed on; anything else is refused with a log line. Opened addresses are recorded.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    using Handler = std::function<void(const std::string&)>;

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // True when the address was passed to the host (or recorded, without a handler).
    bool openUrl(const std::string& url);
    const std::vector<std::string>& records() const { return opened_; }

private:
    Handler handler_;
    std::vector<std::string> opened_;
};

}  // namespace engine
