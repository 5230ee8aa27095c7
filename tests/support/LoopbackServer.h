#pragma once
// A small HTTP/1.1 server on a free 127.0.0.1 port, run by a test in its own threads: fixture
// answers per path, slow answers, connections closed unanswered, and HTTPS with a test certificate.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace testsupport {

class LoopbackServer {
public:
    enum class Scheme { Http, Https };

    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // Extra header (e.g. a redirect's Location), sent only when not empty.
        std::string location;
        int delayMs = 0;
        // Reads the request and closes the connection without a byte of answer.
        bool closeWithoutAnswer = false;
    };

    // Https makes a self-signed certificate for 127.0.0.1 and localhost, written to caFile().
    explicit LoopbackServer(Scheme scheme = Scheme::Http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Paths without an answer get 404.
    void serve(const std::string& path, Answer answer);

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    std::string baseUrl() const;
    std::string url(const std::string& path) const { return baseUrl() + path; }
    // The PEM file of the test certificate (Https only).
    const std::string& caFile() const { return caFile_; }
    // Requests read so far, and their paths in order.
    int requestCount() const;
    std::vector<std::string> requestedPaths() const;

private:
    void acceptLoop();
    void handle(int socket);
    bool makeCertificate();

    Scheme scheme_ = Scheme::Http;
    TempDir folder_;
    std::string caFile_;
    int listener_ = -1;
    int port_ = 0;
    void* tls_ = nullptr;  // SSL_CTX*

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> paths_;
    std::vector<std::thread> connections_;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
};

}  // namespace testsupport
