// Fuzz target: any bytes, in any of the styles text fields take, lay out into lines that hold
// every character once, in order, and measure consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/render/ShapedText.h"

using namespace platform::text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto fonts = FontLibrary::read(std::filesystem::path(WS_FUZZ_ASSET_DIR) / "fonts");
    if (!fonts) std::abort();  // the build's asset folder has no fonts
    if (size < 6) return 0;
    // The first six bytes choose the style; the rest is the text.
    static const char* const FAMILIES[] = {"Lato", "Comfortaa", "Unknown"};
    TextStyle style;
    style.weight = 100 + data[0] % 9 * 100;
    style.face = &fonts->choose(FAMILIES[data[1] % 3], style.weight);
    style.size = toUnits(1 + data[2] % 64);
    style.letterSpacing = toUnits((data[3] % 16) / 2.0);
    style.leading = toUnits(data[3] / 16);
    style.align = static_cast<TextStyle::Align>(data[4] % 3);
    style.wrapWidth = data[5] == 0 ? -1 : toUnits(data[5] * 2);
    const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);
    const ShapedText layout(*fonts, style, text);

    std::string joined;
    for (const TextLine& line : layout.lines()) joined += line.utf8;
    std::string expected;
    for (char c : text)
        if (c != '\n' && c != '\r') expected += c;
    if (joined != expected) std::abort();  // a character lost, doubled or moved
    const TextLine& last = layout.lines().back();
    if (layout.height() != last.y + last.height) std::abort();
    const Caret caret = layout.caretAtEnd();
    if (caret.x != last.x + last.width || caret.height <= 0) std::abort();
    return 0;
}
