/*
 * Runs web requests on one worker thread and hands their responses back on the frame thread.
 * send() numbers a request, keeps a reference to it in inFlight_ and queues a Job that copies what
 * the worker needs; run() turns jobs into curl transfers, and outcome() and deliver() turn
 * finished ones into Results. dispatchResponses() matches a Result to its request by id and runs
 * the callback. The mutex guards the two queues, the count of unanswered jobs and the multi handle
 * pointer; the requests themselves stay with the frame thread, and the worker does not touch them.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/WorkerResults.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

constexpr const char* kNoService = "no web service configured";

// libcurl and the thirty-odd libraries under it (TLS, Kerberos, LDAP, SSH) load with the first
// transfer, on the worker thread: the launch does not wait for them and an offline run never
// loads them.
struct Curl {
    // Declared first because members are initialised in order and the pointers below are looked up
    // in it.
    SharedLibrary library{"libcurl.so.4"};
    decltype(curl_global_init)* globalInit = library.function<decltype(curl_global_init)>("curl_global_init");
    decltype(curl_easy_init)* init = library.function<decltype(curl_easy_init)>("curl_easy_init");
    decltype(curl_easy_setopt)* setopt = library.function<decltype(curl_easy_setopt)>("curl_easy_setopt");
    decltype(curl_easy_perform)* perform = library.function<decltype(curl_easy_perform)>("curl_easy_perform");
    decltype(curl_easy_getinfo)* getinfo = library.function<decltype(curl_easy_getinfo)>("curl_easy_getinfo");
    decltype(curl_easy_strerror)* errorText =
        library.function<decltype(curl_easy_strerror)>("curl_easy_strerror");
    decltype(curl_easy_cleanup)* cleanup = library.function<decltype(curl_easy_cleanup)>("curl_easy_cleanup");
    decltype(curl_multi_init)* multiInit = library.function<decltype(curl_multi_init)>("curl_multi_init");
    decltype(curl_multi_add_handle)* multiAdd =
        library.function<decltype(curl_multi_add_handle)>("curl_multi_add_handle");
    decltype(curl_multi_remove_handle)* multiRemove =
        library.function<decltype(curl_multi_remove_handle)>("curl_multi_remove_handle");
    decltype(curl_multi_perform)* multiPerform =
        library.function<decltype(curl_multi_perform)>("curl_multi_perform");
    decltype(curl_multi_poll)* multiPoll = library.function<decltype(curl_multi_poll)>("curl_multi_poll");
    decltype(curl_multi_wakeup)* multiWakeup =
        library.function<decltype(curl_multi_wakeup)>("curl_multi_wakeup");
    decltype(curl_multi_info_read)* infoRead =
        library.function<decltype(curl_multi_info_read)>("curl_multi_info_read");
    decltype(curl_multi_cleanup)* multiCleanup =
        library.function<decltype(curl_multi_cleanup)>("curl_multi_cleanup");
};

// The loaded library, initialised once; null (logged once) when it cannot be loaded.
const Curl* curl() {
    // The function-local static makes the load happen once even if two threads arrive together,
    // and a failed load is not tried again.
    static const Curl* const loaded = [] {
        static Curl library;
        if (!library.library.loaded()) {
            log("HttpClient: cannot load libcurl: %s", library.library.error().c_str());
            return static_cast<const Curl*>(nullptr);
        }
        library.globalInit(CURL_GLOBAL_DEFAULT);
        return static_cast<const Curl*>(&library);
    }();
    return loaded;
}

struct Transfer {
    std::vector<char> body;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // A body of exactly kMaxBodyBytes (8388608) is still taken; one byte more sets overCap, which
    // lets outcome() name the cap rather than curl's write error.
    if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
        transfer->overCap = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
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
    // This path stands when the library is absent or names no bundle of its own. If nothing has
    // loaded libcurl yet, curl() does so here, on the calling thread.
    std::string path = "/etc/ssl/certs/ca-certificates.crt";
    const Curl* lib = curl();
    if (CURL* handle = lib ? lib->init() : nullptr) {
        char* builtIn = nullptr;
        if (lib->getinfo(handle, CURLINFO_CAINFO, &builtIn) == CURLE_OK && builtIn) path = builtIn;
        lib->cleanup(handle);
    }
    return readFile(path);
}

}  // namespace

struct HttpClient::Active {
    Job job;
    Transfer transfer;
};

HttpClient::HttpClient() {
    if (const char* base = std::getenv("GAME_WEB_BASE")) webBase_ = base;
}

HttpClient::~HttpClient() {
    {
        // With the flag set under the mutex, the worker cannot test it, find it false and then
        // miss the wake-up. Both wake-ups are needed: wakeTransfers() ends a poll, notify_all()
        // ends an idle wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        results_.clear();
        wakeTransfers();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // With the worker joined no lock is needed; the requests are let go without their callbacks.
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
    // A second file is added to the bundle built for the first. A new string is made each time, so
    // queued jobs keep the bundle they were given.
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
    // A base ending in "//" and a url "a/b" are joined by a single slash, as are a base without
    // one and "/a/b".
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
        // Answered through the queue, so the callback runs in dispatchResponses() and not inside
        // send(). It is not counted in unanswered_, as the worker has nothing to deliver for it.
        results_.push_back({id, false, 0, {}, kNoService});
        return;
    }
    // The job takes the settings as they are now; a later setTimeouts() or addTrustedCaFile() does
    // not change it.
    jobs_.push_back({id, url, connectTimeout_, totalTimeout_, caBundle_});
    ++unanswered_;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
    wakeTransfers();
}

// Mutex held: a worker waiting on its transfers looks at the queue again.
void HttpClient::wakeTransfers() {
    // Null until the worker has made its handle and again once it stops; run() clears the pointer
    // under this mutex before freeing the handle.
    if (multi_) curl()->multiWakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::dispatchResponses() {
    std::unique_lock lock(mutex_);
    // most frames find nothing, and make nothing (a deque allocates even when empty)
    if (results_.empty()) return;
    std::deque<Result> ready = TakeFinished(results_, deliverBefore_);
    // Callbacks run unlocked, because one may call send(), which takes the same mutex.
    lock.unlock();
    for (Result& result : ready) {
        auto found = inFlight_.find(result.id);
        if (found == inFlight_.end()) continue;
        // Keeps the request alive through the callback, since the map's own reference goes next.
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
    // With requests 1 to 3 sent, nextId_ is 4, and that becomes the bound handed to
    // TakeFinished().
    deliverBefore_ = nextId_;
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [this] { return unanswered_ == 0 || stopping_; });
}

void HttpClient::run() {
    // One multi handle runs every transfer at once: a request the server leaves hanging holds no
    // other back, each still bounded by its own timeouts and body cap.
    const Curl* lib = curl();
    // Without libcurl multi stays null; each job then gets a failed answer below, so
    // waitForAnswers() is not left hanging.
    CURLM* multi = lib ? lib->multiInit() : nullptr;
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    std::map<CURL*, std::unique_ptr<Active>> active;
    for (;;) {
        std::deque<Job> started;
        {
            std::unique_lock lock(mutex_);
            // Sleeps here only with no transfer open; otherwise the poll at the end of the loop
            // does the waiting.
            if (active.empty()) wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            started.swap(jobs_);
        }
        for (Job& job : started) {
            CURL* easy = multi ? lib->init() : nullptr;
            if (!easy) {
                Result result;
                result.id = job.id;
                result.error = "cannot start a transfer";
                deliver(std::move(result));
                continue;
            }
            // On the heap because curl keeps pointers to its body and error buffer, which must not
            // move while the transfer runs.
            auto transfer = std::make_unique<Active>();
            transfer->job = std::move(job);
            configure(easy, *transfer);
            lib->multiAdd(multi, easy);
            active.emplace(easy, std::move(transfer));
        }
        if (active.empty()) continue;
        int running = 0;
        lib->multiPerform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = lib->infoRead(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message belongs to curl and goes stale when the handle is removed, so its fields
            // are copied out first.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto found = active.find(easy);
            if (found == active.end()) continue;
            // The result is read while the handle still exists; then the handle leaves the multi
            // before it is freed, and its buffers go last.
            Result result = outcome(easy, code, *found->second);
            lib->multiRemove(multi, easy);
            lib->cleanup(easy);
            active.erase(found);
            deliver(std::move(result));
        }
        // Returns early when a socket is ready or wakeTransfers() is called, so kPollMs does not
        // delay a new job.
        lib->multiPoll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Shutdown does not wait for a slow server: whatever runs is dropped.
    for (auto& [easy, transfer] : active) {
        lib->multiRemove(multi, easy);
        lib->cleanup(easy);
    }
    {
        std::lock_guard lock(mutex_);
        multi_ = nullptr;
    }
    if (multi) lib->multiCleanup(multi);
}

void HttpClient::deliver(Result result) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The result and the count change under one lock, so when waitForAnswers() sees zero the
    // results are already queued.
    results_.push_back(std::move(result));
    --unanswered_;
    answered_.notify_all();
}

void HttpClient::configure(void* handle, Active& active) {
    auto* easy = static_cast<CURL*>(handle);
    const Curl& lib = *curl();  // a handle means the library is loaded
    const Job& job = active.job;
    bool https = startsWithNoCase(job.url, "https://");

    lib.setopt(easy, CURLOPT_URL, job.url.c_str());
    lib.setopt(easy, CURLOPT_HTTPGET, 1L);
    lib.setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects stay on the request's own scheme: never from https down to http.
    lib.setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    lib.setopt(easy, CURLOPT_MAXREDIRS, 5L);
    lib.setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
    lib.setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (job.caBundle) {
        curl_blob blob{const_cast<char*>(job.caBundle->data()), job.caBundle->size(), CURL_BLOB_COPY};
        lib.setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    lib.setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
    lib.setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
    // Keeps curl's timeouts from using signals, which are process-wide and unfit for a worker
    // thread.
    lib.setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Refuses a body whose announced size is too big; collect() catches one that announces none.
    lib.setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    lib.setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    lib.setopt(easy, CURLOPT_WRITEDATA, &active.transfer);
    lib.setopt(easy, CURLOPT_ERRORBUFFER, active.transfer.errorBuffer);
}

HttpClient::Result HttpClient::outcome(void* handle, int curlCode, Active& active) {
    auto* easy = static_cast<CURL*>(handle);
    const Curl& lib = *curl();
    const auto code = static_cast<CURLcode>(curlCode);
    Transfer& transfer = active.transfer;
    Result result;
    result.id = active.job.id;
    lib.getinfo(easy, CURLINFO_RESPONSE_CODE, &result.code);
    // Tested first, because a transfer stopped by collect() also ends with an error code.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body over " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // The buffer holds curl's detailed text when there is one; it starts zeroed, so an
        // untouched one falls back to the general text.
        result.error = transfer.errorBuffer[0] ? transfer.errorBuffer : lib.errorText(code);
    } else if (result.code < 200 || result.code > 299) {
        // A 404 is a complete transfer: it fails with "HTTP status 404" but keeps its body for the
        // callback.
        result.error = "HTTP status " + std::to_string(result.code);
        result.body = std::move(transfer.body);
    } else {
        result.succeed = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace engine
