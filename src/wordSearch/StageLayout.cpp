// The scaling arithmetic of the design space, for phones (the root scales) and desktops.
#include "wordSearch/StageLayout.h"

#include <algorithm>

#include "wordSearch/Globals.h"

namespace wordSearch {

namespace {

constexpr double DESIGN_W = Globals::MOVIE_WIDTH;
constexpr double DESIGN_H = Globals::MOVIE_HEIGHT;

/// The largest scale at which the whole design space fits into w x h.
double fitScale(double w, double h) {
    double s = w / DESIGN_W;
    if (s * DESIGN_H > h) s = h / DESIGN_H;
    return s;
}

/// The desktop bounds: the platform centres the scaled design space (whole pixels) in w x h.
void desktopBounds(double w, double h, double s, double scaledW, double scaledH, LayoutBounds& b) {
    b.bottomY = (h - (h / 2 - scaledH / 2)) / s;
    b.topY = (scaledH / 2 - h / 2) / s;
    b.rightX = (w - (w / 2 - scaledW / 2)) / s;
    b.leftX = (scaledW / 2 - w / 2) / s;
}

}  // namespace

StageLayout computeStageLayout(const StageFacts& facts) {
    double w = facts.stageWidth;
    double h = facts.stageHeight;
    if (facts.mobile) {
        w = std::max(facts.stageWidth, facts.stageHeight);
        h = std::min(facts.stageWidth, facts.stageHeight);
    }
    if (!facts.windows) {
        w = std::max(facts.screenResolution.x, facts.screenResolution.y);
        h = std::min(facts.screenResolution.x, facts.screenResolution.y);
        if (facts.lite) h -= Globals::BANNER_RESERVE_PIXELS;
    }

    StageLayout layout;
    if (facts.mobile) {
        double s = fitScale(w, h);
        // The scaled size in whole pixels, as the device shows it.
        double scaledW = static_cast<int>(s * DESIGN_W);
        double scaledH = static_cast<int>(s * DESIGN_H);
        RootPlacement root{s, w / 2 - scaledW / 2, h / 2 - scaledH / 2};
        layout.root = root;
        layout.bounds.bottomY = (h - root.y) / s;
        layout.bounds.topY = -root.y / s;
        layout.bounds.leftX = 0;
        layout.bounds.scalingFactor = s;
        return layout;
    }

    desktopBounds(w, h, 1, DESIGN_W, DESIGN_H, layout.bounds);
    if (facts.windowSize && facts.windowSize->x > 0 && facts.windowSize->y > 0) {
        w = facts.windowSize->x;
        h = facts.windowSize->y;
        double s = fitScale(w, h);
        double scaledW = static_cast<int>(s * DESIGN_W);
        double scaledH = static_cast<int>(s * DESIGN_H);
        desktopBounds(w, h, s, scaledW, scaledH, layout.bounds);
    }
    layout.bounds.scalingFactor = 1;
    return layout;
}

}  // namespace wordSearch
