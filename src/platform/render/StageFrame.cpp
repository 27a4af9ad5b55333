// The window's picture: the changed area of the stage in pixels, clipped, cleared and redrawn.
#include "platform/render/StageFrame.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/render/Cover.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/services/HeapPolicy.h"

namespace platform {

namespace {

/// Room around a changed area for antialiasing, in pixels.
constexpr int EDGE = 2;
/// Levels below the stage where a screen's background lies (the stage, the root, a screen).
constexpr int COVER_LEVELS = 2;

/// The pixels to repaint for a changed area: each rectangle through `m`, out to whole pixels
/// with the antialiasing edge, cut to the image.
cairo_region_t* regionOf(const ChangedArea::Taken& changed, const Matrix& m, int w, int h) {
    cairo_region_t* region = cairo_region_create();
    for (const Rectangle& r : changed.rects) {
        Rectangle p = m.transformRect(r);
        int x0 = std::max(static_cast<int>(std::floor(p.x)) - EDGE, 0);
        int y0 = std::max(static_cast<int>(std::floor(p.y)) - EDGE, 0);
        int x1 = std::min(static_cast<int>(std::ceil(p.right())) + EDGE, w);
        int y1 = std::min(static_cast<int>(std::ceil(p.bottom())) + EDGE, h);
        if (x1 <= x0 || y1 <= y0) continue;
        cairo_rectangle_int_t rect{x0, y0, x1 - x0, y1 - y0};
        cairo_region_union_rectangle(region, &rect);
    }
    return region;
}

/// Most boxes a draw walks the stage for, one at a time; more are drawn in one walk.
constexpr size_t MAX_BOXES = 8;

/// The region's rectangles (bands from top to bottom, left to right in each) with those that
/// continue one another downwards (the same columns, touching) joined into one box.
std::vector<StageFrame::PixelRect> boxesOf(const cairo_region_t* region) {
    std::vector<StageFrame::PixelRect> boxes;
    const int n = cairo_region_num_rectangles(region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        auto below = std::find_if(boxes.begin(), boxes.end(), [&](const StageFrame::PixelRect& b) {
            return b.x == r.x && b.width == r.width && b.y + b.height == r.y;
        });
        if (below != boxes.end()) {
            below->height += r.height;
        } else {
            boxes.push_back({r.x, r.y, r.width, r.height});
        }
    }
    return boxes;
}

}  // namespace

StageFrame::~StageFrame() {
    if (mSurface) cairo_surface_destroy(mSurface);
}

bool StageFrame::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (mSurface && !mAttached && width == mWidth && height == mHeight) return true;
    // A window's frame and the layers cached at its pixels are the process's largest blocks.
    keepLargeBlocksOutOfTheHeap();
    mAttached = nullptr;
    return take(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), width, height);
}

bool StageFrame::attach(unsigned char* pixels, int width, int height, int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width))
        return false;
    if (mSurface && mAttached == pixels && width == mWidth && height == mHeight && stride == this->stride()) return true;
    keepLargeBlocksOutOfTheHeap();
    mAttached = pixels;
    return take(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride), width, height);
}

bool StageFrame::take(cairo_surface_t* surface, int width, int height) {
    if (mSurface) cairo_surface_destroy(mSurface);
    mSurface = surface;
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mSurface);
        mSurface = nullptr;
        mAttached = nullptr;
        mWidth = mHeight = 0;
        return false;
    }
    mWidth = width;
    mHeight = height;
    mFresh = true;
    return true;
}

Matrix StageFrame::stageToPixels(const Stage& stage) const { return stageToPixels(stage, mWidth, mHeight); }

Matrix StageFrame::stageToPixels(const Stage& stage, int width, int height) {
    if (stage.scaleMode() != ScaleMode::ShowAll) return {};
    return fitLetterbox(stage.designWidth(), stage.designHeight(), width, height).toPixels();
}

StageFrame::Repaint StageFrame::draw(Stage& stage, bool whole) {
    const Matrix m = stageToPixels(stage);
    // First, so that the images kept at the stage's scale are made again before it is drawn
    // (their changes are part of the area taken next).
    if (mSurface) stage.setContentsScaleFactor(m.a);
    ChangedArea::Taken changed = stage.takeChangedArea();
    if (!mSurface) return {};
    cairo_region_t* region;
    if (whole || mFresh || stage.quality() != mDrawnQuality || !(m == mDrawnMatrix)) {
        cairo_rectangle_int_t all{0, 0, mWidth, mHeight};
        region = cairo_region_create_rectangle(&all);
    } else {
        region = regionOf(changed, m, mWidth, mHeight);
    }
    mFresh = false;
    mDrawnQuality = stage.quality();
    mDrawnMatrix = m;
    Repaint out;
    const int n = cairo_region_num_rectangles(region);
    if (n == 0) {
        cairo_region_destroy(region);
        return out;
    }

    // Only the changed pixels are repainted; the rest of the image stays as it was. Each box is
    // drawn under a clip of its own rectangle: cairo fills a path under a clip of many
    // rectangles far more slowly than under one, and the walk skips what lies outside the box.
    out.rects = boxesOf(region);
    for (const PixelRect& r : out.rects) out.pixels += static_cast<long>(r.width) * r.height;
    cairo_rectangle_int_t e;
    cairo_region_get_extents(region, &e);
    cairo_t* cr = cairo_create(mSurface);
    // Draws the stage under a clip of `rects`, which lie within `extents`.
    auto drawUnder = [&](const std::vector<PixelRect>& rects, const PixelRect& extents) {
        cairo_save(cr);
        for (const PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        // Black only where the stage draws nothing: not needed under a screen's opaque background.
        const Rectangle area{double(extents.x), double(extents.y), double(extents.width), double(extents.height)};
        if (!coveredWithin(stage, m, area, COVER_LEVELS)) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
        }
        Renderer::render(cr, stage, m, stage.quality());
        cairo_restore(cr);
    };
    if (out.rects.size() <= MAX_BOXES) {
        for (const PixelRect& r : out.rects) drawUnder({r}, r);
    } else {
        drawUnder(out.rects, {e.x, e.y, e.width, e.height});
    }
    cairo_destroy(cr);
    cairo_surface_flush(mSurface);

    cairo_region_destroy(region);
    out.x = e.x;
    out.y = e.y;
    out.width = e.width;
    out.height = e.height;
    return out;
}

const unsigned char* StageFrame::pixels() const { return mSurface ? cairo_image_surface_get_data(mSurface) : nullptr; }

int StageFrame::stride() const { return mSurface ? cairo_image_surface_get_stride(mSurface) : 0; }

}  // namespace platform
