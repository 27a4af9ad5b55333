// Vector PDF through cairo's PDF surface: text stays text (subset fonts embedded), shapes stay paths.
#include "platform/render/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/render/Renderer.h"

namespace platform {

namespace {

// Cairo hands over the file in chunks; `closure` is the `bytes` string of renderPdf, which grows
// in the order they arrive.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string renderPdf(const std::vector<DisplayObjectPtr>& pages, PaperSize paper, const std::string& title) {
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, paper.width, paper.height);
    // A failed create still returns a surface object, in an error state, which has to be destroyed
    // like a good one.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Word Search");
    cairo_t* cr = cairo_create(surface);
    for (const DisplayObjectPtr& page : pages) {
        // A null entry draws nothing but still ends its page, so it comes out blank and later
        // pages keep their numbers.
        if (page) Renderer::render(cr, *page, Matrix{}, Quality::Best);
        cairo_show_page(cr);
    }
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so `bytes` is complete, and a late write error
    // visible, only after this call.
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok && finished ? bytes : std::string();
}

}  // namespace platform
