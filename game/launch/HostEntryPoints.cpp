/*
 * Receives the host activity's calls and passes each on as a small change of shared state or a
 * request to the director. The start hook creates the application object, which this file owns
 * until it is replaced or the process ends.
 */
#include "game/launch/HostEntryPoints.h"

#include <cstdio>
#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/launch/GameApplication.h"

namespace {
std::unique_ptr<GameApplication> application;
}

extern "C" {

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_myCppFunction(JNIEnv*, jobject) {
    char key[32];
    // The longest int takes 11 characters, so the key needs at most 26 bytes with its terminator.
    std::snprintf(key, sizeof key, "V4VC_PlayVideo%d", requestVideoItemIndex);
    Settings().setBoolForKey(key, true);
    Settings().setBoolForKey("V4VC_VideoAdd", true);
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_myInternetMessage(JNIEnv*, jobject) {
    if (auto* box = engine::Director::getInstance()->getMessageBox()) box->show("", "No Ad to show");
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_NotAvailAd(JNIEnv*, jobject) {
    isAvail = false;
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_AvailAd(JNIEnv*, jobject) {
    isAvail = true;
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_initGameViaNative(JNIEnv*, jobject) {
    AdmobHelper::loadApp(GAME_AD_APP_ID, GAME_AD_UNIT_1, GAME_AD_UNIT_2, GAME_AD_UNIT_3, "", "");
}

// Empty, but the symbol must stay: calling a Java native method without a matching export throws
// UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_ShowBannerAd(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_HideBannerAd(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL Java_com_velmora_pannora2_Feedback_endGame(JNIEnv*, jobject) {
    engine::Director::getInstance()->end();
}

void game_host_start(JNIEnv*) {
    // The new object is constructed before the assignment destroys any previous one.
    application = std::make_unique<GameApplication>();
}

}  // extern "C"
