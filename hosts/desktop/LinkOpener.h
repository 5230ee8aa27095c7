#pragma once
// Opens the game's web links in the person's browser through xdg-open, started directly with the
// link as its one argument (no shell sees it). Only http and https links leave the game; any other
// is logged and dropped.

#include <sys/types.h>

#include <string>
#include <vector>

namespace desktop {

class LinkOpener {
public:
    void open(const std::string& url);
    // Collects the openers that have finished, so none lingers as a zombie; never waits.
    void reap();

    static bool isWebLink(const std::string& url);

private:
    std::vector<pid_t> children_;
};

}  // namespace desktop
