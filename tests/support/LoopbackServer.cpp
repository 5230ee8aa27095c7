/*
 * Answers HTTP or HTTPS requests on the loopback interface from threads of the test's own process.
 * The constructor opens the listener and starts an accept thread, which gives each connection a
 * thread that reads one request header, looks its path up in the answer table, writes one answer
 * and closes. The table, the request log and the connection list are shared under one mutex, while
 * the stop flag is atomic so that the polling loops can read it without the lock. The destructor
 * sets that flag, wakes delayed answers and joins the threads before it closes the listener.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace testsupport {

namespace {

struct Reason {
    int status = 0;
    const char* text = "";
};

constexpr Reason kReasons[] = {
    {200, "OK"},
    {204, "No Content"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {404, "Not Found"},
    {500, "Internal Server Error"},
    {503, "Service Unavailable"},
};

const char* reasonFor(int status) {
    for (const Reason& r : kReasons)
        if (r.status == status) return r.text;
    // A status outside the table still needs some text to fill the status line.
    return "Status";
}

struct Extension {
    int nid = 0;
    const char* value = "";
};

// What a client checks in a server certificate that is its own trust anchor.
constexpr Extension kExtensions[] = {
    {NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,digitalSignature,keyCertSign"},
    {NID_ext_key_usage, "serverAuth"},           {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
    {NID_subject_key_identifier, "hash"},
};

// Waits until the socket can be read, in short slices so that a stopping server is noticed.
bool waitReadable(int socket, const std::atomic<bool>& stopping, int timeoutMs) {
    // A timeout of 200 ms makes ten polls of 20 ms, so a stop is seen within about one slice. A
    // poll error counts as not readable.
    for (int waited = 0; waited < timeoutMs && !stopping; waited += 20) {
        pollfd p{socket, POLLIN, 0};
        int ready = poll(&p, 1, 20);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

}  // namespace

LoopbackServer::LoopbackServer(Scheme scheme) : scheme_(scheme) {
    // A client that gives up mid-answer must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // The certificate comes before the thread starts, because the connection threads take a
    // non-null tls_ as the sign to speak TLS.
    if (scheme_ == Scheme::Https && !makeCertificate())
        throw std::runtime_error("cannot make a test certificate");

    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("cannot make a socket");
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses the listener and the TLS context at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // A delayed answer tests the flag under this mutex. Setting it without the lock could let
        // the notify fall between that test and the sleep, and the handler would sleep out its
        // whole delay.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor goes first: it alone adds to connections_, so after this join the vector can be
    // walked without the lock.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

bool LoopbackServer::makeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    bool ok = key && cert && context;
    if (ok) {
        // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::time(nullptr) ^ getpid()));
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the key signs its own certificate, so a client
        // can use the PEM file as its trust anchor.
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3{};
        X509V3_set_ctx_nodb(&v3);
        // The certificate stands as both issuer and subject here. The "hash" key identifier is
        // computed from its public key, which must therefore be set by now.
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        for (const Extension& e : kExtensions) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, e.nid, e.value);
            // X509_add_ext stores a copy, so the extension is freed here whether or not it was
            // added.
            ok = ok && extension && X509_add_ext(cert, extension, -1) == 1;
            X509_EXTENSION_free(extension);
        }
        // Signing comes after the last change, because the signature covers all the fields and
        // extensions above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        caFile_ = folder_.file("test-ca.pem");
        FILE* pem = std::fopen(caFile_.c_str(), "w");
        ok = pem && PEM_write_X509(pem, cert) == 1;
        if (pem) std::fclose(pem);
    }
    // The context takes its own references to the certificate and key, so both can be freed right
    // after.
    ok = ok && SSL_CTX_use_certificate(context, cert) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) {
        SSL_CTX_free(context);
        return false;
    }
    tls_ = context;
    return true;
}

void LoopbackServer::serve(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LoopbackServer::baseUrl() const {
    return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

int LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(paths_.size());
}

std::vector<std::string> LoopbackServer::requestedPaths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        if (!waitReadable(listener_, stopping_, 200)) continue;
        int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        // The lock covers the vector's growth. Finished threads stay in it until the destructor
        // joins them.
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, socket] { handle(socket); });
    }
}

void LoopbackServer::handle(int socket) {
    SSL* tls = nullptr;
    // Closes the connection on the paths after the handshake; with TLS it first tells the client
    // that the stream ends here.
    auto finish = [&] {
        if (tls) {
            SSL_shutdown(tls);
            SSL_free(tls);
        }
        ::close(socket);
    };
    // These limits bound the blocking calls, the TLS handshake among them, so a silent client
    // cannot hold up the destructor's join for ever.
    timeval timeout{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (tls_) {
        tls = SSL_new(static_cast<SSL_CTX*>(tls_));
        SSL_set_fd(tls, socket);
        // A client that does not trust the certificate gives up here.
        if (SSL_accept(tls) != 1) {
            ERR_clear_error();
            SSL_free(tls);
            tls = nullptr;
            ::close(socket);
            return;
        }
    }

    std::string request;
    // Reads up to the blank line that ends the header; a request body is not waited for. The size
    // is tested before each read, so the text can pass 65536 by part of one buffer.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        // Bytes OpenSSL has already decrypted no longer show on the socket, so polling for them
        // would wait in vain.
        if (!(tls && SSL_pending(tls) > 0) && !waitReadable(socket, stopping_, 5000)) break;
        char buffer[4096];
        int got = tls ? SSL_read(tls, buffer, sizeof buffer)
                      : static_cast<int>(recv(socket, buffer, sizeof buffer, 0));
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    size_t lineEnd = request.find("\r\n");
    size_t first = request.find(' ');
    size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, the target is "/a?b=1" and the path
    // "/a". Both spaces must lie in the first line, or the connection is closed unanswered.
    if (lineEnd == std::string::npos || second == std::string::npos || second > lineEnd) {
        finish();
        return;
    }
    std::string target = request.substr(first + 1, second - first - 1);
    std::string path = target.substr(0, target.find('?'));

    Answer answer;
    answer.status = 404;
    answer.body = "not found";
    answer.contentType = "text/plain";
    {
        std::unique_lock lock(mutex_);
        // Logged before any delay, so a test can see the request while its answer is still
        // pending.
        paths_.push_back(path);
        if (auto found = answers_.find(path); found != answers_.end()) answer = found->second;
        // The wait gives up the mutex, so other connections are answered meanwhile. The answer is
        // a copy, which a later serve() for the same path does not change.
        if (answer.delayMs > 0)
            stopped_.wait_for(lock, std::chrono::milliseconds(answer.delayMs),
                              [this] { return stopping_.load(); });
        if (stopping_) {
            lock.unlock();
            finish();
            return;
        }
    }
    if (answer.closeWithoutAnswer) {
        finish();
        return;
    }

    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonFor(answer.status) +
                       "\r\nContent-Type: " + answer.contentType +
                       "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                       "\r\nConnection: close\r\n";
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    std::string whole = head + "\r\n" + answer.body;
    size_t sent = 0;
    // A send may take less than offered, so the loop goes on from what was taken. 150000 bytes go
    // out as 65536, 65536 and 18928 if each chunk is taken whole.
    while (sent < whole.size()) {
        int chunk = static_cast<int>(std::min<size_t>(whole.size() - sent, 1 << 16));
        int put = tls ? SSL_write(tls, whole.data() + sent, chunk)
                      : static_cast<int>(::send(socket, whole.data() + sent, chunk, MSG_NOSIGNAL));
        if (put <= 0) break;
        sent += static_cast<size_t>(put);
    }
    finish();
}

}  // namespace testsupport
