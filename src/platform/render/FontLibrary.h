// The font faces of a fonts folder, read with FreeType (outlines) and HarfBuzz (shaping), and the choice of face for a family and weight.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct hb_face_t hb_face_t;
struct FT_FaceRec_;
typedef struct hb_font_t hb_font_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace platform {
class AssetFolder;
}

namespace platform::text {

/// Text positions are whole numbers of sub-units, UNITS to a design unit: layouts break and
/// align lines by integer arithmetic, so a text measures the same at every window scale.
constexpr int32_t UNITS = 1024;

/// Sub-units of a length in design units (truncated, as sizes and widths always were).
inline int32_t toUnits(double v) { return static_cast<int32_t>(v * UNITS); }

/// A face's vertical extents at one size, in sub-units: ascent above the baseline, descent
/// below it (both positive for the usual fonts).
struct FaceExtents {
    int32_t ascent = 0;
    int32_t descent = 0;
};

/// One face of one font file.
class FontFace {
public:
    /// The face of `file`, or null when FreeType or HarfBuzz cannot read it.
    static std::unique_ptr<FontFace> open(const std::filesystem::path& file);
    /// The face of a font file's bytes (kept while the face is used), or null.
    static std::unique_ptr<FontFace> fromBytes(std::shared_ptr<const std::string> bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// The typographic family ("Lato" for Lato Black too) and the OpenType weight (100..900).
    const std::string& family() const { return mFamily; }
    int weight() const { return mWeight; }
    /// Italic or oblique: chosen only when a family has no upright face.
    bool italic() const { return mItalic; }
    bool hasGlyph(uint32_t codepoint) const;
    /// The shaping font at `scale` sub-units to the em (made once per size, kept).
    hb_font_t* font(int32_t scale) const;
    FaceExtents extents(int32_t scale) const;
    /// The advance of the hyphen that a word broken across lines ends with (U+2010 or '-').
    int32_t hyphenAdvance(int32_t scale) const;
    /// The hyphen character this face draws: U+2010, else '-', else 0 (none).
    uint32_t hyphen() const;
    /// The advance of a space at `scale`.
    int32_t spaceAdvance(int32_t scale) const;
    /// A typical character's advance at `scale`: an English sentence's width per character.
    int32_t averageAdvance(int32_t scale) const;
    /// The outlines, for cairo (unhinted drawing is chosen by the font options when drawing).
    cairo_font_face_t* cairoFace() const { return mCairoFace; }

private:
    FontFace() = default;
    /// The face over a HarfBuzz face and a FreeType face of the same font (both taken; null
    /// when either will not serve).
    static std::unique_ptr<FontFace> make(hb_face_t* hbFace, FT_FaceRec_* ftFace);

    std::string mFamily;
    int mWeight = 400;
    bool mItalic = false;
    hb_face_t* mFace = nullptr;
    cairo_font_face_t* mCairoFace = nullptr;
    mutable std::map<int32_t, hb_font_t*> mFonts;
    mutable std::map<int32_t, int32_t> mAverageAdvances;
};

/// The faces of one folder, in file-name order.
class FontLibrary {
public:
    /// The readable faces of the ".ttf" and ".otf" files of `dir` (and of its subfolders when
    /// `subfolders`); null when there is none.
    static std::unique_ptr<FontLibrary> read(const std::filesystem::path& dir, bool subfolders = false);
    /// The readable faces of the ".ttf" and ".otf" files that the asset folder's manifest lists
    /// in its "fonts" folder; null when there is none. Throws AssetError for a broken manifest.
    static std::unique_ptr<FontLibrary> read(const AssetFolder& assets);
    /// The fonts' folder in the asset folder.
    static constexpr const char* FOLDER = "fonts";

    /// The upright face of `family` (any case) nearest to `weight`; an unknown family gets the
    /// family of the first face.
    const FontFace& choose(std::string_view family, int weight) const;
    /// The face that draws `codepoint` when `primary` has no glyph for it: the face of the same
    /// family nearest to `weight` first, then the other families'. Null when no face has it.
    const FontFace* fallback(uint32_t codepoint, const FontFace& primary, int weight) const;
    size_t faces() const { return mFaces.size(); }

private:
    std::vector<std::unique_ptr<FontFace>> mFaces;
};

}  // namespace platform::text
