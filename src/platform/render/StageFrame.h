// The picture a window shows: the whole stage in an image of the window's pixel size, repainted
// only where it changed.
#pragma once

#include "platform/display/Bitmap.h"
#include "platform/geom/Geometry.h"

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Stage;

class StageFrame {
public:
    /// A rectangle of whole pixels.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// The pixels one draw repainted: their bounding box, the rectangles they make up, and how
    /// many they were.
    struct Repaint {
        int x = 0, y = 0, width = 0, height = 0;
        long pixels = 0;
        std::vector<PixelRect> rects;
        bool empty() const { return width <= 0 || height <= 0; }
    };

    StageFrame() = default;
    ~StageFrame();
    StageFrame(const StageFrame&) = delete;
    StageFrame& operator=(const StageFrame&) = delete;

    /// Makes the image w×h pixels; a new size is repainted whole at the next draw. False when
    /// the image cannot be made.
    bool resize(int width, int height);
    /// Draws into pixels that someone else owns (a window's own framebuffer): `width` × `height`
    /// opaque 32-bit pixels as `pixels()` describes, rows `stride` bytes apart; they must outlive
    /// the frame or the next attach or resize. New pixels are repainted whole at the next draw.
    /// False when cairo cannot draw there (the frame then has no image).
    bool attach(unsigned char* pixels, int width, int height, int stride);
    /// Repaints the stage where it changed since the last draw (takes the stage's changed
    /// area), or everything when `whole`, after a resize, or when the stage's quality or scale
    /// mode differs from the last draw's. The stage goes through the letterbox fit of the image
    /// (ShowAll) or one to one (NoScale), with no clip to the design area. First it tells the
    /// stage the scale it is drawn at (Stage::setContentsScaleFactor).
    Repaint draw(Stage& stage, bool whole = false);
    /// Stage coordinates to the image's pixels.
    Matrix stageToPixels(const Stage& stage) const;
    /// Stage coordinates to the pixels of a window of `width` × `height` that shows the stage.
    static Matrix stageToPixels(const Stage& stage, int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    /// The image: opaque 32-bit pixels (cairo RGB24, SDL's ARGB8888), rows `stride()` bytes apart.
    const unsigned char* pixels() const;
    int stride() const;
    cairo_surface_t* surface() const { return mSurface; }

private:
    /// Takes `surface` as the image (null or failed: none).
    bool take(cairo_surface_t* surface, int width, int height);

    cairo_surface_t* mSurface = nullptr;
    const unsigned char* mAttached = nullptr;  ///< the pixels attached, when they are not our own
    int mWidth = 0, mHeight = 0;
    bool mFresh = true;
    /// How the last draw drew the stage.
    Quality mDrawnQuality = Quality::Best;
    Matrix mDrawnMatrix;
};

}  // namespace platform
