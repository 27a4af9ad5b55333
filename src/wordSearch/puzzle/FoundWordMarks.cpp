// The found words' marks: one band per found run on the hidden layer of the tiles image.
#include "wordSearch/puzzle/FoundWordMarks.h"

#include <algorithm>
#include <cstdlib>

#include "libs/utils/ClipUtil.h"

namespace wordSearch {

// Keeps the bands of found runs and merges runs that overlap on a line. A new run is first
// compared with the marks of its own colour and scale; the first one joinedRun can combine it with
// takes the combined ends and is redrawn in its existing shape. Otherwise the run gets a shape of
// its own on the layer, above the earlier ones.
std::optional<std::pair<RunEnd, RunEnd>> joinedRun(const std::pair<RunEnd, RunEnd>& a,
                                                   const std::pair<RunEnd, RunEnd>& b) {
    const Cell a0 = a.first.cell, a1 = a.second.cell;
    const Step along = signOf(stepBetween(a0, a1));
    if ((along.x == 0 && along.y == 0) || !isStraightRun(a0, a1)) return std::nullopt;
    // Both of b's cells on a's line: their offset from a's first cell is a multiple of the step.
    auto onLine = [&](Cell c) {
        const int dc = c.column - a0.column, dr = c.row - a0.row;
        // Cross-multiplying avoids dividing by a zero step: on a diagonal step (1, 1) an offset of
        // (2, 2) passes and (2, 1) does not.
        return dc * along.y == dr * along.x;
    };
    if (!onLine(b.first.cell) || !onLine(b.second.cell)) return std::nullopt;
    // Places along the line, in steps from a's first cell.
    auto place = [&](Cell c) { return along.x != 0 ? (c.column - a0.column) * along.x : (c.row - a0.row) * along.y; };
    const RunEnd* ends[] = {&a.first, &a.second, &b.first, &b.second};
    // Places grow in a's direction, so aHigh is positive even for a run going left: columns 5 to 2
    // give (2 - 5) * -1 = 3.
    const int aLow = 0, aHigh = place(a1);
    const int bLow = std::min(place(b.first.cell), place(b.second.cell));
    const int bHigh = std::max(place(b.first.cell), place(b.second.cell));
    // Places 0..3 and 2..5 share 3 - 2 + 1 = 2 cells and join; 0..3 and 3..6 share one and stay
    // apart.
    if (std::min(aHigh, bHigh) - std::max(aLow, bLow) + 1 < 2) return std::nullopt;
    const auto byPlace = [&](const RunEnd* x, const RunEnd* y) { return place(x->cell) < place(y->cell); };
    const RunEnd* low = *std::min_element(std::begin(ends), std::end(ends), byPlace);
    const RunEnd* high = *std::max_element(std::begin(ends), std::end(ends), byPlace);
    // The result runs in a's direction, even when b was given backwards.
    return std::make_pair(*low, *high);
}

void FoundWordMarks::draw(Mark& mark) const {
    drawRun(mark.shape->graphics(), {mark.first.corner, mark.last.corner}, true, mLook, mark.scale, mark.colour);
}

void FoundWordMarks::add(RunEnd first, RunEnd last, double scale, uint32_t colour) {
    for (Mark& mark : mMarks) {
        if (mark.colour != colour || mark.scale != scale) continue;
        if (const auto joined = joinedRun({mark.first, mark.last}, {first, last})) {
            mark.first = joined->first;
            mark.last = joined->second;
            draw(mark);
            return;
        }
    }
    Mark mark{first, last, scale, colour, std::make_shared<platform::Shape>()};
    mark.shape->setMouseEnabled(false);
    draw(mark);
    if (mLayer) mLayer->addChild(mark.shape);
    mMarks.push_back(std::move(mark));
}

void FoundWordMarks::clear() {
    for (const Mark& mark : mMarks) lu::ClipUtil::removeFromParent(mark.shape);
    mMarks.clear();
}

std::vector<platform::ShapePtr> FoundWordMarks::shapes() const {
    std::vector<platform::ShapePtr> out;
    for (const Mark& mark : mMarks) out.push_back(mark.shape);
    return out;
}

}  // namespace wordSearch
