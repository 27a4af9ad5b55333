// Text fields laid out with the game's own fonts (HarfBuzz shaping, FreeType outlines through cairo), with a layout cache.
#include "platform/render/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetFolder.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ShapedText.h"
#include "platform/runtime/Runtime.h"

namespace platform::text {
namespace {

/// Layouts are keyed by everything that changes their shape; the colour and the vertical
/// placement are applied when drawing, so 400 tiles of 26 letters share 26 layouts. A game
/// uses a few hundred at most: the cap keeps the hit rate and the memory bounded (each layout
/// holds its shaped glyphs; bench/README.md has the measurements).
constexpr size_t DEFAULT_CACHED_LAYOUTS = 256;

/// Where the system keeps fonts, read only when the game's own folder has none, so that a
/// start-up error can still be read.
constexpr const char* SYSTEM_FONT_FOLDERS[] = {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts",
                                               "/System/Library/Fonts", "/Library/Fonts"};

/// The fonts are a fact of the process, so the text state lives once, here.
struct FontState {
    std::unique_ptr<FontLibrary> fonts;
    std::filesystem::path folder;
    bool ownFonts = false;  ///< false: the system's fonts, or none yet
    bool triedSystem = false;
    std::list<std::string> order;  ///< most recently used first
    struct Entry {
        std::unique_ptr<ShapedText> layout;
        std::list<std::string>::iterator pos;
    };
    std::unordered_map<std::string, Entry> layouts;
    size_t capacity = DEFAULT_CACHED_LAYOUTS;
    LayoutCacheStats stats;

    void clearCache() {
        layouts.clear();
        order.clear();
    }
    /// Layouts point into the faces: they go before the faces do.
    void use(std::unique_ptr<FontLibrary> library, const std::filesystem::path& dir, bool own) {
        clearCache();
        fonts = std::move(library);
        folder = dir;
        ownFonts = own;
    }
};

FontState& state() {
    static FontState s;
    return s;
}

const FontLibrary* systemFonts(FontState& s) {
    if (s.triedSystem) return s.fonts.get();
    s.triedSystem = true;
    for (const char* dir : SYSTEM_FONT_FOLDERS) {
        if (auto library = FontLibrary::read(dir, true)) {
            s.use(std::move(library), s.folder, false);
            return s.fonts.get();
        }
    }
    std::fprintf(stderr, "warning: no fonts found; text is not drawn\n");
    return nullptr;
}

/// The fonts for layouts. Without an explicit folder the running application's
/// "<assets>/fonts" is used; without either the system's fonts serve, with a warning, until
/// a runtime appears.
const FontLibrary* fonts() {
    FontState& s = state();
    if (s.ownFonts) return s.fonts.get();
    if (Runtime::exists()) {
        auto dir = Runtime::current().assetDir() / "fonts";
        if (s.folder != dir) {
            s.folder = dir;
            if (auto library = FontLibrary::read(dir)) {
                s.use(std::move(library), dir, true);
                return s.fonts.get();
            }
            std::fprintf(stderr, "warning: no fonts in %s; using the system's fonts\n", dir.string().c_str());
        }
    }
    return s.fonts ? s.fonts.get() : systemFonts(s);
}

std::string layoutKey(const TextField& f, bool wrap, double width) {
    const TextFormat& fmt = f.format();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s|%.4g|%d|%.4g|%.4g|%d|%d|%.4g|", fmt.font.c_str(), fmt.size,
                  fmt.weight, fmt.letterSpacing, fmt.leading, static_cast<int>(fmt.align), wrap ? 1 : 0,
                  width);
    return std::string(buf) + f.text();
}

TextStyle::Align alignOf(TextFormat::Align a) {
    switch (a) {
        case TextFormat::Align::Center: return TextStyle::Align::Center;
        case TextFormat::Align::Right: return TextStyle::Align::Right;
        case TextFormat::Align::Left: break;
    }
    return TextStyle::Align::Left;
}

std::unique_ptr<ShapedText> buildLayout(const FontLibrary& library, const TextField& f, bool wrap, double width) {
    const TextFormat& fmt = f.format();
    TextStyle style;
    style.weight = std::clamp(fmt.weight, 100, 1000);
    style.face = &library.choose(fmt.font, style.weight);
    style.size = toUnits(std::max(1.0, fmt.size));
    style.letterSpacing = toUnits(fmt.letterSpacing);
    style.leading = toUnits(fmt.leading);
    style.align = alignOf(fmt.align);
    style.wrapWidth = wrap ? toUnits(std::max(1.0, width)) : -1;
    return std::make_unique<ShapedText>(library, style, f.text());
}

/// Wrapping needs the width of the box less both gutters.
bool wraps(const TextField& f) { return f.wordWrap(); }
double wrapWidth(const TextField& f) { return f.boxWidth() - 2 * GUTTER; }

/// The cached layout of the field (borrowed; valid until the next layout call), or null
/// when there are no fonts at all.
const ShapedText* layoutOf(const TextField& f) {
    const FontLibrary* library = fonts();
    if (!library) return nullptr;
    FontState& s = state();
    bool wrap = wraps(f);
    double width = wrap ? wrapWidth(f) : 0;
    std::string key = layoutKey(f, wrap, width);
    auto it = s.layouts.find(key);
    if (it != s.layouts.end()) {
        ++s.stats.hits;
        s.order.splice(s.order.begin(), s.order, it->second.pos);
        return it->second.layout.get();
    }
    ++s.stats.misses;
    while (!s.order.empty() && s.layouts.size() >= s.capacity) {
        s.layouts.erase(s.order.back());
        s.order.pop_back();
    }
    s.order.push_front(key);
    auto& entry = s.layouts[key];
    entry.layout = buildLayout(*library, f, wrap, width);
    entry.pos = s.order.begin();
    return entry.layout.get();
}

double toDesign(int32_t units) { return static_cast<double>(units) / UNITS; }

/// Outlines unhinted and positions unrounded: a text lays out the same at every scale, so
/// measurements in design units hold in a window of any pixel size.
const cairo_font_options_t* fontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        return o;
    }();
    return options;
}

/// Draws one run with its baseline's left end at (x, y). Surfaces that keep text (PDF) get
/// the characters of each glyph too.
void drawRun(cairo_t* cr, const TextLine& line, const GlyphRun& run, double x, double y, int32_t size, bool keepText) {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string utf8;
    int32_t pen = 0;
    const auto& g = run.glyphs;
    for (size_t i = 0; i < g.size();) {
        size_t j = i;
        int drawn = 0;
        for (; j < g.size() && g[j].cluster == g[i].cluster; pen += g[j++].width) {
            if (!g[j].drawn) continue;
            glyphs.push_back({g[j].id, x + toDesign(pen + g[j].xOffset), g[j].yOffset == 0 ? y : y + toDesign(g[j].yOffset)});
            ++drawn;
        }
        if (keepText && drawn > 0) {
            const size_t first = g[i].cluster - line.firstChar;
            const size_t next = (j < g.size() ? g[j].cluster : run.endChar) - line.firstChar;
            const size_t from = line.charBytes[first], to = line.charBytes[next];
            utf8 += line.utf8.substr(from, to - from);
            clusters.push_back({static_cast<int>(to - from), drawn});
        }
        i = j;
    }
    if (glyphs.empty()) return;
    cairo_set_font_face(cr, run.face->cairoFace());
    cairo_set_font_size(cr, toDesign(size));
    cairo_set_font_options(cr, fontOptions());
    if (keepText)
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                               clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
    else
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

void drawLayout(cairo_t* cr, const ShapedText& layout, double x, double y) {
    const bool keepText = cairo_surface_has_show_text_glyphs(cairo_get_target(cr));
    for (const TextLine& line : layout.lines()) {
        int32_t runX = line.x;
        const double baseline = y + toDesign(line.y + line.ascent);
        for (const GlyphRun& run : line.runs) {
            drawRun(cr, line, run, x + toDesign(runX), baseline, layout.size(), keepText);
            runX += run.width();
        }
    }
}

}  // namespace

namespace {

/// Makes the fonts that `read` gives the only ones, known by their folder `dir`: asking again for
/// the same folder reads nothing. False, with a warning, when `read` gives none.
template <class Read>
bool useOwnFonts(const std::filesystem::path& dir, Read read) {
    FontState& s = state();
    if (s.ownFonts && s.folder == dir) return true;
    if (auto library = read()) {
        s.use(std::move(library), dir, true);
        return true;
    }
    std::fprintf(stderr, "warning: no usable fonts in %s\n", dir.string().c_str());
    return false;
}

}  // namespace

bool useFontFolder(const std::filesystem::path& dir) {
    return useOwnFonts(dir, [&dir] { return FontLibrary::read(dir); });
}

bool useFonts(const AssetFolder& assets) {
    return useOwnFonts(assets.locate(FontLibrary::FOLDER), [&assets] { return FontLibrary::read(assets); });
}

Point measure(const TextField& field) {
    if (field.text().empty()) return {0, 0};
    const ShapedText* layout = layoutOf(field);
    if (!layout) return {0, 0};
    return {toDesign(layout->width()), toDesign(layout->height())};
}

namespace {

/// The focused input field's caret: a bar of the text's colour after the last character.
void drawCaret(cairo_t* cr, const TextField& field, const ShapedText* layout, double x, double y, double alpha) {
    const TextFormat& fmt = field.format();
    double cx = 0, top = 0, height = fmt.size * 1.2;
    if (layout) {
        const Caret caret = layout->caretAtEnd();
        cx = x + toDesign(caret.x);
        top = y + toDesign(caret.y);
        height = toDesign(caret.height);
    } else {
        const double bw = field.boxWidth(), bh = field.boxHeight();
        cx = fmt.align == TextFormat::Align::Center ? bw / 2
             : fmt.align == TextFormat::Align::Right ? bw - GUTTER
                                                     : GUTTER;
        top = fmt.valign == TextFormat::VAlign::Middle ? (bh - height) / 2
              : fmt.valign == TextFormat::VAlign::Bottom ? bh - GUTTER - height
                                                         : GUTTER;
    }
    const double width = std::max(1.5, fmt.size / 14);
    const uint32_t c = fmt.color;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
    cairo_rectangle(cr, cx + std::max(2.0, fmt.size / 14), top + height * 0.1, width, height * 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool hasCaret(const TextField& field) {
    const Stage* stage = field.stage();
    return field.type() == TextField::Type::Input && stage && stage->focus() == &field;
}

}  // namespace

void draw(cairo_t* cr, const TextField& field, double alpha) {
    if (alpha <= 0) return;
    const ShapedText* layout = field.text().empty() ? nullptr : layoutOf(field);
    if (!layout) {
        if (hasCaret(field)) drawCaret(cr, field, nullptr, 0, 0, alpha);
        return;
    }
    const double lx = toDesign(layout->x()), w = toDesign(layout->width()), h = toDesign(layout->height());
    const TextFormat& fmt = field.format();
    double bw = field.boxWidth(), bh = field.boxHeight();

    double x = GUTTER;
    if (!wraps(field)) {
        // Without a wrap width lines align within the widest one; the block itself is placed
        // in the box here.
        switch (fmt.align) {
            case TextFormat::Align::Left: x = GUTTER - lx; break;
            case TextFormat::Align::Center: x = (bw - w) / 2 - lx; break;
            case TextFormat::Align::Right: x = bw - GUTTER - w - lx; break;
        }
    }
    double y = GUTTER;
    switch (fmt.valign) {
        case TextFormat::VAlign::Top: y = GUTTER; break;
        case TextFormat::VAlign::Middle: y = (bh - h) / 2; break;
        case TextFormat::VAlign::Bottom: y = bh - GUTTER - h; break;
    }

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, bw, bh);
    cairo_clip(cr);
    uint32_t c = fmt.color;
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
    // The origin goes through the path's fixed-point device coordinates, as it always did,
    // so that glyphs land on the same pixels.
    cairo_move_to(cr, x, y);
    cairo_get_current_point(cr, &x, &y);
    cairo_new_path(cr);
    drawLayout(cr, *layout, x, y);
    cairo_restore(cr);
    if (hasCaret(field)) drawCaret(cr, field, layout, x, y, alpha);
}

size_t cachedLayouts() { return state().layouts.size(); }

void setLayoutCacheCapacity(size_t layouts) {
    FontState& s = state();
    s.capacity = std::max<size_t>(1, layouts);
    while (s.layouts.size() > s.capacity) {
        s.layouts.erase(s.order.back());
        s.order.pop_back();
    }
}

LayoutCacheStats layoutCacheStats() { return state().stats; }

}  // namespace platform::text

#if defined(__SANITIZE_ADDRESS__)
// D-Bus, which SDL opens for screen savers and input methods, keeps a few bytes for good at exit.
// Not ours to fix: keep the leak checker of sanitized builds quiet about it only. Defined here
// because every program that draws links this file, and the hook may be defined once.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
