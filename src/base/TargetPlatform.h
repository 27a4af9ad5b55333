// Which system the program is built for, where the code must differ (Linux desktops' own paths).
#pragma once

/// A Linux desktop (X11 or Wayland, /proc, /dev/dri): Linux but not Android, which is Linux too.
#if defined(__linux__) && !defined(__ANDROID__)
#define WS_DESKTOP_LINUX 1
#else
#define WS_DESKTOP_LINUX 0
#endif

/// A phone or tablet build: Android, or iOS (Apple's TargetConditionals.h says which).
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
#define WS_MOBILE 1
#else
#define WS_MOBILE 0
#endif
