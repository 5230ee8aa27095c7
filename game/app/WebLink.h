#pragma once
// Links that come from the maker's web service are handed to the host only when they are plain
// store or web addresses: http, https or market, without control characters.

#include <string>

bool IsOpenableLink(const std::string& url);
