// Vector PDF output: display trees drawn page by page onto cairo's PDF surface, with the
// shipped fonts embedded (the same letters as on screen).
#pragma once

#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

/// Page sizes in PDF points (1/72 inch).
struct PaperSize {
    double width = 0;
    double height = 0;
    static PaperSize a4() { return {595.276, 841.89}; }
    static PaperSize letter() { return {612, 792}; }
};

/// Draws each node as one page (its own transform ignored: a node's units are points) and
/// returns the PDF file's bytes; empty when cairo fails.
std::string renderPdf(const std::vector<DisplayObjectPtr>& pages, PaperSize paper, const std::string& title);

}  // namespace platform
