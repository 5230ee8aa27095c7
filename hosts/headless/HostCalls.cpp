/*
 * Answers the game's calls to its host activity by registering one handler per listed method with
 * engine::HostBridge, and writes the calls held there as JSON. Besides the bridge, the only state
 * is one connection flag, which the isConnected handler reads each time it runs. install() starts
 * from a cleared bridge, so a later dump() does not show calls from before it.
 */
#include "hosts/headless/HostCalls.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>

#include "engine/platform/HostBridge.h"

namespace headless {

namespace {

constexpr const char* kActivity = "org/stagekit/cpp/AppActivity";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;)V";

struct HostMethod {
    const char* name;
    const char* signature;
};

// The host activity's static methods that the game calls.
constexpr HostMethod kHostMethods[] = {
    {"isAvailAd", "()V"},
    {"loadAdmob", "()V"},
    {"loadChartboost", "()V"},
    {"setValueForCheckScreen", kString},
    {"showMoreApps", kString},
    {"loadApp", kSixStrings},
    {"SaveImageAndroidJNI", "()V"},
    {"ShareImageJNI", "()V"},
    {"SharePoster", "()V"},
    {"loadVungleFullScreenAds", "()V"},
    {"loadAdcolony_Interstitial", "()V"},
    {"loadAdcolony_Reward", "()V"},
    {"isConnected", "()Z"},
    {"ShareMail", "()V"},
    {"hideAd", "()V"},
    {"showAd", "()V"},
};

// Shared by install(), setOnline() and the registered handler; being atomic, it can be read and
// written from different threads without a data race.
std::atomic<bool> online{true};

}  // namespace

void HostCalls::install(bool isOnline) {
    online = isOnline;
    engine::HostBridge::clearNatives();
    engine::HostBridge::clearCalls();
    for (const HostMethod& m : kHostMethods) {
        bool connection = std::string(m.name) == "isConnected";
        // The lambda captures only whether this method is the connection query and loads the flag
        // when called, so setOnline() takes effect without registering again. The other methods
        // answer true.
        engine::HostBridge::registerNative(
            kActivity, m.name, m.signature,
            [connection](const std::vector<std::string>&) { return connection ? online.load() : true; });
    }
}

void HostCalls::setOnline(bool isOnline) {
    online = isOnline;
}

std::string HostCalls::dump() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartArray();
    for (const auto& call : engine::HostBridge::calls()) {
        w.StartObject();
        w.Key("method");
        w.String(call.method.c_str());
        w.Key("args");
        w.StartArray();
        for (const auto& a : call.args)
            w.String(a.c_str());
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    return buffer.GetString();
}

}  // namespace headless
