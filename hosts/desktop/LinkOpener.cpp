/*
 * Hands web links to the desktop's xdg-open as separate processes, so the game never waits for a
 * browser. Each started child's pid is kept until reap finds it finished, so reap has to be called
 * regularly or ended children stay behind as zombies.
 */
#include "hosts/desktop/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace desktop {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool LinkOpener::isWebLink(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void LinkOpener::open(const std::string& url) {
    if (!isWebLink(url)) {
        engine::log("desktop: not opening \"%s\": only http and https links open here", url.c_str());
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not read the terminal the game was started from.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group: a Ctrl-C meant for the game does not close the person's browser.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered after the child's own pid.
    posix_spawnattr_setpgroup(&attributes, 0);

    std::string program = "xdg-open";
    // argv needs writable strings, hence the copies. The link travels as one argument with no
    // shell to interpret it.
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error code itself instead of setting errno.
    if (error != 0) {
        engine::log("desktop: cannot start xdg-open for \"%s\": %s", url.c_str(), std::strerror(error));
        return;
    }
    engine::log("desktop: opening \"%s\"", url.c_str());
    children_.push_back(pid);
}

void LinkOpener::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running and stays listed. A pid (ended) or -1 (nothing to
        // wait for) drops the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace desktop
