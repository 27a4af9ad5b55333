// The device's turns as the stage's orientation notices, and the hints that keep a phone landscape.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

class Stage;

/// The stage's name for one of SDL's display orientations, named from a phone's natural one
/// (upright portrait): landscape with the right side up is "rotatedRight", with the left side up
/// "rotatedLeft", portrait "default", upside down "upsideDown"; null for an unknown orientation.
const char* stageOrientation(SDL_DisplayOrientation orientation);

/// The hints SDL needs before its video starts on `sdlPlatform` (SDL_GetPlatform()'s name): on
/// phones and tablets the two landscape orientations only, and on Android the back button kept
/// for the game (as the key "Back") instead of leaving the application. None on a desktop.
std::vector<std::pair<const char*, const char*>> mobileHints(const std::string& sdlPlatform);
/// Sets mobileHints() of the platform SDL runs on.
void applyMobileHints();

/// Tells the stage the orientation of the display that `window` is on, as the application starts.
void startOrientation(Stage& stage, SDL_Window* window);
/// A turn of the display that `window` is on becomes the stage's orientation-changing notice
/// (which the application may refuse); other display events and other displays change nothing.
void translateDisplayEvent(const SDL_DisplayEvent& event, Stage& stage, SDL_Window* window);

}  // namespace platform
