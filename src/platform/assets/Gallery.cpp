// Renders the asset library's templates frame by frame for review.
#include "platform/assets/Gallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/display/Bitmap.h"

namespace platform {

namespace {

// Draws templates into PNG images and builds an HTML page that shows them. writeGallery takes each
// template name from the library, makes one clip of it and walks its frames twice: first to join
// the bounds, then to render at a size and offset that stay fixed for that template. The helpers
// turn names into file-safe stems, escape text for the page and paint the checker behind each
// image. The page grows in memory alongside the images and is written last, so an exception on the
// way leaves no new index.
constexpr double PADDING = 12;     // around each template, in design units
constexpr int MAX_SIDE = 4096;     // a runaway template still renders, clipped
constexpr int CHECKER = 16;
constexpr uint32_t CHECKER_LIGHT = 0xFF8E8E8E;
constexpr uint32_t CHECKER_DARK = 0xFF7A7A7A;

// The same stem serves file names, section ids and the links to them, so all three must keep going
// through here. For example "Main menu/2" becomes "Main_menu_2". The cast matters because isalnum
// is undefined for negative char values, which bytes of non-ASCII names can be.
std::string fileStem(const std::string& name) {
    std::string out;
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "_" : out;
}

// Works character by character, so the ampersands it adds are not escaped again. Single quotes
// pass through unchanged, which means attributes holding the result must be written in double
// quotes.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void paintChecker(BitmapData& bmp) {
    // The parity of column plus row picks the shade: the tile at (16, 0) gives 1 and is dark, the
    // one at (16, 16) gives 2 and is light. Tiles that overhang the right or bottom edge are cut
    // off by the surface.
    for (int y = 0; y < bmp.height(); y += CHECKER)
        for (int x = 0; x < bmp.width(); x += CHECKER)
            bmp.fillRect({double(x), double(y), double(CHECKER), double(CHECKER)},
                         ((x / CHECKER + y / CHECKER) % 2) ? CHECKER_DARK : CHECKER_LIGHT);
}

}  // namespace

int writeGallery(const AssetLibrary& library, const std::filesystem::path& dir) {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create the gallery folder " + dir.string() + ": " + ec.message());

    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Asset library gallery</title>\n"
        "<style>body{font-family:sans-serif;background:#222;color:#eee;margin:24px}"
        "section{margin-bottom:32px}h2{margin:0 0 8px;font-size:18px}"
        "figure{display:inline-block;margin:0 12px 12px 0;vertical-align:top}"
        "img{max-width:560px;border:1px solid #444}figcaption{font-size:13px;color:#bbb}"
        "nav a{color:#9cf;margin-right:10px}</style></head><body>\n<h1>Asset library</h1>\n<nav>";
    auto names = library.templateNames();
    for (const auto& name : names) page += "<a href=\"#" + html(fileStem(name)) + "\">" + html(name) + "</a> ";
    page += "</nav>\n";

    int written = 0;
    for (const auto& name : names) {
        auto clip = library.instantiate(name);
        clip->stop();
        int frames = clip->totalFrames();
        Rectangle bounds;
        for (int f = 1; f <= frames; ++f) {
            clip->gotoAndStop(f);
            // Measured in the clip's own coordinates, which fits the later draw, as that leaves
            // out the clip's own transform.
            bounds = bounds.united(clip->getBounds(clip.get()));
        }
        // A template with nothing to show still gets an image: 1 unit plus 12 of padding on both
        // sides makes 25 by 25 pixels.
        if (bounds.isEmpty()) bounds = {0, 0, 1, 1};
        int w = std::clamp(int(std::ceil(bounds.width + 2 * PADDING)), 1, MAX_SIDE);
        int h = std::clamp(int(std::ceil(bounds.height + 2 * PADDING)), 1, MAX_SIDE);
        // Moves the top left of the joined bounds to the padding corner: with bounds.x at -30 the
        // shift is 42, so the left edge lands on 12. When the size is clamped, the right and
        // bottom are what is lost.
        Matrix place = Matrix::translation(PADDING - bounds.x, PADDING - bounds.y);

        page += "<section id=\"" + html(fileStem(name)) + "\"><h2>" + html(name) + "</h2><p>" +
                std::to_string(frames) + (frames == 1 ? " frame" : " frames") + ", " +
                std::to_string(int(std::round(bounds.width))) + " × " +
                std::to_string(int(std::round(bounds.height))) + " units</p>\n";
        for (int f = 1; f <= frames; ++f) {
            clip->gotoAndStop(f);
            BitmapData image(w, h, false, CHECKER_LIGHT);
            paintChecker(image);
            image.draw(*clip, place, Quality::Best);
            // Just large enough for the longest int: an underscore, ten digits, ".png" and the
            // terminator make 16.
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%02d.png", f);
            std::string file = fileStem(name) + suffix;
            if (!image.savePng((dir / file).string()))
                throw std::runtime_error("cannot write " + (dir / file).string());
            ++written;
            std::string label = clip->currentFrameLabel();
            page += "<figure><img src=\"" + html(file) + "\" alt=\"" + html(name) + " frame " + std::to_string(f) +
                    "\"><figcaption>frame " + std::to_string(f) + (label.empty() ? "" : " · " + html(label)) +
                    "</figcaption></figure>\n";
        }
        page += "</section>\n";
    }
    page += "</body></html>\n";

    std::ofstream out(dir / "index.html", std::ios::binary);
    out << page;
    // Flushing before the test brings out buffered write errors, and a failed open shows up here
    // too.
    if (!out.flush()) throw std::runtime_error("cannot write " + (dir / "index.html").string());
    return written;
}

}  // namespace platform
