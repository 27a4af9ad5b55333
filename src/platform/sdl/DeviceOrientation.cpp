// Display orientations to the stage's names, and SDL's hints for phones and tablets.
#include "platform/sdl/DeviceOrientation.h"

#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace platform {

namespace {

/// The two landscape sides, the only ones the game is laid out for.
constexpr const char* LANDSCAPE_ONLY = "LandscapeLeft LandscapeRight";

// The pointers refer to string literals and static constants, so the pairs mobileHints() hands out
// stay valid after it returns.
struct PlatformHint {
    const char* platform;
    const char* hint;
    const char* value;
};
// One row for each hint on each platform: "Android" matches two rows and gets two hints, "iOS"
// one, and a name with no row none. Names must match SDL_GetPlatform()'s spelling exactly, case
// included.
constexpr PlatformHint HINTS[] = {
    {"Android", SDL_HINT_ORIENTATIONS, LANDSCAPE_ONLY},
    {"iOS", SDL_HINT_ORIENTATIONS, LANDSCAPE_ONLY},
    {"Android", SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"},
};

}  // namespace

const char* stageOrientation(SDL_DisplayOrientation orientation) {
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE: return StageOrientationEvent::ROTATED_RIGHT;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return StageOrientationEvent::ROTATED_LEFT;
        case SDL_ORIENTATION_PORTRAIT: return StageOrientationEvent::DEFAULT;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return StageOrientationEvent::UPSIDE_DOWN;
        // Null tells both callers below to leave the stage as it is.
        default: return nullptr;
    }
}

std::vector<std::pair<const char*, const char*>> mobileHints(const std::string& sdlPlatform) {
    std::vector<std::pair<const char*, const char*>> hints;
    for (const auto& h : HINTS)
        if (sdlPlatform == h.platform) hints.emplace_back(h.hint, h.value);
    return hints;
}

void applyMobileHints() {
    const char* platform = SDL_GetPlatform();
    // A std::string must not be built from a null pointer, hence the fallback.
    for (const auto& [hint, value] : mobileHints(platform ? platform : "")) SDL_SetHint(hint, value);
}

namespace {

/// The display the window shows on, or -1 when SDL cannot say.
int displayOf(SDL_Window* window) { return window ? SDL_GetWindowDisplayIndex(window) : -1; }

}  // namespace

void startOrientation(Stage& stage, SDL_Window* window) {
    const int display = displayOf(window);
    // When the window's display is unknown, display 0 is asked instead.
    if (const char* name = stageOrientation(SDL_GetDisplayOrientation(display < 0 ? 0 : display)))
        stage.setOrientation(name);
}

void translateDisplayEvent(const SDL_DisplayEvent& event, Stage& stage, SDL_Window* window) {
    if (event.event != SDL_DISPLAYEVENT_ORIENTATION) return;
    const int display = displayOf(window);
    // With the window on display 1, a turn of display 0 is dropped; if the window's display is
    // unknown (-1), a turn of any display passes.
    if (display >= 0 && static_cast<int>(event.display) != display) return;
    // For an orientation event, data1 carries the new SDL_DisplayOrientation.
    if (const char* name = stageOrientation(static_cast<SDL_DisplayOrientation>(event.data1)))
        stage.handleOrientationChanging(name);
}

}  // namespace platform
