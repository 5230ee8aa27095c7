#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

namespace {

constexpr const char* kNoService = "no web service configured";

struct Transfer {
    std::vector<char> body;
    bool overCap = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
        transfer->overCap = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: shutdown must not wait for a slow server.
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// "scheme://...": letters first, then letters, digits, '+', '-' or '.'.
bool hasScheme(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string systemCaBundle() {
    std::string path = "/etc/ssl/certs/ca-certificates.crt";
    if (CURL* curl = curl_easy_init()) {
        char* builtIn = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &builtIn) == CURLE_OK && builtIn) path = builtIn;
        curl_easy_cleanup(curl);
    }
    return readFile(path);
}

}  // namespace

HttpClient::HttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (const char* base = std::getenv("GAME_WEB_BASE")) webBase_ = base;
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        results_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    results_.clear();
    inFlight_.clear();
}

bool HttpClient::addTrustedCaFile(const std::string& pemFile) {
    std::string extra = readFile(pemFile);
    if (extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        log("HttpClient: no certificate in %s", pemFile.c_str());
        return false;
    }
    // A CA blob replaces the system bundle for curl, so the bundle goes in first.
    std::string bundle = caBundle_ ? *caBundle_ : systemCaBundle();
    bundle += "\n" + extra;
    caBundle_ = std::make_shared<const std::string>(std::move(bundle));
    return true;
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    connectTimeout_ = connect;
    totalTimeout_ = total;
}

std::string HttpClient::resolve(const std::string& url) const {
    if (hasScheme(url)) return url;
    if (webBase_.empty()) return {};
    std::string base = webBase_;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + (url.empty() || url.front() != '/' ? "/" : "") + url;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    uint64_t id = nextId_++;
    inFlight_.emplace(id, RefPtr<HttpRequest>(request));
    std::string url = resolve(request->getUrl());
    std::lock_guard lock(mutex_);
    if (url.empty()) {
        results_.push_back({id, false, 0, {}, kNoService});
        return;
    }
    jobs_.push_back({id, url, connectTimeout_, totalTimeout_, caBundle_});
    ++unanswered_;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void HttpClient::dispatchResponses() {
    std::deque<Result> ready;
    {
        std::lock_guard lock(mutex_);
        if (deliverBefore_ == 0) {
            ready.swap(results_);
        } else {
            // the answers of this frame's own requests wait for the next frame
            std::deque<Result> later;
            for (Result& result : results_)
                (result.id < deliverBefore_ ? ready : later).push_back(std::move(result));
            results_.swap(later);
        }
    }
    for (Result& result : ready) {
        auto found = inFlight_.find(result.id);
        if (found == inFlight_.end()) continue;
        RefPtr<HttpRequest> request = found->second;
        inFlight_.erase(found);
        RefPtr<HttpResponse> response(new HttpResponse(request.get()));
        response->release();  // the RefPtr holds the only reference
        response->setSucceed(result.succeed);
        response->setResponseCode(result.code);
        response->setResponseData(std::move(result.body));
        response->setErrorBuffer(result.error);
        if (const auto& callback = request->getCallback()) callback(this, response.get());
    }
}

void HttpClient::waitForAnswers() {
    deliverBefore_ = nextId_;
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [this] { return unanswered_ == 0 || stopping_; });
}

void HttpClient::run() {
    CURL* curl = curl_easy_init();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result = perform(curl, job);
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        results_.push_back(std::move(result));
        --unanswered_;
        answered_.notify_all();
    }
    curl_easy_cleanup(curl);
}

HttpClient::Result HttpClient::perform(void* handle, const Job& job) {
    Result result;
    result.id = job.id;
    auto* curl = static_cast<CURL*>(handle);
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    curl_easy_reset(curl);
    Transfer transfer;
    transfer.stopping = &stopping_;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool https = startsWithNoCase(job.url, "https://");

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects stay on the request's own scheme: never from https down to http.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (job.caBundle) {
        curl_blob blob{const_cast<char*>(job.caBundle->data()), job.caBundle->size(), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body over " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (result.code < 200 || result.code > 299) {
        result.error = "HTTP status " + std::to_string(result.code);
        result.body = std::move(transfer.body);
    } else {
        result.succeed = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace engine
