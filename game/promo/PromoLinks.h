#pragma once
// The maker's addresses the promotion popups open: the build's settings (see the top-level
// CMakeLists.txt), with the two paths on the maker's pages that never change.

#include <string>

struct PromoLinks {
    static constexpr const char* storePage = GAME_STORE_PAGE;          // this game in the app store
    static constexpr const char* developerPage = GAME_DEVELOPER_PAGE;  // the maker's page there
    static constexpr const char* facebookPage = GAME_FACEBOOK_PAGE;
    static constexpr const char* twitterPage = GAME_TWITTER_PAGE;
    static std::string youtubeChannel() {
        return std::string(GAME_YOUTUBE_BASE) + "/c/velmorallc?sub_confirmation=1";
    }
    static std::string privacyPage() { return std::string(GAME_MAKER_SITE) + "/privacy-policy"; }
};
