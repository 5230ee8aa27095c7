#pragma once
// Whether this test binary runs under AddressSanitizer: the whole-restaurant playthroughs run in
// the release build only, and play a few stages under the sanitizers.

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
#else
inline constexpr bool kUnderSanitizer = false;
#endif

}  // namespace testsupport
