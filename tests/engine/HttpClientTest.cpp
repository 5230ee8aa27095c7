/*
 * Runs the HTTP client against a server on the loopback interface and checks what the game's
 * callbacks get to see. get() sends a request whose callback copies the response into an Outcome,
 * deliver() plays the frame loop by dispatching until that Outcome is there, and fetch() joins the
 * two for one URL. Transfers go on in the background, but callbacks run only inside
 * dispatchResponses(), so a test sees no result before it dispatches. The optional given to get()
 * is held by reference and has to live until its callback has run or the client has dropped the
 * request.
 */
#include "engine/platform/HttpClient.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/HttpResponse.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::LoopbackServer;
using namespace std::chrono_literals;

namespace {

// Copies taken inside the callback, so a test never touches the response after the callback has
// returned. `code` is 0 where no HTTP status arrived, and `thread` tells where the callback ran.
struct Outcome {
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

// Sends one GET the way the game does (new, send, release) and keeps what its callback saw.
void get(HttpClient& client, const std::string& url, std::optional<Outcome>& outcome,
         const std::string& tag = "") {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag(tag);
    request->setResponseCallback([&outcome](HttpClient*, HttpResponse* response) {
        Outcome o;
        o.succeed = response->isSucceed();
        o.code = response->getResponseCode();
        // Copied by its range and not as a C string, so zero bytes in the body survive.
        o.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        o.error = response->getErrorBuffer();
        o.tag = response->getHttpRequest()->getTag();
        o.thread = std::this_thread::get_id();
        outcome = o;
    });
    client.send(request);
    // Gives up the sender's reference while the transfer may still be under way. The callback
    // reads the tag through the response, so the client has to keep the request alive on its own
    // until then.
    request->release();
}

// The frame loop: dispatches until the outcome is in (or 20 s pass).
Outcome deliver(HttpClient& client, std::optional<Outcome>& outcome) {
    auto until = std::chrono::steady_clock::now() + 20s;
    // Each round delivers whatever is ready, so callbacks of other requests sent on the same
    // client may run here too.
    while (!outcome && std::chrono::steady_clock::now() < until) {
        client.dispatchResponses();
        std::this_thread::sleep_for(2ms);
    }
    // When time runs out the test is marked as failed but goes on with a default Outcome, so
    // callers need no check of their own before reading it.
    EXPECT_TRUE(outcome) << "no response delivered";
    return outcome.value_or(Outcome{});
}

Outcome fetch(HttpClient& client, const std::string& url) {
    std::optional<Outcome> outcome;
    get(client, url, outcome);
    return deliver(client, outcome);
}

int unusedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 here, so the kernel picks a free one and getsockname reads it back. The
    // socket never listens and is closed at once, so a connection to that port is refused.
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

LoopbackServer::Answer answer(int status, std::string body) {
    LoopbackServer::Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

bool curlLoaded() {
    // RTLD_NOLOAD only asks whether the library is already in the process. A handle that comes
    // back counts as one more reference, which dlclose gives up again.
    void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

}  // namespace

// libcurl and the libraries under it cost the launch nothing: an offline game never loads them.
TEST(HttpClient, LibcurlLoadsWithTheFirstTransferOnly) {
    // Once loaded, the library is there for the later tests of the process too, so this check can
    // only be made before any other transfer.
    if (curlLoaded()) GTEST_SKIP() << "an earlier test of this process loaded libcurl";
    {
        testsupport::TempDir dir;
        headless::Options options;
        options.dataDir = dir.path();
        options.online = false;
        headless::HeadlessGame game(options);
        game.launch();
        for (int frame = 0; frame < 10; ++frame)
            game.step();
        HttpClient client;
        client.setWebBase("");
        EXPECT_FALSE(fetch(client, "/webservice/api/singlegame/71").succeed);
    }
    EXPECT_FALSE(curlLoaded());

    // The other half of the proof: one real transfer makes curlLoaded() answer true, so its false
    // above was not just a wrong library name.
    LoopbackServer server;
    server.serve("/a", answer(200, "yes"));
    HttpClient client;
    EXPECT_TRUE(fetch(client, server.url("/a")).succeed);
    EXPECT_TRUE(curlLoaded());
}

TEST(HttpClient, ASuccessfulAnswerDeliversTheBodyExactly) {
    LoopbackServer server;
    // The body ends in the bytes 00, 01 and FF. The length 3 is passed because a string built from
    // the literal alone would stop at its leading zero byte.
    std::string body = std::string("{\"singlegame\":[{\"icon\":\"x\"}]}") + std::string("\0\x01\xff", 3);
    server.serve("/webservice/api/singlegame/71", answer(200, body));
    HttpClient client;
    std::optional<Outcome> outcome;
    get(client, server.url("/webservice/api/singlegame/71"), outcome, "list");
    Outcome o = deliver(client, outcome);
    EXPECT_TRUE(o.succeed);
    EXPECT_EQ(o.code, 200);
    EXPECT_EQ(o.body, body);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.tag, "list");
}

TEST(HttpClient, StatusesOutside2xxAreFailuresWithTheirCode) {
    struct Case {
        int status = 0;
        bool succeed = false;
    };
    LoopbackServer server;
    HttpClient client;
    // A 204 answer carries no body, so this one is served empty and must still count as a success.
    for (Case c : {Case{200, true}, Case{204, true}, Case{404, false}, Case{500, false}, Case{503, false}}) {
        std::string path = "/status/" + std::to_string(c.status);
        server.serve(path, answer(c.status, c.status == 204 ? "" : "body"));
        Outcome o = fetch(client, server.url(path));
        EXPECT_EQ(o.succeed, c.succeed) << c.status;
        EXPECT_EQ(o.code, c.status);
        // An HTTP failure keeps its status and gets a text made from it, 404 giving "HTTP status
        // 404". Transport failures, tested below, report code 0 instead.
        EXPECT_EQ(o.error, c.succeed ? "" : "HTTP status " + std::to_string(c.status));
    }
    // A path the server does not know: its 404.
    Outcome o = fetch(client, server.url("/nothing/here"));
    EXPECT_FALSE(o.succeed);
    EXPECT_EQ(o.code, 404);
}

TEST(HttpClient, ARefusedConnectionFails) {
    HttpClient client;
    Outcome o =
        fetch(client, "http://127.0.0.1:" + std::to_string(unusedPort()) + "/webservice/api/banner/71");
    EXPECT_FALSE(o.succeed);
    EXPECT_EQ(o.code, 0);
    // Only the presence of a text is checked, so its wording may change without breaking the test.
    EXPECT_NE(o.error, "");
}

TEST(HttpClient, AConnectionClosedWithoutAnswerFails) {
    LoopbackServer server;
    LoopbackServer::Answer hangUp;
    // Unlike the refused connection above, this one is accepted, and the failure comes only once
    // the request has been made.
    hangUp.closeWithoutAnswer = true;
    server.serve("/hang-up", hangUp);
    HttpClient client;
    Outcome o = fetch(client, server.url("/hang-up"));
    EXPECT_FALSE(o.succeed);
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.error, "");
}

TEST(HttpClient, ASlowServerTimesOut) {
    LoopbackServer server;
    LoopbackServer::Answer slow = answer(200, "late");
    // Ten times the shorter of the two limits set below, so the answer cannot arrive in time.
    slow.delayMs = 3000;
    server.serve("/slow", slow);
    HttpClient client;
    client.setTimeouts(1000ms, 300ms);
    auto start = std::chrono::steady_clock::now();
    Outcome o = fetch(client, server.url("/slow"));
    EXPECT_FALSE(o.succeed);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(o.error.find("imed out"), std::string::npos) << o.error;
    // 2500 ms is less than the server's delay of 3000 ms, so passing proves that the limit ended
    // the request and not the late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

// A server that accepts and then says nothing holds its own request for the whole total timeout; the
// documents asked for after it come meanwhile, whether they are sent before or after it has stalled.
TEST(HttpClient, ARequestTheServerLeavesHangingHoldsNoOtherBack) {
    LoopbackServer server;
    LoopbackServer::Answer hang = answer(200, "late");
    // Longer than two small transfers should take, yet shorter than the 20 s deliver() waits. A
    // client that handled one request at a time would still deliver the document, only later, so
    // the checks on `stalled` are the ones that would catch it.
    hang.delayMs = 8000;
    server.serve("/hang", hang);
    server.serve("/document", answer(200, "{}"));
    HttpClient client;  // the game's own timeouts: 10 s to connect, 30 s in all
    // Declared after the client and so destroyed before it. The hanging request is still pending
    // at the end, which works only because the client's destructor runs no callbacks.
    std::optional<Outcome> stalled, first, second;
    get(client, server.url("/hang"), stalled);
    get(client, server.url("/document"), first);
    Outcome o = deliver(client, first);
    EXPECT_TRUE(o.succeed) << o.error;
    EXPECT_FALSE(stalled) << "the document came only after the hanging answer";
    get(client, server.url("/document"), second);
    o = deliver(client, second);
    EXPECT_TRUE(o.succeed) << o.error;
    EXPECT_FALSE(stalled);
}

TEST(HttpClient, ABodyOverTheCapFails) {
    LoopbackServer server;
    // The limit is inclusive: a body of exactly kMaxBodyBytes passes and one byte more fails.
    server.serve("/at-cap", answer(200, std::string(HttpClient::kMaxBodyBytes, 'a')));
    server.serve("/over-cap", answer(200, std::string(HttpClient::kMaxBodyBytes + 1, 'b')));
    HttpClient client;
    Outcome atCap = fetch(client, server.url("/at-cap"));
    EXPECT_TRUE(atCap.succeed);
    EXPECT_EQ(atCap.body.size(), HttpClient::kMaxBodyBytes);
    Outcome over = fetch(client, server.url("/over-cap"));
    EXPECT_FALSE(over.succeed);
    // The part that did arrive is not handed over, so a callback cannot mistake a cut body for a
    // whole one.
    EXPECT_TRUE(over.body.empty());
    // 8388608 is 8 * 1024 * 1024, written out here, so a change of kMaxBodyBytes has to change
    // this text too.
    EXPECT_EQ(over.error, "response body over 8388608 bytes");
}

TEST(HttpClient, HttpsWithATrustedTestCertificateSucceeds) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.serve("/webservice/api/moregames/71", answer(200, "{\"moregames\":[]}"));
    HttpClient client;
    // The server's certificate is accepted only because its CA is added here; the next test leaves
    // this step out and expects a failure.
    ASSERT_TRUE(client.addTrustedCaFile(server.caFile()));
    Outcome o = fetch(client, server.url("/webservice/api/moregames/71"));
    EXPECT_TRUE(o.succeed) << o.error;
    EXPECT_EQ(o.body, "{\"moregames\":[]}");
    // localhost is in the certificate too.
    o = fetch(client, "https://localhost:" + std::to_string(server.port()) + "/webservice/api/moregames/71");
    EXPECT_TRUE(o.succeed) << o.error;
}

TEST(HttpClient, HttpsWithAnUntrustedCertificateIsRejected) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.serve("/webservice/api/banner/71", answer(200, "{}"));
    HttpClient client;
    Outcome o = fetch(client, server.url("/webservice/api/banner/71"));
    EXPECT_FALSE(o.succeed);
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.error, "");
    // The handshake failed: no request reached the server.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(HttpClient, RedirectsNeverLeaveTheRequestsScheme) {
    // Three redirects are set up: from https to http, from http to a file URL, and from http to a
    // path on the same server. Only the last keeps the scheme and may be followed.
    LoopbackServer plain;
    plain.serve("/target", answer(200, "plain target"));
    LoopbackServer secure(LoopbackServer::Scheme::Https);
    LoopbackServer::Answer down = answer(302, "");
    down.location = plain.url("/target");
    secure.serve("/moved", down);
    LoopbackServer::Answer toFile = answer(302, "");
    toFile.location = "file:///etc/passwd";
    plain.serve("/to-file", toFile);
    LoopbackServer::Answer same = answer(302, "");
    // A location without scheme or host is resolved against the URL that was asked for, so this
    // leads back to the plain server.
    same.location = "/target";
    plain.serve("/same", same);

    HttpClient client;
    client.addTrustedCaFile(secure.caFile());
    Outcome o = fetch(client, secure.url("/moved"));
    EXPECT_FALSE(o.succeed);
    // Has to be checked before the two fetches below, which use the same plain server and raise
    // its count.
    EXPECT_EQ(plain.requestCount(), 0);
    o = fetch(client, plain.url("/to-file"));
    EXPECT_FALSE(o.succeed);
    o = fetch(client, plain.url("/same"));
    EXPECT_TRUE(o.succeed);
    EXPECT_EQ(o.body, "plain target");
}

TEST(HttpClient, RelativeUrlsUseTheWebBase) {
    LoopbackServer server;
    server.serve("/webservice/api/singlegame/71", answer(200, "[1]"));
    HttpClient client;
    // The base ends in a slash and the path begins with one. getWebBase() gives the base back as
    // it was set, while the path the server sees below has a single slash.
    client.setWebBase(server.baseUrl() + "/");
    EXPECT_EQ(client.getWebBase(), server.baseUrl() + "/");
    Outcome o = fetch(client, "/webservice/api/singlegame/71");
    EXPECT_TRUE(o.succeed) << o.error;
    EXPECT_EQ(o.body, "[1]");
    EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{"/webservice/api/singlegame/71"});
}

TEST(HttpClient, WithoutAWebBaseARelativeRequestFailsAtTheNextDispatch) {
    // A client takes its base from this variable when it is built, as the next test shows, so a
    // value in the caller's environment would spoil this one.
    unsetenv("GAME_WEB_BASE");
    HttpClient client;
    EXPECT_EQ(client.getWebBase(), "");
    std::optional<Outcome> outcome;
    get(client, "/webservice/api/singlegame/71", outcome);
    // The request cannot succeed and needs no network, yet its callback still waits for the
    // dispatch, so send() never calls back into its caller.
    EXPECT_FALSE(outcome);
    client.dispatchResponses();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->code, 0);
    EXPECT_EQ(outcome->error, "no web service configured");
}

TEST(HttpClient, TheWebBaseDefaultsToTheEnvironment) {
    setenv("GAME_WEB_BASE", "https://127.0.0.1:8443", 1);
    HttpClient client;
    // Removed before the base is read, which shows that the client took the value when it was
    // built and does not look it up later.
    unsetenv("GAME_WEB_BASE");
    EXPECT_EQ(client.getWebBase(), "https://127.0.0.1:8443");
}

TEST(HttpClient, CallbacksRunOnlyInsideDispatchOnTheCallingThread) {
    LoopbackServer server;
    server.serve("/a", answer(200, "a"));
    server.serve("/b", answer(200, "b"));
    HttpClient client;
    std::optional<Outcome> first, second;
    get(client, server.url("/a"), first);
    get(client, server.url("/b"), second);
    // Both answers have been sent and read by now; nothing is delivered until the frame asks.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (server.requestCount() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(2ms);
    // The count only tells that the server has seen both requests; this pause gives the client
    // time to read the answers as well.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // Only the second outcome is waited for. The first must have been delivered before it or in
    // the same dispatch, or the next check fails.
    deliver(client, second);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, "a");
    EXPECT_EQ(second->body, "b");
    EXPECT_EQ(first->thread, std::this_thread::get_id());
    EXPECT_EQ(second->thread, std::this_thread::get_id());
}

TEST(HttpClient, ACallbackMaySendTheNextRequest) {
    LoopbackServer server;
    server.serve("/list", answer(200, "/icon"));
    server.serve("/icon", answer(200, "PNG"));
    HttpClient client;
    std::optional<Outcome> icon;
    auto* request = new HttpRequest();
    request->setUrl(server.url("/list"));
    // Runs inside dispatchResponses() and sends from there, so the client must accept a new
    // request while it is delivering. The body of the first answer, "/icon", is the path of the
    // second request.
    request->setResponseCallback([&](HttpClient* sender, HttpResponse* response) {
        std::string next(response->getResponseData()->begin(), response->getResponseData()->end());
        get(*sender, server.url(next), icon);
    });
    client.send(request);
    request->release();
    EXPECT_EQ(deliver(client, icon).body, "PNG");
}

TEST(HttpClient, ShutdownDropsPendingRequestsWithoutCallbacks) {
    LoopbackServer server;
    LoopbackServer::Answer slow = answer(200, "late");
    slow.delayMs = 5000;
    server.serve("/slow", slow);
    // These live outside the block, so they can still be examined once the client has been
    // destroyed.
    std::optional<Outcome> inFlight, queued;
    auto start = std::chrono::steady_clock::now();
    {
        HttpClient client;
        get(client, server.url("/slow"), inFlight);
        get(client, server.url("/slow"), queued);
        auto until = std::chrono::steady_clock::now() + 10s;
        // Waits until the server has seen a request, so that the client is destroyed with a
        // transfer under way and not merely with requests waiting.
        while (server.requestCount() < 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(2ms);
    }
    // The server holds its answer for 5 s, so finishing within 3 s means the destructor broke the
    // transfer off instead of waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(inFlight);
    EXPECT_FALSE(queued);
}
