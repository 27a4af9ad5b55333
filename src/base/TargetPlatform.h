// Which system the program is built for, where the code must differ (Linux desktops' own paths).
#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

/// A phone or tablet build: Android, iOS (Apple's TargetConditionals.h says which), or a build
/// that CMake's phone branch made (WS_MOBILE_BUILD, also when it is tried out on a desktop).
#if defined(WS_MOBILE_BUILD) || defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
#define WS_MOBILE 1
#else
#define WS_MOBILE 0
#endif

/// A Linux desktop (X11 or Wayland, /proc, /dev/dri): Linux but not Android, which is Linux too,
/// and not a phone's build.
#if defined(__linux__) && !defined(__ANDROID__) && !WS_MOBILE
#define WS_DESKTOP_LINUX 1
#else
#define WS_DESKTOP_LINUX 0
#endif
