/*
 * Finds static methods of the host and calls them with string arguments, choosing the backend at
 * lookup. findStaticMethod() checks the signature first, then asks JNI when a Java VM is recorded,
 * or else copies a handler out of the table that registerNative() fills. The Method it returns
 * carries what call() needs: the expected argument count, the kind of result, and either the JNI
 * record or the handler. The handler table and the recorded calls share one mutex, which is let go
 * before a handler runs.
 */
#include "engine/platform/HostBridge.h"

#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

#include "engine/base/Log.h"

#ifdef GAME_HAVE_JNI
#include "engine/platform/JniBridge.h"
#else
namespace engine {
// Method's unique_ptr needs a complete type to destroy, so a build without JNI gets an empty one.
struct JniMethod {};
}  // namespace engine
#endif

namespace engine {

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

struct State {
    std::mutex mutex{};
    std::map<Key, HostBridge::Handler> natives{};
    std::deque<HostBridge::Call> calls{};
};

// The newest calls are what a dump needs; a long desktop session must not grow without end.
constexpr size_t kMaxRecordedCalls = 4096;

State& state() {
    // Built on first use, so a handler can be registered even from another file's static
    // initializer.
    static State s;
    return s;
}

// The number of parameters of "(Ljava/lang/String;...)V" or "...)Z"; nothing for any other shape,
// which the bridge has no way to pass or return.
std::optional<size_t> stringParameters(std::string_view signature) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (signature.empty() || signature.front() != '(') return std::nullopt;
    signature.remove_prefix(1);
    size_t count = 0;
    // "(Ljava/lang/String;Ljava/lang/String;)Z" loses its '(' and two strings, leaving ")Z" and a
    // count of 2; "(I)V" stops at "I)V" and is refused below.
    while (signature.starts_with(kString)) {
        signature.remove_prefix(kString.size());
        ++count;
    }
    if (signature != ")V" && signature != ")Z") return std::nullopt;
    return count;
}

}  // namespace

// Defined here, where JniMethod is complete; the header just declares it, and unique_ptr could not
// delete it there.
HostBridge::Method::Method() = default;
HostBridge::Method::Method(Method&& other) noexcept = default;
HostBridge::Method& HostBridge::Method::operator=(Method&& other) noexcept = default;
HostBridge::Method::~Method() = default;

void HostBridge::Method::callVoid(const std::vector<std::string>& args) const {
    call(args);
}

bool HostBridge::Method::callBool(const std::vector<std::string>& args) const {
    return call(args);
}

bool HostBridge::Method::call(const std::vector<std::string>& args) const {
    // A wrong count would make the VM read arguments that are not there.
    if (args.size() != parameters_) {
        log("HostBridge: %s takes %zu string arguments, was given %zu; not called", name_.c_str(),
            parameters_, args.size());
        return false;
    }
#ifdef GAME_HAVE_JNI
    if (jni_) return JniBridge::callStatic(*jni_, returnsBool_, args, name_.c_str());
#endif
    {
        std::lock_guard lock(state().mutex);
        state().calls.push_back({name_, args});
        if (state().calls.size() > kMaxRecordedCalls) state().calls.pop_front();
    }
    // Outside the lock: a handler may use the bridge itself.
    bool result = handler_ && handler_(args);
    // A void method gives false whatever its handler returned; an empty handler counts as false
    // too.
    return returnsBool_ && result;
}

std::optional<HostBridge::Method> HostBridge::findStaticMethod(const char* classPath, const char* name,
                                                               const char* signature) {
    if (!classPath || !name || !signature) return std::nullopt;
    std::optional<size_t> parameters = stringParameters(signature);
    if (!parameters) {
        log("HostBridge: %s %s is not a signature the bridge can call", name, signature);
        return std::nullopt;
    }
    Method method;
    method.name_ = name;
    method.parameters_ = *parameters;
    method.returnsBool_ = std::string_view(signature).ends_with('Z');
#ifdef GAME_HAVE_JNI
    // Once a VM is recorded the native table is not consulted, so a method missing in Java is
    // missing altogether.
    if (JniBridge::getJavaVM()) {
        method.jni_ = JniBridge::findStaticMethod(classPath, name, signature);
        if (!method.jni_) return std::nullopt;
        return std::optional<Method>(std::move(method));
    }
#endif
    std::lock_guard lock(state().mutex);
    auto found = state().natives.find(Key{classPath, name, signature});
    if (found == state().natives.end()) return std::nullopt;
    // A copy: clearing or replacing the handler later does not change a Method already found.
    method.handler_ = found->second;
    return std::optional<Method>(std::move(method));
}

void HostBridge::registerNative(const std::string& classPath, const std::string& name,
                                const std::string& signature, Handler handler) {
    std::lock_guard lock(state().mutex);
    state().natives[Key{classPath, name, signature}] = std::move(handler);
}

void HostBridge::clearNatives() {
    std::lock_guard lock(state().mutex);
    state().natives.clear();
}

std::vector<HostBridge::Call> HostBridge::calls() {
    std::lock_guard lock(state().mutex);
    // Copied under the lock, so the caller can walk the list while other threads add calls.
    return {state().calls.begin(), state().calls.end()};
}

void HostBridge::clearCalls() {
    std::lock_guard lock(state().mutex);
    state().calls.clear();
}

}  // namespace engine
