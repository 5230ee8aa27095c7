#pragma once
// The outcome of one HttpRequest as its callback sees it: succeeded only for a completed
// transfer with a 2xx status; otherwise the error buffer says why (curl's text or "HTTP status N").

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    // The last HTTP status received; 0 when no answer came.
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    const char* getErrorBuffer() const { return errorBuffer_.c_str(); }

    // Filled by HttpClient before the callback runs.
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { errorBuffer_ = error; }

private:
    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string errorBuffer_;
};

}  // namespace engine
