// Pango layouts of text fields over a font map that holds only the game's own fonts.
#include "platform/render/TextLayout.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace platform::text {
namespace {

struct GObjectUnref {
    void operator()(void* p) const { if (p) g_object_unref(p); }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

/// Layouts are keyed by everything that changes their shape; the colour and the vertical
/// placement are applied when drawing, so 400 tiles of 26 letters share 26 layouts. A game
/// uses a few hundred at most: the cap keeps the hit rate and the memory bounded (each layout
/// holds its shaped glyphs; bench/README.md has the measurements).
constexpr size_t DEFAULT_CACHED_LAYOUTS = 256;

/// The font configuration is a fact of the process (fontconfig and pango keep theirs
/// process-wide too), so the text state lives once, here.
struct FontState {
    GPtr<PangoFontMap> fontMap;
    GPtr<PangoContext> context;
    FcConfig* config = nullptr;  ///< kept for the life of the process; the font map uses it
    std::filesystem::path folder;
    bool ownFonts = false;       ///< false: fell back to the system's fonts
    std::list<std::string> order;  ///< most recently used first
    struct Entry {
        GPtr<PangoLayout> layout;
        std::list<std::string>::iterator pos;
    };
    std::unordered_map<std::string, Entry> layouts;
    size_t capacity = DEFAULT_CACHED_LAYOUTS;
    LayoutCacheStats stats;

    void clearCache() {
        layouts.clear();
        order.clear();
    }
};

FontState& state() {
    static FontState s;
    return s;
}

void makeContext(FontState& s, GPtr<PangoFontMap> map) {
    s.clearCache();
    s.context.reset();
    s.fontMap = std::move(map);
    s.context.reset(pango_font_map_create_context(s.fontMap.get()));
    // Unhinted outlines and unrounded positions: a text lays out the same at every scale, so
    // measurements in design units hold in a window of any pixel size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(s.context.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(s.context.get(), FALSE);
}

/// An empty configuration except for the user's cache folder, so that scanning the shipped
/// fonts is cached between runs (and fontconfig does not complain that it cannot be).
constexpr const char* FONT_CONFIG_XML =
    "<?xml version=\"1.0\"?><fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

bool configureFolder(FontState& s, const std::filesystem::path& dir) {
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(FONT_CONFIG_XML), FcFalse);
    std::string d = dir.string();
    FcFontSet* fonts = nullptr;
    if (FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(d.c_str())))
        fonts = FcConfigGetFonts(config, FcSetApplication);
    if (!fonts || fonts->nfont == 0) {
        FcConfigDestroy(config);
        return false;
    }
    GPtr<PangoFontMap> map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!map || !PANGO_IS_FC_FONT_MAP(map.get())) {
        FcConfigDestroy(config);
        return false;
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map.get()), config);
    makeContext(s, std::move(map));
    if (s.config) FcConfigDestroy(s.config);
    s.config = config;
    s.folder = dir;
    s.ownFonts = true;
    return true;
}

/// The context for layouts. Without an explicit folder the running application's
/// "<assets>/fonts" is used; without either the system's fonts serve, with a warning, until
/// a runtime appears.
PangoContext* context() {
    FontState& s = state();
    if (s.ownFonts) return s.context.get();
    if (Runtime::exists()) {
        auto dir = Runtime::current().assetDir() / "fonts";
        if (s.folder != dir) {
            s.folder = dir;
            if (configureFolder(s, dir)) return s.context.get();
            std::fprintf(stderr, "warning: no fonts in %s; using the system's fonts\n", dir.string().c_str());
        }
    }
    if (!s.context) {
        GPtr<PangoFontMap> map(pango_cairo_font_map_new());
        makeContext(s, std::move(map));
    }
    return s.context.get();
}

std::string layoutKey(const TextField& f, bool wrap, double width) {
    const TextFormat& fmt = f.format();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s|%.4g|%d|%.4g|%.4g|%d|%d|%.4g|", fmt.font.c_str(), fmt.size,
                  fmt.weight, fmt.letterSpacing, fmt.leading, static_cast<int>(fmt.align), wrap ? 1 : 0,
                  width);
    return std::string(buf) + f.text();
}

PangoAlignment pangoAlign(TextFormat::Align a) {
    switch (a) {
        case TextFormat::Align::Center: return PANGO_ALIGN_CENTER;
        case TextFormat::Align::Right: return PANGO_ALIGN_RIGHT;
        case TextFormat::Align::Left: break;
    }
    return PANGO_ALIGN_LEFT;
}

GPtr<PangoLayout> buildLayout(PangoContext* ctx, const TextField& f, bool wrap, double width) {
    const TextFormat& fmt = f.format();
    GPtr<PangoLayout> layout(pango_layout_new(ctx));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, fmt.font.c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp(fmt.weight, 100, 1000)));
    pango_font_description_set_absolute_size(desc, std::max(1.0, fmt.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout.get(), pangoAlign(fmt.align));
    if (wrap) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::max(1.0, width) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    if (fmt.leading != 0) pango_layout_set_spacing(layout.get(), static_cast<int>(fmt.leading * PANGO_SCALE));
    if (fmt.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(fmt.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout.get(), attrs);
        pango_attr_list_unref(attrs);
    }
    // Flash ends lines at "\r" as well as "\n".
    std::string t = f.text();
    std::replace(t.begin(), t.end(), '\r', '\n');
    pango_layout_set_text(layout.get(), t.c_str(), static_cast<int>(t.size()));
    return layout;
}

/// Wrapping needs the width of the box less both gutters.
bool wraps(const TextField& f) { return f.wordWrap(); }
double wrapWidth(const TextField& f) { return f.boxWidth() - 2 * GUTTER; }

/// The cached layout of the field (borrowed; valid until the next layout call).
PangoLayout* layoutOf(const TextField& f) {
    PangoContext* ctx = context();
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
    entry.layout = buildLayout(ctx, f, wrap, width);
    entry.pos = s.order.begin();
    return entry.layout.get();
}

}  // namespace

bool useFontFolder(const std::filesystem::path& dir) {
    FontState& s = state();
    if (s.ownFonts && s.folder == dir) return true;
    if (configureFolder(s, dir)) return true;
    std::fprintf(stderr, "warning: no fonts in %s\n", dir.string().c_str());
    return false;
}

Point measure(const TextField& field) {
    if (field.text().empty()) return {0, 0};
    PangoRectangle logical;
    pango_layout_get_extents(layoutOf(field), nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

namespace {

/// The focused input field's caret: a bar of the text's colour after the last character.
void drawCaret(cairo_t* cr, const TextField& field, PangoLayout* layout, double x, double y, double alpha) {
    const TextFormat& fmt = field.format();
    double cx = 0, top = 0, height = fmt.size * 1.2;
    if (layout) {
        PangoRectangle strong;
        pango_layout_get_cursor_pos(layout, static_cast<int>(field.text().size()), &strong, nullptr);
        cx = x + static_cast<double>(strong.x) / PANGO_SCALE;
        top = y + static_cast<double>(strong.y) / PANGO_SCALE;
        height = static_cast<double>(strong.height) / PANGO_SCALE;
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
    if (field.text().empty()) {
        if (hasCaret(field)) drawCaret(cr, field, nullptr, 0, 0, alpha);
        return;
    }
    PangoLayout* layout = layoutOf(field);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double lx = static_cast<double>(logical.x) / PANGO_SCALE;
    double w = static_cast<double>(logical.width) / PANGO_SCALE;
    double h = static_cast<double>(logical.height) / PANGO_SCALE;
    const TextFormat& fmt = field.format();
    double bw = field.boxWidth(), bh = field.boxHeight();

    double x = GUTTER;
    if (!wraps(field)) {
        // Without a wrap width pango aligns lines within the widest one; the block itself is
        // placed in the box here.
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
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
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
// Libraries under the platform keep a few bytes for good at exit: fontconfig (pango loads its
// default configuration on a thread of its own even when a font map has its own) and D-Bus
// (which SDL opens for screen savers and input methods). Not ours to fix: keep the leak checker
// of sanitized builds quiet about those two only. Defined here because every program that
// draws links this file, and the hook may be defined once.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif
