#pragma once
// The Java side of the host bridge: the VM that loaded the library, each thread's JNI environment,
// class lookup that also finds the app's classes from threads the VM did not start, and strings.
// Built only when the JDK's jni.h was found (GAME_HAVE_JNI).

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The record of one found static method: the environment of the thread that found it, a local
// reference to the class (deleted with the record) and the method id. Valid on that thread only.
struct JniMethod {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID id = nullptr;

    JniMethod() = default;
    JniMethod(const JniMethod&) = delete;
    JniMethod& operator=(const JniMethod&) = delete;
    ~JniMethod();
};

class JniBridge {
public:
    // From JNI_OnLoad, on the thread that loads the library: records the VM and that thread's
    // context class loader, through which threads started by native code find the app's classes.
    static void setJavaVM(JavaVM* vm, JNIEnv* env);
    static JavaVM* getJavaVM();

    // The calling thread's environment; null without a VM. A thread the VM does not know is
    // attached as a daemon (it never holds up the VM's exit) and detached when the thread ends.
    static JNIEnv* getEnv();

    // A local reference to the class, or null. Leaves no exception pending.
    static jclass findClass(JNIEnv* env, const char* classPath);
    // Null when the class or the static method is absent. Leaves no exception pending.
    static std::unique_ptr<JniMethod> findStaticMethod(const char* classPath, const char* name,
                                                       const char* signature);
    // Calls the method with the arguments as new Java strings and deletes them afterwards; an
    // exception thrown by the method is logged and cleared. The boolean result, else false.
    static bool callStatic(const JniMethod& method, bool returnsBool, const std::vector<std::string>& args,
                           const char* name);

    // A new Java string holding UTF-8 text, made from toModifiedUtf8(utf8). Null (exception logged
    // and cleared) when the VM is out of memory.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // The VM's modified UTF-8 of UTF-8 text: a character beyond the 16-bit range becomes a surrogate
    // pair, a zero byte stays a character (C0 80), and a byte that is not UTF-8 becomes U+FFFD.
    static std::string toModifiedUtf8(const std::string& utf8);
    // The string's text as UTF-8; an unpaired surrogate becomes U+FFFD, null is "".
    static std::string stringOf(JNIEnv* env, jstring string);

    // Logs and clears a pending exception, saying what threw; true when there was one.
    static bool clearException(JNIEnv* env, const char* what);
};

}  // namespace engine
