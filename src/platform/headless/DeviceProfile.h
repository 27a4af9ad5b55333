// The headless device of a run chosen by name on the command line: a phone or a tablet.
#pragma once

#include <optional>
#include <string>

#include "platform/headless/HeadlessDevice.h"

namespace platform {

/// The profile that `text` names: "phone" (HeadlessConfig::phone()), "tablet"
/// (HeadlessConfig::tablet()), or either with its own screen, "phone=WxH". The screen is the
/// landscape one the game is played on, so its width is the longer side. nullopt for anything
/// else, with the reason in `error`.
std::optional<HeadlessConfig> deviceProfile(const std::string& text, std::string& error);

}  // namespace platform
