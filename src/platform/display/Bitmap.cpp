// BitmapData over cairo image surfaces, and the Bitmap node that shows one.
#include "platform/display/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/StorageFolder.h"
#include "platform/display/PixelFormat.h"

namespace platform {
namespace {

// Negative sizes become zero here just as they do for mWidth and mHeight, so the surface and the
// stored size agree.
cairo_surface_t* createSurface(int width, int height, bool transparent) {
    return cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                      std::max(0, width), std::max(0, height));
}

/// Fills pixels with `argb` replacing what is there (opaque images keep full alpha).
void fillPixels(cairo_surface_t* s, bool transparent, const Rectangle& r, uint32_t argb) {
    cairo_t* cr = cairo_create(s);
    // SOURCE replaces pixels. With cairo's default OVER, a fill of alpha 0 would leave the old
    // picture standing instead of erasing it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    double a = transparent ? ((argb >> 24) & 0xFF) / 255.0 : 1.0;
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, a);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillARGB)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)), mTransparent(transparent),
      mSurface(createSurface(width, height, transparent)) {
    // A size cairo cannot allocate leaves an error surface with no pixels: the image is empty.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) mWidth = mHeight = 0;
    // A fresh cairo image is all zero: transparent black, and black in an opaque image (whose
    // fourth byte is never read). Only another fill needs painting.
    if (transparent ? fillARGB != 0 : (fillARGB & 0xFFFFFFu) != 0)
        fillPixels(mSurface, mTransparent, {0, 0, static_cast<double>(mWidth), static_cast<double>(mHeight)},
                   fillARGB);
}

// No viewer list needs clearing: each Bitmap in mViewers shares ownership of this object, so the
// list is empty by the time the last owner lets go.
BitmapData::~BitmapData() { cairo_surface_destroy(mSurface); }

std::shared_ptr<BitmapData> BitmapData::atScale(double width, double height, double pixelScale, bool transparent,
                                                uint32_t fillARGB) {
    // Written as a negated comparison so that NaN also falls back to 1. contentBounds() divides by
    // this scale, so it must stay finite and above zero.
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) pixelScale = 1;
    // A hair of slack so that 620 units at 1.1 are 682 pixels, not 681.
    auto side = [&](double units) {
        const double px = std::floor(units * pixelScale + 1e-6);
        // The clamp keeps the cast to int in range: 0.4 units at scale 1.5 floor to 0 and become 1
        // pixel.
        return std::isfinite(px) ? static_cast<int>(std::clamp(px, 1.0, 1e9)) : 1;
    };
    auto data = std::make_shared<BitmapData>(side(width), side(height), transparent, fillARGB);
    data->mPixelScale = pixelScale;
    return data;
}

namespace {

/// Hands cairo's PNG reader the bytes in order.
struct PngBytes {
    const std::string& bytes;
    size_t at = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngBytes*>(closure);
    // `at` never passes the end, so the subtraction cannot wrap. A request for more than is left
    // fails whole, which makes a truncated file end as null in fromPngData().
    if (source->bytes.size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->bytes.data() + source->at, length);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::shared_ptr<BitmapData> BitmapData::fromPng(const std::string& path) {
    const auto bytes = base::readWholeFile(path);
    return bytes ? fromPngData(*bytes) : nullptr;
}

std::shared_ptr<BitmapData> BitmapData::fromPngData(const std::string& bytes) {
    PngBytes source{bytes};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readPngBytes, &source);
    // On failure cairo returns an error surface, not null, so the status decides, and the surface
    // is released on both paths.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return nullptr;
    }
    bool transparent = cairo_image_surface_get_format(png) != CAIRO_FORMAT_RGB24;
    // Repainting into a surface of our own leaves the pixels in one of the two 32-bit formats that
    // getPixel32() can read, whatever format the decoder chose.
    auto data = std::make_shared<BitmapData>(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png),
                                             transparent, 0);
    cairo_t* cr = cairo_create(data->mSurface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return data;
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (r.isEmpty() || mWidth == 0 || mHeight == 0) return;
    // Flash fills whole pixels: snap the rectangle to the pixel grid.
    const Rectangle p = Matrix::scaling(mPixelScale, mPixelScale).transformRect(r);
    // Rounds outwards: x from 1 to 4 units at scale 1.5 is 1.5 to 6 pixels, so columns 1 to 5 are
    // filled.
    double x0 = std::floor(p.x), y0 = std::floor(p.y);
    double x1 = std::ceil(p.right()), y1 = std::ceil(p.bottom());
    fillPixels(mSurface, mTransparent, {x0, y0, x1 - x0, y1 - y0}, argb);
    cairo_surface_flush(mSurface);
    changed();
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    // Finishes pending cairo drawing before the memory is read directly.
    cairo_surface_flush(mSurface);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    int stride = cairo_image_surface_get_stride(mSurface);
    // The stride counts bytes and may include padding, so the row is found in bytes before the
    // cast to 32-bit pixels.
    uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
    if (!mTransparent) return 0xFF000000u | (p & 0x00FFFFFFu);
    // ARGB32 holds colours already multiplied by alpha: half-transparent pure red is stored as
    // 0x80800000.
    return unpremultiply(p);
}

// The pixel scale is not written: an image made at scale 2 loads back at scale 1, twice as large
// in units.
bool BitmapData::savePng(const std::string& path) const {
    cairo_surface_flush(mSurface);
    return cairo_surface_write_to_png(mSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void BitmapData::changed() {
    // These raw pointers stay valid because a Bitmap removes itself before it dies or changes
    // image.
    for (Bitmap* b : mViewers) b->invalidate();
}

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : mData(std::move(data)), mSmoothing(smoothing) {
    // Tests mData, since `data` was emptied by the move.
    if (mData) mData->mViewers.push_back(this);
}

Bitmap::~Bitmap() {
    if (mData) std::erase(mData->mViewers, this);
}

void Bitmap::setBitmapData(BitmapDataPtr d) {
    // Setting the same image again still requests a repaint, and returning early keeps the node
    // from being listed twice.
    if (d == mData) {
        invalidate();
        return;
    }
    // Must come before the swap: it notes the area the old image covers, which a smaller new image
    // would otherwise leave unpainted.
    invalidate();
    if (mData) std::erase(mData->mViewers, this);
    mData = std::move(d);
    if (mData) mData->mViewers.push_back(this);
    invalidate();
}

void Bitmap::setSmoothing(bool s) {
    if (mSmoothing == s) return;
    invalidate();
    mSmoothing = s;
}

void Bitmap::setPixelSnapping(bool s) {
    if (mPixelSnapping == s) return;
    invalidate();
    mPixelSnapping = s;
}

Rectangle Bitmap::contentBounds() const {
    if (!mData) return {};
    // Pixels back to units: 682 pixels at scale 1.1 measure 620.
    return {0, 0, mData->width() / mData->pixelScale(), mData->height() / mData->pixelScale()};
}

}  // namespace platform
