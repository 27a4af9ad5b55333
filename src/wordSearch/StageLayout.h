// Fitting the 1067 x 720 design space to the device: root transform and layout bounds.
#pragma once

#include <optional>

#include "platform/geom/Geometry.h"

namespace wordSearch {

/// What the resize handling reads from the device.
struct StageFacts {
    /// The stage's width and height (device pixels on a phone, design units on a desktop).
    double stageWidth = 1067;
    double stageHeight = 720;
    /// Android or iOS: the root scales itself.
    bool mobile = false;
    /// Windows keeps the stage size; elsewhere the screen resolution is used.
    bool windows = false;
    /// The ad-supported edition keeps a strip free for the banner.
    bool lite = false;
    /// The device's screen resolution in pixels.
    platform::Point screenResolution{1067, 720};
    /// The desktop window's size, when there is one.
    std::optional<platform::Point> windowSize;
};

/// The visible edges of the screen in design units, and the scale of the design space.
struct LayoutBounds {
    double topY = 0;
    double bottomY = 720;
    double leftX = 0;
    /// Unset when this layout leaves the right edge as it was (phones).
    std::optional<double> rightX;
    double scalingFactor = 1;
};

/// Where the root goes on a phone or tablet; a desktop keeps scale 1 at the origin.
struct RootPlacement {
    double scale = 1;
    double x = 0;
    double y = 0;
};

/// The result of one run of the resize handling.
struct StageLayout {
    LayoutBounds bounds;
    /// Set on phones and tablets only.
    std::optional<RootPlacement> root;
};

/// Computes the layout for the given device facts. Pure: callers apply the result.
StageLayout computeStageLayout(const StageFacts& facts);

}  // namespace wordSearch
