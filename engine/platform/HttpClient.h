#pragma once
// The game's web client: requests run at once on a worker thread through libcurl (TLS verified,
// timeouts, body cap, each its own), so a stalled one holds no other back; responses wait until the
// frame loop calls dispatchResponses().

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 8u << 20;
    static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kTotalTimeout{30'000};
    // How long the worker sleeps between looks at its transfers when nothing wakes it.
    static constexpr int kPollMs = 1000;

    // The web base starts as the environment's GAME_WEB_BASE (unset or empty: no web service).
    HttpClient();
    // Joins the worker; requests not yet delivered are dropped without their callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Frame thread only. Keeps a reference to the request until its response is delivered.
    void send(HttpRequest* request);
    // Frame thread: runs the callbacks of the responses that have arrived, in the order of their requests.
    void dispatchResponses();
    // Frame thread, before a frame: blocks (in real time) until every request sent so far has its
    // answer, and from then on dispatchResponses() delivers only the answers of requests sent before
    // the last such call. An answer so lands in the frame after its request however fast the machine
    // and the server are. Each transfer is bounded by the client's timeouts, so the wait is too.
    void waitForAnswers();

    // The address that relative URLs ("/webservice/...") are resolved against, e.g.
    // "https://127.0.0.1:8443". Empty: such requests fail with "no web service configured".
    void setWebBase(const std::string& url) { webBase_ = url; }
    const std::string& getWebBase() const { return webBase_; }
    // Trusts the certificates of a PEM file besides the system's (a test server's own CA).
    bool addTrustedCaFile(const std::string& pemFile);
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    struct Job {
        uint64_t id = 0;
        std::string url;
        std::chrono::milliseconds connectTimeout = kConnectTimeout;
        std::chrono::milliseconds totalTimeout = kTotalTimeout;
        std::shared_ptr<const std::string> caBundle;
    };
    struct Result {
        uint64_t id = 0;
        bool succeed = false;
        long code = 0;
        std::vector<char> body;
        std::string error;
    };

    struct Active;  // a transfer on the worker: its job, body and error text

    void run();
    void deliver(Result result);
    void wakeTransfers();
    static void configure(void* curl, Active& active);
    static Result outcome(void* curl, int curlCode, Active& active);
    std::string resolve(const std::string& url) const;

    std::string webBase_;
    std::chrono::milliseconds connectTimeout_ = kConnectTimeout;
    std::chrono::milliseconds totalTimeout_ = kTotalTimeout;
    std::shared_ptr<const std::string> caBundle_;

    // Frame thread only: the requests whose responses have not been delivered.
    std::map<uint64_t, RefPtr<HttpRequest>> inFlight_;
    uint64_t nextId_ = 1;
    uint64_t deliverBefore_ = 0;  // 0: deliver whatever has arrived

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    size_t unanswered_ = 0;  // jobs queued or on the worker
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    std::atomic<bool> stopping_{false};
    void* multi_ = nullptr;  // CURLM*, the worker's while it runs
    std::thread worker_;
};

}  // namespace engine
