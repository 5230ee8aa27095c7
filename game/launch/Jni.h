#pragma once
// The JNI types of the entry points: the JDK's jni.h when the build has it, else the few
// declarations the desktop and headless hosts need to call them with null arguments.

#if defined(GAME_HAVE_JNI)
#include <jni.h>
#else
struct _JNIEnv;
typedef _JNIEnv JNIEnv;
class _jobject;
typedef _jobject* jobject;
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#endif
