/*
 * Attaches threads to the Java VM, finds static Java methods and calls them with strings made from
 * UTF-8. setJavaVM() records the VM together with a class loader; findStaticMethod() uses both to
 * build a JniMethod, and callStatic() later uses that record on the same thread. Most JNI
 * functions may not run while an exception is pending, so lookups and calls are followed by a
 * check that clears it. Local references are deleted by hand, because a thread attached from
 * native code has no return to Java that would free them.
 */
#ifdef GAME_HAVE_JNI

#include "engine/platform/JniBridge.h"

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr jint kVersion = JNI_VERSION_1_6;
constexpr char32_t kReplacement = 0xFFFD;

struct State {
    std::atomic<JavaVM*> vm{nullptr};
    // Guards loader and loadClass, which go together: a loader is kept only when its method was
    // found. vm is atomic and is read without the lock.
    std::mutex mutex{};
    jobject loader = nullptr;  // global reference
    jmethodID loadClass = nullptr;
};

State& state() {
    static State s;
    return s;
}

// The environment of a thread the VM already knows; never attaches.
JNIEnv* attachedEnv() {
    JavaVM* vm = state().vm.load();
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK) return nullptr;
    return env;
}

// Detaches, at thread exit, a thread that the bridge attached.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        JNIEnv* env = nullptr;
        if (vm && vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) == JNI_OK) vm->DetachCurrentThread();
    }
};

std::string describe(JNIEnv* env, jthrowable thrown) {
    // This text stays when toString() cannot be found, throws or returns null; such a second
    // exception is cleared here and not reported.
    std::string text = "an exception";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else {
        auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (s) {
            text = JniBridge::stringOf(env, s);
        }
        if (s) env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(cls);
    return text;
}

void logThrown(JNIEnv* env, jthrowable thrown, const char* what) {
    log("HostBridge: %s threw %s", what, describe(env, thrown).c_str());
}

// Clears a pending exception; true when it only says the class or method is not there (any other
// is logged).
bool clearMissing(JNIEnv* env, const char* missingClass, const char* what) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return true;
    // FindClass may not run with the exception pending; thrown still refers to it after the clear.
    env->ExceptionClear();
    jclass missing = env->FindClass(missingClass);
    if (!missing) env->ExceptionClear();
    bool expected = missing && env->IsInstanceOf(thrown, missing);
    if (missing) env->DeleteLocalRef(missing);
    if (!expected) logThrown(env, thrown, what);
    env->DeleteLocalRef(thrown);
    return expected;
}

// Gives a local reference that the caller deletes, or null when any step fails.
jobject contextClassLoader(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (JniBridge::clearException(env, "Thread lookup") || !threadClass) return nullptr;
    jobject loader = nullptr;
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    if (!JniBridge::clearException(env, "Thread lookup") && current) {
        jmethodID getLoader =
            env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        jobject thread = nullptr;
        if (!JniBridge::clearException(env, "Thread lookup") && getLoader) {
            thread = env->CallStaticObjectMethod(threadClass, current);
            if (JniBridge::clearException(env, "Thread.currentThread")) thread = nullptr;
        }
        if (thread) {
            loader = env->CallObjectMethod(thread, getLoader);
            if (JniBridge::clearException(env, "Thread.getContextClassLoader")) loader = nullptr;
            env->DeleteLocalRef(thread);
        }
    }
    env->DeleteLocalRef(threadClass);
    return loader;
}

jobject systemClassLoader(JNIEnv* env, jclass loaderClass) {
    jmethodID get = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    if (JniBridge::clearException(env, "ClassLoader lookup") || !get) return nullptr;
    jobject loader = env->CallStaticObjectMethod(loaderClass, get);
    if (JniBridge::clearException(env, "ClassLoader.getSystemClassLoader")) return nullptr;
    return loader;
}

// Decodes the code point at i and moves past it; a malformed sequence is U+FFFD for one byte.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    // Needs i below the size. For C3 A9 the lead gives 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 is
    // U+00E9.
    auto byteAt = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byteAt(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    // The least value that needs this length; a smaller one is an overlong form, such as C0 80 for
    // zero.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        unsigned char b = byteAt(i + k);
        if ((b & 0xC0) != 0x80) {
            // Just the lead is skipped, so in E2 41 42 the 'A' and 'B' are still read as
            // themselves.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values past the end of Unicode, and surrogates, which UTF-8 does not
    // allow.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// One to three bytes for a code point below 0x10000, the zero byte included.
void appendUnit(std::string& out, char32_t cp, bool modified) {
    // Modified UTF-8 writes zero as C0 80, so the text has no zero byte inside and c_str() is not
    // cut short.
    if (cp < 0x80 && !(modified && cp == 0)) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // U+20AC becomes E2 82 AC: its parts are 2, 2 and 0x2C.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x10000) {
        appendUnit(out, cp, false);
        return;
    }
    // U+1F600 becomes F0 9F 98 80.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

JniMethod::~JniMethod() {
    if (!cls) return;
    // A local reference belongs to the thread that made it and can be deleted only there.
    if (attachedEnv() == env) {
        env->DeleteLocalRef(cls);
    } else {
        log("HostBridge: a method record was let go on another thread; its class reference stays with its "
            "own");
    }
}

void JniBridge::setJavaVM(JavaVM* vm, JNIEnv* env) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    if (vm && env) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (!clearException(env, "ClassLoader lookup") && loaderClass) {
            loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            if (clearException(env, "ClassLoader lookup")) loadClass = nullptr;
            loader = contextClassLoader(env);
            if (!loader) loader = systemClassLoader(env, loaderClass);
        }
        if (loaderClass) env->DeleteLocalRef(loaderClass);
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.loader && env) env->DeleteGlobalRef(s.loader);
    // A local reference ends when the native call returns to Java and is not valid on other
    // threads, so a global one is kept.
    s.loader = loader && loadClass ? env->NewGlobalRef(loader) : nullptr;
    s.loadClass = loadClass;
    if (loader) env->DeleteLocalRef(loader);
    // Stored last, so a thread that sees the new VM also finds its loader.
    s.vm.store(vm);
}

JavaVM* JniBridge::getJavaVM() {
    return state().vm.load();
}

JNIEnv* JniBridge::getEnv() {
    JavaVM* vm = state().vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    // A thread attached by someone else is used as it is; it does not reach the attachment below,
    // so the bridge does not detach it.
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    // Attached for the rest of the thread's life: attaching and detaching around every call would
    // cost a Java thread object each time.
    JavaVMAttachArgs args{kVersion, const_cast<char*>("HostBridge"), nullptr};
    // As a daemon the thread does not hold up the VM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("HostBridge: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Built when a thread first gets here; its destructor detaches at thread exit, which the VM
    // requires before an attached thread ends.
    thread_local ThreadAttachment attachment;
    attachment.vm = vm;
    return env;
}

jclass JniBridge::findClass(JNIEnv* env, const char* classPath) {
    jclass cls = env->FindClass(classPath);
    if (cls) return cls;
    // A class that is there but failed to initialize is not looked for again.
    if (!clearMissing(env, "java/lang/NoClassDefFoundError", classPath)) return nullptr;

    // A thread started by native code sees only the system class loader; the app's classes may
    // live in another one.
    State& s = state();
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard lock(s.mutex);
        // A local reference of its own keeps the loader alive if setJavaVM() drops the global one
        // after the lock is released.
        if (s.loader) loader = env->NewLocalRef(s.loader);
        loadClass = s.loadClass;
    }
    if (!loader) return nullptr;
    std::string dotted = classPath;
    // loadClass takes dots where FindClass takes slashes: "a/b/C" becomes "a.b.C".
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = newString(env, dotted);
    if (name) {
        cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        if (env->ExceptionCheck()) {
            cls = nullptr;
            clearMissing(env, "java/lang/ClassNotFoundException", classPath);
        }
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(loader);
    return cls;
}

std::unique_ptr<JniMethod> JniBridge::findStaticMethod(const char* classPath, const char* name,
                                                       const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    // JNI may not be used while an exception is pending; it belongs to whoever raised it.
    if (env->ExceptionCheck()) {
        log("HostBridge: %s.%s not looked up: a Java exception is pending", classPath, name);
        return nullptr;
    }
    jclass cls = findClass(env, classPath);
    if (!cls) return nullptr;
    // This also initialises the class, so it can fail with something other than NoSuchMethodError;
    // clearMissing() logs that.
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (!id) {
        std::string what = std::string(classPath) + "." + name;
        clearMissing(env, "java/lang/NoSuchMethodError", what.c_str());
        env->DeleteLocalRef(cls);
        return nullptr;
    }
    auto method = std::make_unique<JniMethod>();
    method->env = env;
    // The record takes over the class reference; its destructor deletes it.
    method->cls = cls;
    method->id = id;
    return method;
}

bool JniBridge::callStatic(const JniMethod& method, bool returnsBool, const std::vector<std::string>& args,
                           const char* name) {
    JNIEnv* env = method.env;
    // Both env and the class reference are valid on the finding thread alone.
    if (attachedEnv() != env) {
        log("HostBridge: %s not called: it was looked up on another thread", name);
        return false;
    }
    // One spare element, so that data() points at real storage even with no arguments.
    std::vector<jvalue> values(args.size() + 1);
    size_t made = 0;
    for (; made < args.size(); ++made) {
        values[made].l = newString(env, args[made]);
        // A string that cannot be made stops the call; made then counts the ones to delete.
        if (!values[made].l) break;
    }
    bool result = false;
    if (made == args.size()) {
        if (returnsBool) {
            result = env->CallStaticBooleanMethodA(method.cls, method.id, values.data()) == JNI_TRUE;
        } else {
            env->CallStaticVoidMethodA(method.cls, method.id, values.data());
        }
        // After a throw the returned value means nothing, so the call reads as false.
        if (clearException(env, name)) result = false;
    }
    for (size_t i = 0; i < made; ++i)
        env->DeleteLocalRef(values[i].l);
    return result;
}

jstring JniBridge::newString(JNIEnv* env, const std::string& utf8) {
    jstring s = env->NewStringUTF(toModifiedUtf8(utf8).c_str());
    if (clearException(env, "NewStringUTF")) return nullptr;
    return s;
}

// The VM reads modified UTF-8 only: a four-byte character or a stray byte would corrupt the string
// or, with JNI checks on, abort the process.
std::string JniBridge::toModifiedUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: 0x3D above and 0x200 below give D83D and DE00, three
            // bytes each. The VM takes such a pair instead of the four-byte form.
            cp -= 0x10000;
            appendUnit(out, 0xD800 + (cp >> 10), true);
            appendUnit(out, 0xDC00 + (cp & 0x3FF), true);
        } else {
            appendUnit(out, cp, true);
        }
    }
    return out;
}

std::string JniBridge::stringOf(JNIEnv* env, jstring string) {
    if (!string) return {};
    // Reads UTF-16 units rather than the VM's modified UTF-8, so zero characters and surrogate
    // pairs come out as standard UTF-8.
    jsize length = env->GetStringLength(string);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) env->GetStringRegion(string, 0, length, units.data());
    if (clearException(env, "GetStringRegion")) return {};
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        bool high = cp >= 0xD800 && cp <= 0xDBFF;
        bool low = cp >= 0xDC00 && cp <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // For D83D DE00, 0x10000 + (0x3D << 10) + 0x200 is 0x1F600; the second unit is used up
            // here.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (high || low) {
            // Half a pair has no UTF-8 form, so it becomes U+FFFD.
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

bool JniBridge::clearException(JNIEnv* env, const char* what) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return false;
    // Cleared before logThrown(), which calls toString() on it through JNI.
    env->ExceptionClear();
    logThrown(env, thrown, what);
    env->DeleteLocalRef(thrown);
    return true;
}

}  // namespace engine

#endif  // GAME_HAVE_JNI
