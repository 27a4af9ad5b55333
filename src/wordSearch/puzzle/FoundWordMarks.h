// The found words' marks: one band per found run, from its first tile to its last, on the
// board's hidden layer that is drawn into the tiles image.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/Graphics.h"
#include "wordSearch/model/board/Cell.h"
#include "wordSearch/puzzle/StrokeLook.h"

namespace wordSearch {

/// One end of a run: its cell and that tile's corner in grid units.
struct RunEnd {
    Cell cell;
    platform::Point corner;
};

/// The run two runs on one line make when they share at least two cells (one band is drawn
/// once where a band drawn over another would darken it); nullopt otherwise. Runs are given by
/// their two ends, first cell first.
std::optional<std::pair<RunEnd, RunEnd>> joinedRun(const std::pair<RunEnd, RunEnd>& a, const std::pair<RunEnd, RunEnd>& b);

class FoundWordMarks {
public:
    /// Marks go onto `layer` from now on (null: kept, drawn nowhere).
    void setLayer(platform::DisplayObjectContainerPtr layer) { mLayer = std::move(layer); }
    /// The look of the marks made from now on.
    void setLook(const StrokeLook& look) { mLook = look; }
    /// Marks a found run in `colour` (0xRRGGBB), on top of the marks before it, at `scale` grid
    /// units a template unit: one band from `first` to `last`, or the band of that colour it
    /// shares two cells of a line with, lengthened over both.
    void add(RunEnd first, RunEnd last, double scale, uint32_t colour);
    /// Takes every mark off its layer and forgets it.
    void clear();
    /// The marks' shapes, bottom first.
    std::vector<platform::ShapePtr> shapes() const;
    const StrokeLook& look() const { return mLook; }

private:
    struct Mark {
        RunEnd first, last;
        double scale;
        uint32_t colour;
        platform::ShapePtr shape;
    };
    void draw(Mark& mark) const;

    platform::DisplayObjectContainerPtr mLayer;
    StrokeLook mLook;
    std::vector<Mark> mMarks;
};

}  // namespace wordSearch
