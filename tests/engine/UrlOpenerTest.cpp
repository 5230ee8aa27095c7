/*
 * Checks which links an UrlOpener passes to its handler and which it refuses. A link that is let
 * through has to arrive unchanged and in order, both at the handler and in the opener's own
 * records.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

using engine::UrlOpener;

TEST(UrlOpener, OnlyWebAndStoreLinksReachTheHost) {
    struct Case {
        std::string url;
        bool opened = false;
    };
    // The scheme's case does not matter, but a line break gets even an https link refused.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.velmora.pannora2", true},
        {"http://example.invalid/privacy", true},
        {"market://details?id=com.velmora.pannora2", true},
        {"HTTPS://EXAMPLE.INVALID/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"", false},
        {"no scheme at all", false},
        {"https://example.invalid/\nrm -rf /", false},
    };
    UrlOpener opener;
    std::vector<std::string> handed;
    opener.setHandler([&handed](const std::string& url) { handed.push_back(url); });
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // The log is shared, so it is emptied per link: afterwards it has to hold something
        // exactly when the link was refused.
        engine::Log::clear();
        EXPECT_EQ(opener.openUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(engine::Log::lines().empty(), c.opened) << c.url;
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(opener.records(), expected);
}

TEST(UrlOpener, WithoutAHandlerLinksAreStillRecorded) {
    UrlOpener opener;
    // Success does not depend on a handler being set.
    EXPECT_TRUE(opener.openUrl("market://details?id=com.velmora.pannora2"));
    EXPECT_EQ(opener.records(), std::vector<std::string>{"market://details?id=com.velmora.pannora2"});
}
