/*
 * Forwards calls to static methods of the host's activity class through HostBridge. Operations
 * without a result go through callVoid, which takes a method name, a JNI signature and string
 * arguments; isInternetConnected does its own lookup because it needs a boolean back. No state is
 * kept here between calls.
 */
#include "game/app/AdmobHelper.h"

#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "game/app/GameState.h"

namespace {

// JNI descriptors: parameter types in parentheses, then the return type, V for void. Name and
// descriptor together pick the Java method, so both must match its declaration.
constexpr const char* kNoArgs = "()V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;)V";

void callVoid(const char* method, const char* signature, const std::vector<std::string>& args = {}) {
    if (auto m = engine::HostBridge::findStaticMethod(AppActivityClassName, method, signature))
        m->callVoid(args);
}

// A null pointer becomes an empty string, since building a std::string from null is undefined.
std::string text(const char* s) {
    return s ? s : "";
}

}  // namespace

void AdmobHelper::hideAd() {
    callVoid("hideAd", kNoArgs);
}
void AdmobHelper::showAd() {
    callVoid("showAd", kNoArgs);
}
void AdmobHelper::isAvailAd() {
    callVoid("isAvailAd", kNoArgs);
}
void AdmobHelper::loadAdmob() {
    callVoid("loadAdmob", kNoArgs);
}
void AdmobHelper::loadChartBoost() {
    // The host method is spelled with a lower-case b, unlike this function.
    callVoid("loadChartboost", kNoArgs);
}
void AdmobHelper::setValueForCheckScreen(const char* value) {
    callVoid("setValueForCheckScreen", kOneString, {text(value)});
}
void AdmobHelper::showMoreApps(const char* url) {
    callVoid("showMoreApps", kOneString, {text(url)});
}

void AdmobHelper::loadApp(const char* appId, const char* unit1, const char* unit2, const char* unit3,
                          const char* extra1, const char* extra2) {
    // Six values for the six String parameters of the signature, in the order declared.
    callVoid("loadApp", kSixStrings,
             {text(appId), text(unit1), text(unit2), text(unit3), text(extra1), text(extra2)});
}

void AdmobHelper::SaveImageAndroidJNI() {
    callVoid("SaveImageAndroidJNI", kNoArgs);
}
void AdmobHelper::ShareImageJNI() {
    callVoid("ShareImageJNI", kNoArgs);
}
void AdmobHelper::SharePoster() {
    callVoid("SharePoster", kNoArgs);
}
void AdmobHelper::loadVungleFullScreenAds() {
    callVoid("loadVungleFullScreenAds", kNoArgs);
}
void AdmobHelper::loadAdcolony_Interstitial() {
    callVoid("loadAdcolony_Interstitial", kNoArgs);
}
void AdmobHelper::loadAdcolony_Reward() {
    callVoid("loadAdcolony_Reward", kNoArgs);
}

bool AdmobHelper::isInternetConnected() {
    auto m = engine::HostBridge::findStaticMethod(AppActivityClassName, "isConnected", "()Z");
    return m && m->callBool({});
}

void AdmobHelper::ShareMail() {
    callVoid("ShareMail", kNoArgs);
}
