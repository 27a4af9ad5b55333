// Draws a display tree with cairo (text through the text layout). The only place that knows how nodes look.
#pragma once

#include <filesystem>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

class AssetFolder;

class Renderer {
public:
    /// Draws `node` and its subtree through `base` (node-local to device), ignoring the node's
    /// own transform but honouring its alpha, visibility and tint.
    static void render(cairo_t* cr, const DisplayObject& node, const Matrix& base, Quality quality);
    /// Measures text laid out as the field lays it out.
    static Point measureText(const class TextField& field);
    /// Registers the shipped fonts of `dir` as the only fonts of text layout (once per
    /// process). Without this call the running application's "<assetDir>/fonts" is used on
    /// first use. False when the folder holds no font.
    static bool useFontFolder(const std::filesystem::path& dir);
    /// The same for the fonts the asset folder's manifest lists (text::useFonts).
    static bool useFonts(const AssetFolder& assets);
};

}  // namespace platform
