// SPDX-License-Identifier: MIT
// Caller-error traps for the entity system: on in debug and sanitizer builds, gone in release.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define SKYVORDEN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SKYVORDEN_SANITIZED 1
#endif

// The sanitizer build keeps NDEBUG (it is RelWithDebInfo), and that is exactly where a stray id
// must stop the run, so the traps follow the sanitizers as well as NDEBUG.
#if !defined(NDEBUG) || defined(SKYVORDEN_SANITIZED)
#define SKYVORDEN_CHECKS 1
#endif

namespace entity {
[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);
}

#if defined(SKYVORDEN_CHECKS)
#define SKYVORDEN_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::entity::CheckFailed(#condition, __FILE__, __LINE__))
#else
#define SKYVORDEN_CHECK(condition) static_cast<void>(0)
#endif
