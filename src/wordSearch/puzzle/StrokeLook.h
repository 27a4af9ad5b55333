// How a run of tiles is drawn as one band: the look a highlighter or liner template gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace wordSearch {

/// A band's colours and size, in the template's units (a tile's hotspot is 64 × 64 of them).
struct StrokeLook {
    uint32_t fill = 0;
    double fillAlpha = 0;
    uint32_t outline = 0;
    double outlineAlpha = 0;
    /// 0: no outline.
    double outlineWidth = 0;
    /// Half the band's width.
    double radius = 0;
    /// The middle of a tile, where the band's centre line passes.
    platform::Point centre;
    bool empty() const { return radius <= 0; }
    /// How far the band reaches from its centre line, outline included.
    double reach() const { return radius + outlineWidth / 2; }
};

/// The look of the child `piece` of `clip` (the lone piece "mc_start_0_0", or a highlighter's
/// miss "mc_miss"): its first filled path gives the colour, the opacity, the radius and the
/// centre (the path's bounds), its first stroked path the outline. Empty without such a child.
StrokeLook readStrokeLook(const platform::DisplayObjectContainer& clip, const std::string& piece);

/// Draws a run of tiles into `g`, replacing what it held: the tiles' corners (grid units) in
/// order, at `scale` grid units a template unit. A straight run is one band from the first
/// tile's centre to the last one's, with round ends; a bent run a round dot on each tile.
/// `fill` stands for the look's own fill colour when given.
void drawRun(platform::Graphics& g, const std::vector<platform::Point>& corners, bool straight,
             const StrokeLook& look, double scale, std::optional<uint32_t> fill = std::nullopt);

/// The area (grid units) a band between the centres of the tiles at two corners covers, with a
/// unit's margin for the anti-aliased edge.
platform::Rectangle bandArea(platform::Point fromCorner, platform::Point toCorner, const StrokeLook& look, double scale);

}  // namespace wordSearch
