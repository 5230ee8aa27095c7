#pragma once
// Calls static methods of the host's classes: through JNI when a Java VM has loaded the library,
// else through a table of native handlers that the desktop and headless hosts register.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct JniMethod;

// Every call looks its method up anew, so a host that gains or loses a method is seen at once.
// The bridge only calls methods whose parameters are all strings and whose result is void ("V")
// or boolean ("Z"); a lookup of any other signature finds nothing.
class HostBridge {
public:
    using Handler = std::function<bool(const std::vector<std::string>& args)>;

    struct Call {
        std::string method{};
        std::vector<std::string> args{};
    };

    // One host method found for one call. Call it on the thread that found it and let it go right
    // after: on the JNI side it holds that thread's local reference to the class.
    class Method {
    public:
        Method(Method&& other) noexcept;
        Method& operator=(Method&& other) noexcept;
        ~Method();

        // Passes the arguments in order (as new Java strings on the JNI side); a count that does not
        // match the signature makes no call (logged). A Java exception thrown by the method is logged
        // and cleared, never left to the caller.
        void callVoid(const std::vector<std::string>& args) const;
        // The method's boolean result; false when no call was made or the method threw.
        bool callBool(const std::vector<std::string>& args) const;

    private:
        friend class HostBridge;
        Method();
        bool call(const std::vector<std::string>& args) const;

        std::string name_{};
        size_t parameters_ = 0;
        bool returnsBool_ = false;
        Handler handler_{};
        std::unique_ptr<JniMethod> jni_{};
    };

    // Nothing when the class or method is absent (or has a signature the bridge cannot call).
    // Any thread.
    static std::optional<Method> findStaticMethod(const char* classPath, const char* name,
                                                  const char* signature);

    // --- the native backend, used while no Java VM is recorded; any thread
    // Replaces an earlier handler of the same class, name and signature.
    static void registerNative(const std::string& classPath, const std::string& name,
                               const std::string& signature, Handler handler);
    static void clearNatives();
    // Every call made through a native handler, oldest first (recorded before the handler runs).
    static std::vector<Call> calls();
    static void clearCalls();
};

}  // namespace engine
