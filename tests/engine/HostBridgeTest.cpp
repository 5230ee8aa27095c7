/*
 * Checks the bridge through which the game calls host methods by class path, name and signature,
 * with C++ lambdas registered as the host's side. A test registers a handler, looks the method up,
 * calls it with string arguments, then compares what the handler received with what the bridge
 * recorded. The handlers and the record are static state shared by the whole process, so the
 * fixture empties both around each test. Where GAME_HAVE_JNI is defined, a table also checks the
 * bytes of strings on their way to the VM.
 */
#include "engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#ifdef GAME_HAVE_JNI
#include "engine/platform/JniBridge.h"
#endif

#include <string>
#include <thread>
#include <vector>

using engine::HostBridge;
using Args = std::vector<std::string>;

namespace {

constexpr const char* kHost = "org/stagekit/cpp/AppActivity";
// JNI method descriptors: parameter types stand inside the parentheses and the return type after
// them, so V is void here and the "()Z" used further down returns a boolean.
constexpr const char* kVoid = "()V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
// Adjacent literals join into one string; the break falls inside the last type name, so no space
// or comma may slip in there.
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;)V";

class HostBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        HostBridge::clearNatives();
        HostBridge::clearCalls();
    }
    void TearDown() override {
        // Handlers made by record() hold a pointer to this fixture, which gtest destroys after
        // TearDown. The bridge outlives it, so a handler left registered would point at a dead
        // object.
        HostBridge::clearNatives();
        HostBridge::clearCalls();
    }

    // Registers a handler that keeps what it is given and answers `answer`.
    void record(const char* name, const char* signature, bool answer = true) {
        // `answer` is captured by value because the handler runs after record() has returned.
        HostBridge::registerNative(kHost, name, signature, [this, answer](const Args& args) {
            received.push_back(args);
            return answer;
        });
    }

    // One entry per call that reached a handler made by record(), in call order. Handlers that a
    // test registers directly do not add to it.
    std::vector<Args> received;
};

TEST_F(HostBridgeTest, RegisteredHandlerGetsTheArgumentsInOrder) {
    struct Case {
        const char* name;
        const char* signature;
        Args args;
    };
    // No, one and six arguments. The row of six ends in two empty strings, which must arrive as
    // arguments of their own, and the URL holds a character outside ASCII.
    const Case cases[] = {
        {"hideAd", kVoid, {}},
        {"showMoreApps", kOneString, {"https://example.org/app?id=7&x=ü"}},
        {"loadApp", kSixStrings, {"app~1", "unit/1", "unit/2", "unit/3", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole loop, so without this the size check below would also count
        // the earlier cases.
        received.clear();
        record(c.name, c.signature);
        auto method = HostBridge::findStaticMethod(kHost, c.name, c.signature);
        ASSERT_TRUE(method);
        method->callVoid(c.args);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], c.args);
    }
}

TEST_F(HostBridgeTest, BoolCallReturnsTheHandlersAnswer) {
    // The second round registers the same method again, so it passes only if the new handler
    // replaces the one that answered true.
    for (bool answer : {true, false}) {
        record("isConnected", "()Z", answer);
        auto method = HostBridge::findStaticMethod(kHost, "isConnected", "()Z");
        ASSERT_TRUE(method);
        EXPECT_EQ(method->callBool({}), answer);
    }
    // A void method has no answer to give, whatever its handler returns.
    record("hideAd", kVoid, true);
    EXPECT_FALSE(HostBridge::findStaticMethod(kHost, "hideAd", kVoid)->callBool({}));
}

TEST_F(HostBridgeTest, UnregisteredMethodIsNothing) {
    record("showMoreApps", kOneString);
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    // After the first row, each one differs from the registered method in a single part, so every
    // part of the key is shown to matter on its own.
    const Case cases[] = {
        {kHost, "hideAd", kVoid},                                // never registered
        {"org/stagekit/cpp/Other", "showMoreApps", kOneString},  // other class
        {kHost, "showMoreApps", kVoid},                          // other signature
        {kHost, "showmoreapps", kOneString},                     // names are exact
        {kHost, "showMoreApps", "(I)V"},                         // not a signature the bridge can call
        {nullptr, "showMoreApps", kOneString},
        {kHost, nullptr, kOneString},
        {kHost, "showMoreApps", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_FALSE(HostBridge::findStaticMethod(c.classPath, c.name, c.signature));
    }
    // The method that did exist must be gone after a clear as well.
    HostBridge::clearNatives();
    EXPECT_FALSE(HostBridge::findStaticMethod(kHost, "showMoreApps", kOneString));
    // Looking a method up, found or not, neither runs a handler nor leaves a trace in the record.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(HostBridge::calls().empty());
}

TEST_F(HostBridgeTest, EveryCallLooksTheMethodUpAnew) {
    // This failed lookup must not be remembered: the same three strings have to find the handler
    // registered just below.
    EXPECT_FALSE(HostBridge::findStaticMethod(kHost, "loadAdmob", kVoid));
    std::vector<std::string> answered;
    HostBridge::registerNative(kHost, "loadAdmob", kVoid, [&](const Args&) {
        answered.push_back("first");
        return true;
    });
    HostBridge::findStaticMethod(kHost, "loadAdmob", kVoid)->callVoid({});
    // Registering the same class, name and signature again replaces the handler, so the next
    // lookup reaches this one and the first is not run a second time.
    HostBridge::registerNative(kHost, "loadAdmob", kVoid, [&](const Args&) {
        answered.push_back("second");
        return true;
    });
    HostBridge::findStaticMethod(kHost, "loadAdmob", kVoid)->callVoid({});
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HostBridgeTest, CallsAreRecordedOldestFirst) {
    record("loadAdmob", kVoid);
    record("setValueForCheckScreen", kOneString);
    record("isConnected", "()Z");
    // The calls are made in another order than the registrations above, so the record can only
    // match if it follows the calls.
    HostBridge::findStaticMethod(kHost, "setValueForCheckScreen", kOneString)->callVoid({"closeApp"});
    HostBridge::findStaticMethod(kHost, "loadAdmob", kVoid)->callVoid({});
    HostBridge::findStaticMethod(kHost, "isConnected", "()Z")->callBool({});
    // A call with the wrong number of arguments is never made, so it is not recorded either.
    HostBridge::findStaticMethod(kHost, "setValueForCheckScreen", kOneString)->callVoid({});
    HostBridge::findStaticMethod(kHost, "loadAdmob", kVoid)->callVoid({"extra"});

    auto calls = HostBridge::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "setValueForCheckScreen");
    EXPECT_EQ(calls[0].args, Args{"closeApp"});
    EXPECT_EQ(calls[1].method, "loadAdmob");
    EXPECT_TRUE(calls[1].args.empty());
    EXPECT_EQ(calls[2].method, "isConnected");
    // Three and not five: the two calls with a wrong number of arguments did not reach their
    // handlers either.
    EXPECT_EQ(received.size(), 3u);

    HostBridge::clearCalls();
    EXPECT_TRUE(HostBridge::calls().empty());
}

TEST_F(HostBridgeTest, HandlerMayCallTheBridgeItself) {
    record("loadApp", kSixStrings);
    // This handler looks up and calls another method while its own call is still running. The
    // bridge therefore must not hold a non-recursive lock while a handler runs, or this test would
    // hang.
    HostBridge::registerNative(kHost, "ShareMail", kVoid, [](const Args&) {
        HostBridge::findStaticMethod(kHost, "loadApp", kSixStrings)->callVoid({"a", "b", "c", "d", "", ""});
        return true;
    });
    HostBridge::findStaticMethod(kHost, "ShareMail", kVoid)->callVoid({});
    auto calls = HostBridge::calls();
    ASSERT_EQ(calls.size(), 2u);
    // The outer call stands first although the inner one finishes before it, so a call is recorded
    // before its handler runs.
    EXPECT_EQ(calls[0].method, "ShareMail");
    EXPECT_EQ(calls[1].method, "loadApp");
    ASSERT_EQ(received.size(), 1u);
}

TEST_F(HostBridgeTest, ConcurrentCallsFromThreadsAreAllRecorded) {
    constexpr int kThreads = 8;
    constexpr int kCallsEach = 500;
    // record() is not used here, as its handler would push to `received` from eight threads
    // without a lock.
    HostBridge::registerNative(kHost, "showMoreApps", kOneString,
                               [](const Args& args) { return !args[0].empty(); });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied into the thread, since the loop goes on changing it while the thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < kCallsEach; ++i) {
                // A lookup that fails just skips the call; the total checked after the joins then
                // comes out short.
                if (auto method = HostBridge::findStaticMethod(kHost, "showMoreApps", kOneString))
                    method->callVoid({std::to_string(t) + ":" + std::to_string(i)});
                // Other registrations and readers of the record meanwhile.
                HostBridge::registerNative(kHost, "hideAd" + std::to_string(t), kVoid, nullptr);
                // Reads the whole record five times per thread, at i = 0, 100, 200, 300 and 400,
                // while other threads may be adding to it.
                if (i % 100 == 0) HostBridge::calls();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    auto calls = HostBridge::calls();
    // 8 threads with 500 calls each must leave 4000 entries, so none may be lost to a race.
    ASSERT_EQ(calls.size(), static_cast<size_t>(kThreads * kCallsEach));
    // Each thread's calls keep their own order.
    std::vector<int> next(kThreads, 0);
    // Threads interleave freely, so only the order within one thread can be checked. An entry
    // "3:17" splits into t = 3 and i = 17 and passes only if next[3] is 17, which then becomes 18.
    for (const auto& call : calls) {
        ASSERT_EQ(call.args.size(), 1u);
        size_t colon = call.args[0].find(':');
        int t = std::stoi(call.args[0].substr(0, colon));
        int i = std::stoi(call.args[0].substr(colon + 1));
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
    }
}

#ifdef GAME_HAVE_JNI
// Strings reach the VM as modified UTF-8, whatever bytes the game holds (text from the web included).
TEST(JniStrings, TextBecomesModifiedUtf8) {
    struct Case {
        std::string utf8;
        std::string modified;
    };
    // Modified UTF-8 writes a zero byte as C0 80 and a character beyond U+FFFF as two surrogates
    // of three bytes each: U+1F600 is D83D DE00, which gives ED A0 BD and ED B8 80. Bytes that are
    // not valid UTF-8 become EF BF BD (U+FFFD) one by one, so the two bytes of the overlong '/'
    // give two of them and the four beyond U+10FFFF give four.
    const Case cases[] = {
        {"https://example.org/?a=1", "https://example.org/?a=1"},
        {"", ""},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // two- and three-byte characters stay
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},          // U+1F600 as a surrogate pair
        {std::string("<\0>", 3), "<\xC0\x80>"},                    // a zero byte stays a character
        {"<\xFF>", "<\xEF\xBF\xBD>"},                              // not UTF-8 at all
        {"<\xC3", "<\xEF\xBF\xBD"},                                // cut off
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        // PrintToString escapes the raw bytes, so a failing case stays readable in the test
        // output.
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(engine::JniBridge::toModifiedUtf8(c.utf8), c.modified);
    }
}
#endif

}  // namespace
