// Images: BitmapData (a cairo image surface) and the Bitmap node that shows one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

enum class Quality { Best, Medium, Low };

class BitmapData {
public:
    /// A w×h image filled with `fillARGB` (0xAARRGGBB). Opaque images ignore the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillARGB = 0);
    /// An image of `width` × `height` units kept at `pixelScale` pixels a unit (each side
    /// floor(units × scale) pixels, at least one), for a picture shown at that scale: pass the
    /// stage's contentsScaleFactor() and a Bitmap shows it at the units' size with a 1:1 copy of
    /// its pixels. Drawing into it and filling it take units.
    static std::shared_ptr<BitmapData> atScale(double width, double height, double pixelScale,
                                               bool transparent = true, uint32_t fillARGB = 0);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    /// Loads a PNG file; null when it cannot be read.
    static std::shared_ptr<BitmapData> fromPng(const std::string& path);
    /// Decodes a PNG file's bytes; null when they are not one.
    static std::shared_ptr<BitmapData> fromPngData(const std::string& bytes);

    /// The size in pixels.
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool transparent() const { return mTransparent; }
    /// Pixels a unit (1 unless made for a scale).
    double pixelScale() const { return mPixelScale; }

    /// Renders `source` and its subtree into the image, through `matrix` (source's local
    /// coordinates to image units, pixels at scale 1), at `quality`. Alpha and tint apply as
    /// on screen; the source's own transform is not applied (as in Flash). The renderer's
    /// entry point: defined in render/DisplayDrawing.cpp.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, Quality quality = Quality::Best);
    /// Replaces the whole pixels that `r` (units) touches with `argb`.
    void fillRect(const Rectangle& r, uint32_t argb);
    /// Un-premultiplied 0xAARRGGBB at a pixel; 0 outside the image.
    uint32_t getPixel32(int x, int y) const;
    bool savePng(const std::string& path) const;

    cairo_surface_t* surface() const { return mSurface; }

private:
    friend class Bitmap;
    /// The image changed: every Bitmap showing it is marked changed.
    void changed();
    int mWidth, mHeight;
    bool mTransparent;
    double mPixelScale = 1;
    cairo_surface_t* mSurface;
    /// The Bitmap nodes that show this image (they add and remove themselves).
    std::vector<class Bitmap*> mViewers;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = true);
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    const char* kind() const override { return "Bitmap"; }
    const BitmapDataPtr& bitmapData() const { return mData; }
    void setBitmapData(BitmapDataPtr d);
    bool smoothing() const { return mSmoothing; }
    void setSmoothing(bool s);
    /// Flash's pixel snapping: drawn at its image's own scale (within 0.1 %, unrotated), the
    /// image goes to the nearest whole pixels as an exact copy, so that it stays sharp wherever
    /// it lies; otherwise it is drawn where it lies, resampled. Off: snapped only when it already
    /// lies on whole pixels.
    bool pixelSnapping() const { return mPixelSnapping; }
    void setPixelSnapping(bool s);
    bool isInteractive() const override { return false; }

protected:
    Rectangle contentBounds() const override;
    bool hitTestContent(Point p) const override { return contentBounds().contains(p.x, p.y); }

private:
    BitmapDataPtr mData;
    bool mSmoothing;
    bool mPixelSnapping = false;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace platform
