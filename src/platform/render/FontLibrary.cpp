// Reads font files with FreeType and HarfBuzz and picks the face of a family and weight.
#include "platform/render/FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <string>
#include <cstdlib>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/assets/AssetFolder.h"

namespace platform::text {
namespace {

/// FreeType's library object for the process. It is never released: cairo keeps font faces in
/// caches of its own after the game lets them go, and each needs the library until cairo drops it.
/// The lock serialises opening and closing faces, which FreeType does not do itself.
struct FreeType {
    FT_Library library = nullptr;
    std::mutex lock;
};

FreeType& freeType() {
    static FreeType* ft = [] {
        auto* f = new FreeType;
        if (FT_Init_FreeType(&f->library) != 0) f->library = nullptr;
        return f;
    }();
    return *ft;
}

void closeFace(void* face) {
    std::lock_guard<std::mutex> hold(freeType().lock);
    FT_Done_Face(static_cast<FT_Face>(face));
}

const cairo_user_data_key_t FT_FACE_KEY{};

/// HarfBuzz's face of a font file's blob (taken), or null when it holds no glyphs.
hb_face_t* shapingFace(hb_blob_t* blob) {
    if (!blob) return nullptr;
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(face) > 0) return face;
    hb_face_destroy(face);
    return nullptr;
}

/// The family that groups a font's weights: the typographic family when the font names one
/// (Lato Black calls itself "Lato Black" in its plain family name).
std::string familyOf(hb_face_t* face, FT_Face ft) {
    for (hb_ot_name_id_t id : {HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_OT_NAME_ID_FONT_FAMILY}) {
        unsigned int size = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
        if (size == 0) continue;
        std::string name(size + 1, '\0');
        unsigned int length = size + 1;
        hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &length, name.data());
        name.resize(length);
        if (!name.empty()) return name;
    }
    return ft->family_name ? ft->family_name : "";
}

int weightOf(FT_Face ft) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) return os2->usWeightClass;
    return (ft->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
}

bool sameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// How far a face is from a wanted weight; equally far, the heavier face wins for bold
/// requests and the lighter for the rest.
int weightDistance(int have, int want) {
    const int d = std::abs(have - want) * 2;
    const bool heavier = have > want;
    return d + (heavier == (want <= 500) ? 1 : 0);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& file) {
    FreeType& ft = freeType();
    if (!ft.library) return nullptr;
    hb_face_t* hbFace = shapingFace(hb_blob_create_from_file_or_fail(file.c_str()));
    if (!hbFace) return nullptr;
    FT_Face ftFace = nullptr;
    {
        std::lock_guard<std::mutex> hold(ft.lock);
        if (FT_New_Face(ft.library, file.c_str(), 0, &ftFace) != 0) ftFace = nullptr;
    }
    return make(hbFace, ftFace);
}

namespace {

using Bytes = std::shared_ptr<const std::string>;

void releaseBytes(void* bytes) { delete static_cast<Bytes*>(bytes); }

/// FreeType calls this as it closes the face: the bytes go with it.
void releaseFaceBytes(void* face) {
    auto* ftFace = static_cast<FT_Face>(face);
    releaseBytes(ftFace->generic.data);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::fromBytes(std::shared_ptr<const std::string> bytes) {
    FreeType& ft = freeType();
    if (!ft.library || !bytes || bytes->empty()) return nullptr;
    // HarfBuzz and FreeType each hold the bytes for as long as their face lives (cairo may keep
    // the FreeType face after this one goes).
    hb_face_t* hbFace = shapingFace(hb_blob_create(bytes->data(), static_cast<unsigned int>(bytes->size()),
                                                   HB_MEMORY_MODE_READONLY, new Bytes(bytes), releaseBytes));
    if (!hbFace) return nullptr;
    FT_Face ftFace = nullptr;
    {
        std::lock_guard<std::mutex> hold(ft.lock);
        if (FT_New_Memory_Face(ft.library, reinterpret_cast<const FT_Byte*>(bytes->data()),
                               static_cast<FT_Long>(bytes->size()), 0, &ftFace) != 0)
            ftFace = nullptr;
        if (ftFace) {
            ftFace->generic.data = new Bytes(bytes);
            ftFace->generic.finalizer = releaseFaceBytes;
        }
    }
    return make(hbFace, ftFace);
}

std::unique_ptr<FontFace> FontFace::make(hb_face_t* hbFace, FT_FaceRec_* ftFace) {
    if (!ftFace || !FT_IS_SCALABLE(ftFace)) {
        if (ftFace) closeFace(ftFace);
        hb_face_destroy(hbFace);
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    if (cairo_font_face_set_user_data(cairoFace, &FT_FACE_KEY, ftFace, closeFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        closeFace(ftFace);
        hb_face_destroy(hbFace);
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace);
    face->mFamily = familyOf(hbFace, ftFace);
    face->mWeight = weightOf(ftFace);
    face->mItalic = (ftFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    face->mFace = hbFace;
    face->mCairoFace = cairoFace;
    return face;
}

FontFace::~FontFace() {
    for (auto& [scale, font] : mFonts) hb_font_destroy(font);
    cairo_font_face_destroy(mCairoFace);
    hb_face_destroy(mFace);
}

hb_font_t* FontFace::font(int32_t scale) const {
    auto it = mFonts.find(scale);
    if (it != mFonts.end()) return it->second;
    // HarfBuzz's own OpenType functions: unhinted advances, scaled and rounded to sub-units.
    hb_font_t* font = hb_font_create(mFace);
    hb_font_set_scale(font, scale, scale);
    mFonts.emplace(scale, font);
    return font;
}

bool FontFace::hasGlyph(uint32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font(UNITS), codepoint, &glyph) != 0;
}

FaceExtents FontFace::extents(int32_t scale) const {
    hb_font_extents_t e{};
    hb_font_get_h_extents(font(scale), &e);
    return {e.ascender, -e.descender};
}

uint32_t FontFace::hyphen() const { return hasGlyph(0x2010) ? 0x2010 : hasGlyph('-') ? '-' : 0; }

int32_t FontFace::hyphenAdvance(int32_t scale) const {
    hb_codepoint_t glyph = 0;
    hb_font_t* f = font(scale);
    if (hb_font_get_nominal_glyph(f, 0x2010, &glyph) || hb_font_get_nominal_glyph(f, '-', &glyph))
        return hb_font_get_glyph_h_advance(f, glyph);
    return 0;
}

int32_t FontFace::spaceAdvance(int32_t scale) const {
    hb_codepoint_t glyph = 0;
    hb_font_t* f = font(scale);
    return hb_font_get_nominal_glyph(f, ' ', &glyph) ? hb_font_get_glyph_h_advance(f, glyph) : 0;
}

int32_t FontFace::averageAdvance(int32_t scale) const {
    auto it = mAverageAdvances.find(scale);
    if (it != mAverageAdvances.end()) return it->second;
    static constexpr char SAMPLE[] = "The quick brown fox jumps over the lazy dog.";
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, SAMPLE, -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font(scale), buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    int64_t width = 0;
    for (unsigned int i = 0; i < count; ++i) width += positions[i].x_advance;
    hb_buffer_destroy(buffer);
    const auto average = static_cast<int32_t>(width / static_cast<int64_t>(sizeof SAMPLE - 1));
    mAverageAdvances.emplace(scale, average);
    return average;
}

namespace {

/// The font files of `dir`, in name order.
template <class Iterator>
std::vector<std::filesystem::path> fontFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (Iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        std::error_code fileError;
        if ((ext == ".ttf" || ext == ".otf") && it->is_regular_file(fileError)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::read(const std::filesystem::path& dir, bool subfolders) {
    const auto files = subfolders ? fontFiles<std::filesystem::recursive_directory_iterator>(dir)
                                  : fontFiles<std::filesystem::directory_iterator>(dir);
    auto library = std::make_unique<FontLibrary>();
    for (const auto& file : files)
        if (auto face = FontFace::open(file)) library->mFaces.push_back(std::move(face));
    if (library->mFaces.empty()) return nullptr;
    return library;
}

std::unique_ptr<FontLibrary> FontLibrary::read(const AssetFolder& assets) {
    auto library = std::make_unique<FontLibrary>();
    for (const std::string& name : assets.listedIn(FOLDER, {".ttf", ".otf"})) {
        // A file on disk is mapped, as a folder's are; a package's come through its streams.
        std::unique_ptr<FontFace> face;
        if (assets.isOnDisk()) {
            face = FontFace::open(assets.locate(name));
        } else if (auto bytes = assets.read(name)) {
            face = FontFace::fromBytes(std::make_shared<const std::string>(std::move(*bytes)));
        }
        if (face) library->mFaces.push_back(std::move(face));
    }
    if (library->mFaces.empty()) return nullptr;
    return library;
}

const FontFace& FontLibrary::choose(std::string_view family, int weight) const {
    std::string_view wanted = family;
    if (std::none_of(mFaces.begin(), mFaces.end(), [&](const auto& f) { return sameFamily(f->family(), family); }))
        wanted = mFaces.front()->family();
    const FontFace* best = nullptr;
    auto rank = [&](const FontFace& f) { return std::pair(f.italic(), weightDistance(f.weight(), weight)); };
    for (const auto& f : mFaces) {
        if (!sameFamily(f->family(), wanted)) continue;
        if (!best || rank(*f) < rank(*best)) best = f.get();
    }
    return *best;
}

const FontFace* FontLibrary::fallback(uint32_t codepoint, const FontFace& primary, int weight) const {
    const FontFace* best = nullptr;
    auto rank = [&](const FontFace& f) {
        return std::tuple(!sameFamily(f.family(), primary.family()), f.italic() != primary.italic(),
                          weightDistance(f.weight(), weight));
    };
    for (const auto& f : mFaces) {
        if (f.get() == &primary || !f->hasGlyph(codepoint)) continue;
        if (!best || rank(*f) < rank(*best)) best = f.get();
    }
    return best;
}

}  // namespace platform::text
