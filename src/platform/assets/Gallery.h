// The art review gallery: every template, every frame, as PNG files with an index page.
#pragma once

#include <filesystem>

#include "platform/assets/AssetLibrary.h"

namespace platform {

/// Renders every template of `library`, every frame, into `dir` ("<Template>_<frame>.png",
/// over a grey checker so that white shows) and writes `dir/index.html` listing them with
/// frame numbers and labels. Creates `dir` when needed. Each template is drawn at the union
/// of its bounds over all frames, so its frames line up. Text uses the fonts the renderer
/// was given (the running application's, or text::useFontFolder). Returns the number of
/// images written; throws std::runtime_error when a file cannot be written.
int writeGallery(const AssetLibrary& library, const std::filesystem::path& dir);

}  // namespace platform
