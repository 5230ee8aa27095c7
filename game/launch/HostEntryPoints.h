#pragma once
// The native entry points the host activity calls, under their JNI names. They may run on the
// host's thread: they touch only the saved settings, the atomic isAvail, the message-box queue and
// the director's end request.

#include "game/launch/Jni.h"

extern "C" {
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_myCppFunction(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_myInternetMessage(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_NotAvailAd(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_AvailAd(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_initGameViaNative(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_ShowBannerAd(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_HideBannerAd(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_com_velmora_pannora2_Feedback_endGame(JNIEnv* env, jobject thiz);

// The host start hook: the library's load entry calls it once, before any surface exists. It
// makes the one application object; a second call replaces (and deletes) the first.
void game_host_start(JNIEnv* env);
}
