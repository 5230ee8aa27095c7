// The glue that lets a JVM drive the engine: JNI_OnLoad hands the VM to the host bridge and starts the
// game's host hook; the natives of org.stagekit.cpp.Driver run the headless game on the Java thread that
// started it, and let a Java test make host-bridge calls from native code.

#include <jni.h>

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/JniBridge.h"
#include "hosts/headless/HeadlessGame.h"

using engine::JniBridge;

// Defined by the game's shell when it has one.
extern "C" void game_host_start(JNIEnv* env) __attribute__((weak));

namespace {

// The running game belongs to the Java thread that started it: frames, taps and dumps from any
// other thread, or from inside one of its own frames, are refused rather than raced.
struct Session {
    std::mutex mutex{};
    std::unique_ptr<headless::HeadlessGame> game{};
    std::thread::id owner{};
    bool busy = false;
};

Session& session() {
    static Session s;
    return s;
}

void throwJava(JNIEnv* env, const char* exceptionClass, const std::string& message) {
    if (env->ExceptionCheck()) return;
    jclass cls = env->FindClass(exceptionClass);
    if (!cls) return;  // FindClass left its own error pending
    env->ThrowNew(cls, message.c_str());
    env->DeleteLocalRef(cls);
}

// Holds the game for one native call on the owner thread; empty (and a Java exception thrown)
// when the game is not the caller's to use.
class Turn {
public:
    explicit Turn(JNIEnv* env) {
        Session& s = session();
        std::lock_guard lock(s.mutex);
        if (!s.game) {
            throwJava(env, "java/lang/IllegalStateException", "the game is not started");
        } else if (s.owner != std::this_thread::get_id()) {
            throwJava(env, "java/lang/IllegalStateException", "the game runs on the thread that started it");
        } else if (s.busy) {
            throwJava(env, "java/lang/IllegalStateException", "called from inside a frame");
        } else {
            s.busy = true;
            game_ = s.game.get();
        }
    }
    ~Turn() {
        if (!game_) return;
        std::lock_guard lock(session().mutex);
        session().busy = false;
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    headless::HeadlessGame* game() const { return game_; }

private:
    headless::HeadlessGame* game_ = nullptr;
};

// C++ exceptions must not unwind through the VM's frames.
template <typename F>
void guarded(JNIEnv* env, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throwJava(env, "java/lang/RuntimeException", e.what());
    } catch (...) {
        throwJava(env, "java/lang/RuntimeException", "unknown native failure");
    }
}

struct HostCall {
    std::string classPath{};
    std::string name{};
    std::string signature{};
    std::vector<std::string> args{};
};

HostCall hostCallOf(JNIEnv* env, jstring classPath, jstring name, jstring signature, jobjectArray args) {
    HostCall call{JniBridge::stringOf(env, classPath),
                  JniBridge::stringOf(env, name),
                  JniBridge::stringOf(env, signature),
                  {}};
    jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        if (env->ExceptionCheck()) break;
        call.args.push_back(JniBridge::stringOf(env, element));
        if (element) env->DeleteLocalRef(element);
    }
    return call;
}

// -1 when the host has no such method; else the boolean result of a "Z" method, 1 after a "V" one.
jint makeCall(const HostCall& call) {
    auto method = engine::HostBridge::findStaticMethod(call.classPath.c_str(), call.name.c_str(),
                                                       call.signature.c_str());
    if (!method) return -1;
    if (call.signature.ends_with('Z')) return method->callBool(call.args) ? 1 : 0;
    method->callVoid(call.args);
    return 1;
}

bool isStarted() {
    std::lock_guard lock(session().mutex);
    return session().game != nullptr;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniBridge::setJavaVM(vm, env);
    if (game_host_start) game_host_start(env);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_stagekit_cpp_Driver_start(JNIEnv* env, jclass, jint width,
                                                                         jint height, jstring dataDir,
                                                                         jboolean demo) {
    if (width <= 0 || height <= 0) {
        throwJava(env, "java/lang/IllegalArgumentException", "the visible size must be positive");
        return JNI_FALSE;
    }
    headless::Options options;
    options.width = width;
    options.height = height;
    options.dataDir = JniBridge::stringOf(env, dataDir);
    options.demo = demo == JNI_TRUE;
    bool started = false;
    guarded(env, [&] {
        Session& s = session();
        {
            std::lock_guard lock(s.mutex);
            if (s.game || s.busy) {
                throwJava(env, "java/lang/IllegalStateException", "the game is already started");
                return;
            }
            s.owner = std::this_thread::get_id();
            s.busy = true;
        }
        struct Release {
            ~Release() {
                std::lock_guard lock(session().mutex);
                session().busy = false;
            }
        } release;
        auto game = std::make_unique<headless::HeadlessGame>(options);
        if (!game->launch()) {
            throwJava(env, "java/lang/IllegalStateException", game->refusal());
            return;
        }
        std::lock_guard lock(s.mutex);
        s.game = std::move(game);
        started = true;
    });
    return started ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_org_stagekit_cpp_Driver_step(JNIEnv* env, jclass, jint frames) {
    Turn turn(env);
    if (!turn.game()) return;
    guarded(env, [&] {
        for (jint i = 0; i < frames; ++i)
            turn.game()->step();
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_stagekit_cpp_Driver_tap(JNIEnv* env, jclass, jfloat x, jfloat y) {
    Turn turn(env);
    if (!turn.game()) return;
    guarded(env, [&] { turn.game()->tap(x, y); });
}

extern "C" JNIEXPORT jstring JNICALL Java_org_stagekit_cpp_Driver_dump(JNIEnv* env, jclass, jstring what) {
    Turn turn(env);
    if (!turn.game()) return nullptr;
    std::string text;
    guarded(env, [&] { text = turn.game()->dump(JniBridge::stringOf(env, what)); });
    if (env->ExceptionCheck()) return nullptr;
    return JniBridge::newString(env, text);
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_stagekit_cpp_Driver_isRunning(JNIEnv* env, jclass) {
    if (!isStarted()) return JNI_FALSE;
    Turn turn(env);
    return turn.game() && turn.game()->isRunning() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_org_stagekit_cpp_Driver_stop(JNIEnv* env, jclass) {
    if (!isStarted()) return;
    Turn turn(env);
    if (!turn.game()) return;
    // The turn keeps the session busy through the teardown: nothing may start or step meanwhile.
    guarded(env, [&] {
        std::unique_ptr<headless::HeadlessGame> game;
        {
            std::lock_guard lock(session().mutex);
            game = std::move(session().game);
        }
        game.reset();
    });
}

extern "C" JNIEXPORT jint JNICALL Java_org_stagekit_cpp_Driver_callHostMethod(JNIEnv* env, jclass,
                                                                              jstring classPath, jstring name,
                                                                              jstring signature,
                                                                              jobjectArray args) {
    HostCall call = hostCallOf(env, classPath, name, signature, args);
    if (env->ExceptionCheck()) return -1;
    jint result = -1;
    guarded(env, [&] { result = makeCall(call); });
    return result;
}

// The same call made `times` times from one thread that native code starts (and the VM has never
// seen), joined before returning: the last result.
extern "C" JNIEXPORT jint JNICALL Java_org_stagekit_cpp_Driver_callHostMethodOnNewThread(
    JNIEnv* env, jclass, jstring classPath, jstring name, jstring signature, jobjectArray args, jint times) {
    HostCall call = hostCallOf(env, classPath, name, signature, args);
    if (env->ExceptionCheck()) return -1;
    jint result = -1;
    guarded(env, [&] {
        std::thread thread([&] {
            try {
                for (jint i = 0; i < times; ++i)
                    result = makeCall(call);
            } catch (...) {
                result = -1;
            }
        });
        thread.join();
    });
    return result;
}
