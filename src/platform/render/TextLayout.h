// Text layout for the renderer: the game's own fonts, the laid-out text of text fields, a cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/geom/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

class AssetFolder;
class TextField;

namespace text {

/// Space between the text box's edge and its text, as Flash leaves it (local units).
constexpr double GUTTER = 2;

/// Makes the fonts of `dir` (the asset folder's "fonts") the only fonts text is laid out with:
/// their files are opened, nothing else is configured. Done once per process; later calls with
/// the same folder are no-ops. False when the folder holds no usable font (text then falls back
/// to the system's fonts, with a warning).
bool useFontFolder(const std::filesystem::path& dir);
/// The same for the fonts that the asset folder's manifest lists in its "fonts" folder, read
/// through the folder (so from inside a package too). Throws AssetError for a broken manifest.
bool useFonts(const AssetFolder& assets);

/// Size of the laid-out text of the field, without the gutters.
Point measure(const TextField& field);

/// Draws the field's text in its box (clipped to it) at the cairo context's current matrix,
/// with the field's colour at `alpha`.
void draw(cairo_t* cr, const TextField& field, double alpha);

/// Number of layouts kept in the cache (tests and benchmarks).
size_t cachedLayouts();

/// Lookups of the layout cache since the process started.
struct LayoutCacheStats {
    uint64_t hits = 0;
    uint64_t misses = 0;
};
LayoutCacheStats layoutCacheStats();
/// The most layouts the cache keeps (256 unless changed; benchmarks try others). The least
/// recently used go first.
void setLayoutCacheCapacity(size_t layouts);

}  // namespace text
}  // namespace platform
