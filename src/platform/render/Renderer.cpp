// Walks a display tree and draws it with cairo: shapes, text, bitmaps, alpha, tints and scroll rectangles.
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/Cover.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Tint.h"

namespace platform {
namespace {

struct Occlusion;

/// What a walk needs besides the node: the quality, and the device-space area that can
/// still change (the clip), used to skip leaves that lie wholly outside it.
struct Walk {
    Quality quality;
    Rectangle clip;
    /// Containers above this node in the walk (0 at its root).
    int depth = 0;
    /// Set when the walk draws only what lies before, or from, an opaque image (see Occlusion).
    Occlusion* occlusion = nullptr;
};

/// An opaque image copied 1:1 hides whatever is drawn before it where it lies, so the area
/// around it is walked up to it (`before`), then the whole area from it on: the pixels under
/// it are not drawn only to be covered (at 1080p the board's tiles image hides a third of the
/// window's backdrop).
struct Occlusion {
    const DisplayObject* node = nullptr;
    /// Its containers, from the walk's root down.
    std::vector<const DisplayObject*> ancestors;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< its device pixels within the walk's clip
    bool before = true;
    bool passed = false;
    bool holds(const DisplayObject& n) const { return std::find(ancestors.begin(), ancestors.end(), &n) != ancestors.end(); }
};

/// Levels of a walk whose children are looked at for one that hides those under it: the
/// stage, the application's root and its screens (a screen shown over another, a loader).
constexpr int COVER_LEVELS = 2;

void setSourceColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

bool setMatrix(cairo_t* cr, const Matrix& m) {
    // A singular matrix (a node scaled to zero) would put the context in an error state for
    // good; such a node covers no pixel anyway.
    double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return false;
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
    return true;
}

cairo_antialias_t antialiasFor(Quality q) {
    switch (q) {
        case Quality::Best: return CAIRO_ANTIALIAS_BEST;
        case Quality::Medium: return CAIRO_ANTIALIAS_FAST;
        case Quality::Low: return CAIRO_ANTIALIAS_NONE;
    }
    return CAIRO_ANTIALIAS_DEFAULT;
}

cairo_filter_t filterFor(Quality q, bool smoothing) {
    if (!smoothing || q == Quality::Low) return CAIRO_FILTER_NEAREST;
    return q == Quality::Best ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
}

/// The drawing state every context of a walk starts from (Flash's fill rule and joins).
void prepare(cairo_t* cr, Quality q) {
    cairo_set_antialias(cr, antialiasFor(q));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

/// Device-space clip of the context, in the coordinates that identity user space has.
Rectangle deviceClip(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return {x1, y1, x2 - x1, y2 - y1};
}

bool intersects(const Rectangle& a, const Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

/// True when local `bounds` through `m` may touch the clip (one pixel of slack for
/// antialiasing).
bool mayShow(const Walk& walk, const Matrix& m, const Rectangle& bounds) {
    if (bounds.isEmpty()) return false;
    Rectangle r = m.transformRect(bounds);
    r = {r.x - 1, r.y - 1, r.width + 2, r.height + 2};
    return intersects(r, walk.clip);
}

void setFill(cairo_t* cr, const Fill& fill, double alpha) {
    if (fill.kind == Fill::Kind::Solid) {
        setSourceColor(cr, fill.color, fill.alpha * alpha);
        return;
    }
    cairo_pattern_t* p = fill.kind == Fill::Kind::Linear
                             ? cairo_pattern_create_linear(fill.x0, fill.y0, fill.x1, fill.y1)
                             : cairo_pattern_create_radial(fill.x0, fill.y0, 0, fill.x0, fill.y0, fill.radius);
    for (const auto& s : fill.stops) {
        uint32_t c = s.color;
        cairo_pattern_add_color_stop_rgba(p, std::clamp(s.ratio, 0.0, 1.0), ((c >> 16) & 0xFF) / 255.0,
                                          ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                          std::clamp(s.alpha * fill.alpha * alpha, 0.0, 1.0));
    }
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void tracePath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const auto& c : path.commands) {
        switch (c.op) {
            case PathCommand::Op::MoveTo: cairo_move_to(cr, c.x, c.y); break;
            case PathCommand::Op::LineTo: cairo_line_to(cr, c.x, c.y); break;
            case PathCommand::Op::CurveTo: {
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
                double x0, y0;
                cairo_get_current_point(cr, &x0, &y0);
                // The quadratic curve as the cubic with the same shape.
                cairo_curve_to(cr, x0 + 2.0 / 3.0 * (c.cx - x0), y0 + 2.0 / 3.0 * (c.cy - y0),
                               c.x + 2.0 / 3.0 * (c.cx - c.x), c.y + 2.0 / 3.0 * (c.cy - c.y), c.x, c.y);
                break;
            }
            case PathCommand::Op::Close: cairo_close_path(cr); break;
        }
    }
}

void drawGraphics(cairo_t* cr, const Walk& walk, const Matrix& m, const Graphics& g, double alpha) {
    for (const auto& path : g.paths()) {
        bool fills = path.fill.kind != Fill::Kind::None;
        bool strokes = path.stroke.thickness > 0;
        if ((!fills && !strokes) || path.commands.empty() || !mayShow(walk, m, path.bounds)) continue;
        tracePath(cr, path);
        if (fills) {
            setFill(cr, path.fill, alpha);
            cairo_fill_preserve(cr);
        }
        if (strokes) {
            setSourceColor(cr, path.stroke.color, path.stroke.alpha * alpha);
            cairo_set_line_width(cr, path.stroke.thickness);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }
}

/// Fills `r` with the current source at `alpha` (leaves a clip behind: callers save and restore).
void fillRect(cairo_t* cr, const Rectangle& r, double alpha) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

/// Where an image drawn through `m` is a 1:1 copy of its pixels, at whole pixels (x, y): its
/// pixels map to the device unscaled and unrotated (within 0.1 % when the bitmap snaps, exactly
/// otherwise), and its corner lies on whole pixels (the nearest, when it snaps).
bool pixelCopyAt(const Bitmap& b, const Matrix& m, int& x, int& y) {
    const auto& data = b.bitmapData();
    if (!data) return false;
    const double s = data->pixelScale();
    const Matrix d = m * Matrix::scaling(1 / s, 1 / s);
    const double slack = b.pixelSnapping() ? 1e-3 : 1e-9;
    if (std::abs(d.b) > 1e-9 || std::abs(d.c) > 1e-9 || std::abs(d.a - 1) > slack || std::abs(d.d - 1) > slack) return false;
    const double rx = std::round(d.tx), ry = std::round(d.ty);
    if (!b.pixelSnapping() && (std::abs(d.tx - rx) > 1e-6 || std::abs(d.ty - ry) > 1e-6)) return false;
    if (std::abs(rx) > 1e9 || std::abs(ry) > 1e9) return false;
    x = static_cast<int>(rx);
    y = static_cast<int>(ry);
    return true;
}

void drawBitmap(cairo_t* cr, const Walk& walk, const Matrix& m, const Bitmap& b, double alpha) {
    const auto& data = b.bitmapData();
    if (!data || !data->surface() || !mayShow(walk, m, b.localBounds())) return;
    cairo_save(cr);
    int x = 0, y = 0;
    if (pixelCopyAt(b, m, x, y)) {
        // An image kept at the device's scale: its pixels as they are, sharp.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, data->surface(), x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        fillRect(cr, {double(x), double(y), double(data->width()), double(data->height())}, alpha);
        cairo_restore(cr);
        return;
    }
    const double s = data->pixelScale();
    cairo_set_source_surface(cr, data->surface(), 0, 0);
    if (s != 1) {
        cairo_matrix_t units;
        cairo_matrix_init_scale(&units, s, s);
        cairo_pattern_set_matrix(cairo_get_source(cr), &units);
    }
    cairo_pattern_set_filter(cairo_get_source(cr), filterFor(walk.quality, b.smoothing()));
    // Smoothing samples beyond the image's edge; padding keeps a scaled image's border pixels
    // solid instead of fading them into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    fillRect(cr, {0, 0, data->width() / s, data->height() / s}, alpha);
    cairo_restore(cr);
}

/// A bitmap that draws as a 1:1 copy needs no cached image: the cache would be a copy of it.
bool drawsAsPixelCopy(const DisplayObject& node, const Matrix& m) {
    auto* bitmap = dynamic_cast<const Bitmap*>(&node);
    int x = 0, y = 0;
    return bitmap && node.tint().strength <= 0 && pixelCopyAt(*bitmap, m, x, y);
}

void drawNode(cairo_t* cr, const Walk& walk, const DisplayObject& node, const Matrix& m, double parentAlpha);
/// A child at `m`: inside its scroll rectangle when it has one.
void drawChild(cairo_t* cr, const Walk& walk, const DisplayObject& child, const Matrix& m, double alpha);

/// The first child that shows: under a child that paints the whole area opaquely nothing shows,
/// so the walk starts there (its own drawing is then hidden too, but drawn before it: cheap and
/// rare).
size_t firstShown(const DisplayObjectContainer& container, const Walk& walk, const Matrix& m, double alpha) {
    const auto& children = container.children();
    if (walk.depth >= COVER_LEVELS) return 0;
    for (size_t i = children.size(); i-- > 1;) {
        const auto& child = children[i];
        if (child && !child->scrollRect() && coversOpaquely(*child, m * child->localMatrix(), alpha, walk.clip)) return i;
    }
    return 0;
}

/// True while a walk from an opaque image on has not reached it: what it meets was drawn before.
bool beforeTheOccluder(const Walk& walk) {
    return walk.occlusion && !walk.occlusion->before && !walk.occlusion->passed;
}

/// The node's own content and its children, without its tint.
void drawContent(cairo_t* cr, const Walk& walk, const DisplayObject& node, const Matrix& m, double alpha) {
    if (!beforeTheOccluder(walk) && setMatrix(cr, m)) {
        if (auto* shape = dynamic_cast<const Shape*>(&node)) {
            drawGraphics(cr, walk, m, shape->graphics(), alpha);
        } else if (auto* field = dynamic_cast<const TextField*>(&node)) {
            if (mayShow(walk, m, field->localBounds())) text::draw(cr, *field, alpha);
        } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&node)) {
            drawBitmap(cr, walk, m, *bitmap, alpha);
        } else if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
            if (const Graphics* g = sprite->graphicsOrNull()) drawGraphics(cr, walk, m, *g, alpha);
        }
    }
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&node)) {
        const auto& children = container->children();
        const size_t first = firstShown(*container, walk, m, alpha);
        Walk inner = walk;
        ++inner.depth;
        for (size_t i = first; i < children.size(); ++i) {
            if (const auto& child = children[i]) drawChild(cr, inner, *child, m * child->localMatrix(), alpha);
        }
    }
}

void drawChild(cairo_t* cr, const Walk& walk, const DisplayObject& child, const Matrix& m, double alpha) {
    const auto& scroll = child.scrollRect();
    if (!scroll) {
        drawNode(cr, walk, child, m, alpha);
        return;
    }
    if (!child.visible() || scroll->isEmpty() || !setMatrix(cr, m)) return;
    // The subtree is drawn inside its scroll rectangle only; the narrower clip also lets the walk
    // skip what lies outside it.
    cairo_save(cr);
    cairo_rectangle(cr, scroll->x, scroll->y, scroll->width, scroll->height);
    cairo_clip(cr);
    Walk inner = walk;
    inner.clip = deviceClip(cr);
    if (!inner.clip.isEmpty()) drawNode(cr, inner, child, m, alpha);
    cairo_restore(cr);
}

/// A tinted subtree is drawn into an image of its device-space bounds (within the clip),
/// tinted pixel by pixel and then composited: that is the only way to apply the formula
/// exactly to everything below the node, text and images included.
void drawTinted(cairo_t* cr, const Walk& walk, const DisplayObject& node, const Matrix& m, double alpha) {
    Rectangle r = m.transformRect(node.localBounds());
    double x0 = std::max(std::floor(r.x - 1), std::floor(walk.clip.x));
    double y0 = std::max(std::floor(r.y - 1), std::floor(walk.clip.y));
    double x1 = std::min(std::ceil(r.right() + 1), std::ceil(walk.clip.right()));
    double y1 = std::min(std::ceil(r.bottom() + 1), std::ceil(walk.clip.bottom()));
    if (!(x1 > x0 && y1 > y0)) return;
    int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    int iw = static_cast<int>(x1 - x0), ih = static_cast<int>(y1 - y0);

    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(layer);
        return;
    }
    cairo_surface_set_device_offset(layer, -ix, -iy);
    cairo_t* lcr = cairo_create(layer);
    prepare(lcr, walk.quality);
    Walk inner{walk.quality, {x0, y0, x1 - x0, y1 - y0}, walk.depth};
    drawContent(lcr, inner, node, m, alpha);
    cairo_destroy(lcr);

    cairo_surface_flush(layer);
    tintPixels(cairo_image_surface_get_data(layer), iw, ih, cairo_image_surface_get_stride(layer), node.tint());
    cairo_surface_mark_dirty(layer);
    cairo_surface_set_device_offset(layer, 0, 0);

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, ix, iy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

/// The image of a cacheAsBitmap node: its subtree drawn once at the device pixels of `matrix`,
/// over `area` (whole device pixels).
struct CachedImage {
    Matrix matrix;
    Quality quality;
    int x, y, width, height;
    cairo_surface_t* surface = nullptr;
    ~CachedImage() {
        if (surface) cairo_surface_destroy(surface);
    }
};

/// The part of the target that a cached image must cover: the whole target surface (not just
/// the clip of this draw), so that later draws of other areas reuse it.
bool targetArea(cairo_t* cr, int& w, int& h) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    double ox, oy;
    cairo_surface_get_device_offset(target, &ox, &oy);
    if (ox != 0 || oy != 0) return false;
    w = cairo_image_surface_get_width(target);
    h = cairo_image_surface_get_height(target);
    return true;
}

/// True when every pixel of an ARGB32 image is fully opaque.
bool everyPixelOpaque(cairo_surface_t* image) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

/// An image with no transparent pixel as an opaque (RGB24) one: pixman then copies it rather
/// than blending it, pixel for pixel the same. The image itself when it has transparency.
cairo_surface_t* opaqueIfItIs(cairo_surface_t* image) {
    if (!everyPixelOpaque(image)) return image;
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    cairo_surface_t* opaque = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(opaque) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(opaque) != cairo_image_surface_get_stride(image)) {
        cairo_surface_destroy(opaque);
        return image;
    }
    // The same 32-bit words: RGB24 ignores the alpha byte, which is 0xFF here.
    cairo_surface_flush(opaque);
    std::memcpy(cairo_image_surface_get_data(opaque), cairo_image_surface_get_data(image),
                static_cast<size_t>(cairo_image_surface_get_stride(image)) * static_cast<size_t>(h));
    cairo_surface_mark_dirty(opaque);
    cairo_surface_destroy(image);
    return opaque;
}

/// Draws a cacheAsBitmap node from its image, making the image first when there is none for
/// this matrix. False when the node cannot be cached here (rotated, tinted, not drawn into an
/// image surface); the caller then draws it as usual.
bool drawCached(cairo_t* cr, const Walk& walk, const DisplayObject& node, const Matrix& m, double alpha) {
    int tw = 0, th = 0;
    if (node.tint().strength > 0 || m.b != 0 || m.c != 0 || !targetArea(cr, tw, th)) return false;
    auto cached = std::static_pointer_cast<CachedImage>(node.renderCache());
    if (!cached || !(cached->matrix == m) || cached->quality != walk.quality) {
        Rectangle r = m.transformRect(node.localBounds());
        int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - 1);
        int x1 = std::min(tw, static_cast<int>(std::ceil(r.right())) + 1);
        int y1 = std::min(th, static_cast<int>(std::ceil(r.bottom())) + 1);
        if (x1 <= x0 || y1 <= y0) return true;  // nothing of it on the target
        auto made = std::make_shared<CachedImage>(CachedImage{m, walk.quality, x0, y0, x1 - x0, y1 - y0});
        made->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, made->width, made->height);
        if (cairo_surface_status(made->surface) != CAIRO_STATUS_SUCCESS) return false;
        cairo_surface_set_device_offset(made->surface, -x0, -y0);
        cairo_t* lcr = cairo_create(made->surface);
        prepare(lcr, walk.quality);
        Walk inner{walk.quality, {double(x0), double(y0), double(made->width), double(made->height)}, walk.depth};
        drawContent(lcr, inner, node, m, 1.0);
        cairo_destroy(lcr);
        cairo_surface_flush(made->surface);
        cairo_surface_set_device_offset(made->surface, 0, 0);
        made->surface = opaqueIfItIs(made->surface);
        node.setRenderCache(made);
        cached = std::move(made);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, cached->surface, cached->x, cached->y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    fillRect(cr, {double(cached->x), double(cached->y), double(cached->width), double(cached->height)}, alpha);
    cairo_restore(cr);
    return true;
}

void drawNode(cairo_t* cr, const Walk& walk, const DisplayObject& node, const Matrix& m, double parentAlpha) {
    if (!node.visible()) return;
    // Alpha multiplies down the tree and applies to each drawing, as in Flash (not as one
    // group opacity).
    double alpha = parentAlpha * node.alpha();
    if (alpha <= 0) return;
    if (Occlusion* o = walk.occlusion) {
        if (o->passed && o->before) return;  // the rest is the walk from the image on
        if (!o->passed && &node == o->node) {
            o->passed = true;
            if (o->before) return;
        } else if (!o->passed && !o->before && !o->holds(node)) {
            return;  // drawn before the image
        }
    }
    if (node.cacheAsBitmap() && !drawsAsPixelCopy(node, m)) {
        if (!mayShow(walk, m, node.localBounds())) return;
        if (drawCached(cr, walk, node, m, alpha)) return;
    }
    if (node.tint().strength > 0) {
        drawTinted(cr, walk, node, m, alpha);
    } else {
        drawContent(cr, walk, node, m, alpha);
    }
}

/// The least an opaque image must hide for a walk in two parts to pay.
constexpr long MIN_OCCLUDED_PIXELS = 64 * 64;

/// Finds, as drawNode would meet them, the opaque image copied 1:1 that hides the most of the
/// walk's clip, at full opacity and untinted, outside any cached, tinted or scrolled subtree.
void findOccluder(const DisplayObject& node, const Walk& walk, const Matrix& m, std::vector<const DisplayObject*>& path,
                  Occlusion& best, long& bestPixels) {
    if (!node.visible() || node.alpha() < 1 || node.tint().strength > 0) return;
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&node)) {
        int x = 0, y = 0;
        const auto& data = bitmap->bitmapData();
        if (!data || data->transparent() || !data->surface() || !pixelCopyAt(*bitmap, m, x, y)) return;
        const int x0 = std::max(x, static_cast<int>(std::ceil(walk.clip.x)));
        const int y0 = std::max(y, static_cast<int>(std::ceil(walk.clip.y)));
        const int x1 = std::min(x + data->width(), static_cast<int>(std::floor(walk.clip.right())));
        const int y1 = std::min(y + data->height(), static_cast<int>(std::floor(walk.clip.bottom())));
        const long pixels = x1 > x0 && y1 > y0 ? long(x1 - x0) * (y1 - y0) : 0;
        if (pixels > bestPixels) {
            bestPixels = pixels;
            best.node = &node;
            best.ancestors = path;
            best.x0 = x0, best.y0 = y0, best.x1 = x1, best.y1 = y1;
        }
        return;
    }
    if (node.cacheAsBitmap()) return;
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&node);
    if (!container) return;
    path.push_back(&node);
    Walk inner = walk;
    ++inner.depth;
    const auto& children = container->children();
    for (size_t i = firstShown(*container, walk, m, 1.0); i < children.size(); ++i) {
        if (const auto& child = children[i]; child && !child->scrollRect())
            findOccluder(*child, inner, m * child->localMatrix(), path, best, bestPixels);
    }
    path.pop_back();
}

/// Draws `node` in two parts around an opaque image that hides enough of the clip; false when
/// there is none.
bool drawAroundOccluder(cairo_t* cr, const Walk& walk, const DisplayObject& node, const Matrix& base) {
    // A small area (the clock's second, a demonstration's frame) is not worth the search.
    if (walk.clip.width * walk.clip.height < 4 * MIN_OCCLUDED_PIXELS) return false;
    Occlusion o;
    long pixels = 0;
    std::vector<const DisplayObject*> path;
    findOccluder(node, walk, base, path, o, pixels);
    if (!o.node || pixels < MIN_OCCLUDED_PIXELS) return false;
    // Up to the image: the bands of the clip above and below it, and beside it.
    const double cx0 = walk.clip.x, cy0 = walk.clip.y, cx1 = walk.clip.right(), cy1 = walk.clip.bottom();
    const Rectangle around[] = {{cx0, cy0, cx1 - cx0, o.y0 - cy0},
                                {cx0, double(o.y1), cx1 - cx0, cy1 - o.y1},
                                {cx0, double(o.y0), o.x0 - cx0, double(o.y1 - o.y0)},
                                {double(o.x1), double(o.y0), cx1 - o.x1, double(o.y1 - o.y0)}};
    for (const Rectangle& r : around) {
        if (r.width <= 0 || r.height <= 0) continue;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        Walk part{walk.quality, deviceClip(cr), 0, &o};
        o.passed = false;
        if (!part.clip.isEmpty()) drawNode(cr, part, node, base, 1.0);
        cairo_restore(cr);
    }
    // From the image on, over the whole clip.
    o.before = false;
    o.passed = false;
    Walk rest{walk.quality, walk.clip, 0, &o};
    drawNode(cr, rest, node, base, 1.0);
    if (!o.passed) {
        // Not met (the search and the walk disagree): what lies under it, drawn as usual.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0);
        cairo_clip(cr);
        drawNode(cr, Walk{walk.quality, deviceClip(cr)}, node, base, 1.0);
        cairo_restore(cr);
    }
    return true;
}

}  // namespace

void Renderer::render(cairo_t* cr, const DisplayObject& node, const Matrix& base, Quality quality) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    cairo_save(cr);
    prepare(cr, quality);
    Walk walk{quality, deviceClip(cr)};
    if (!drawAroundOccluder(cr, walk, node, base)) drawNode(cr, walk, node, base, 1.0);
    cairo_restore(cr);
}

Point Renderer::measureText(const TextField& field) { return text::measure(field); }

bool Renderer::useFontFolder(const std::filesystem::path& dir) { return text::useFontFolder(dir); }

bool Renderer::useFonts(const AssetFolder& assets) { return text::useFonts(assets); }

}  // namespace platform
