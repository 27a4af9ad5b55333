// Sizes written as text, "1280x800": the command line's window and the runner's pictures.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

/// Reads "WxH" (for example "1280x800"); nullopt unless both are positive whole numbers.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

}  // namespace platform
