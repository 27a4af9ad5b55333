// The display list's ways into the renderer: a subtree drawn into a BitmapData, a text field's
// measured text. The display classes declare them; they are defined here, beside the renderer,
// so that display/ includes nothing of render/.
#include <cairo.h>

#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace platform {

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, Quality quality) {
    if (mWidth == 0 || mHeight == 0) return;
    cairo_t* cr = cairo_create(mSurface);
    Renderer::render(cr, source, Matrix::scaling(mPixelScale, mPixelScale) * matrix, quality);
    cairo_destroy(cr);
    cairo_surface_flush(mSurface);
    changed();
}

double TextField::textWidth() const { return Renderer::measureText(*this).x; }
double TextField::textHeight() const { return Renderer::measureText(*this).y; }

}  // namespace platform
