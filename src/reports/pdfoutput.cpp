/*
 * Streams a cairo PDF into a write function. cairo hands its bytes to writeBytes, which passes
 * them on and stores an exception thrown there, since none may unwind through cairo's C code.
 * finish() closes the document and rethrows it, so it has to be called before the object goes.
 */
#include "reports/pdfoutput.h"

#include <cairo-pdf.h>

#include <string_view>

#include "platform/doserror.h"

namespace kegl::reports {

PdfOutput::PdfOutput(platform::OutputFile& out, double width, double height, const std::string& title)
    : PdfOutput([&out](std::string_view bytes) { out.write(bytes); }, width, height, title) {}

// cairo keeps `this` as the closure, so the object must stay at one address until the surface is
// destroyed.
PdfOutput::PdfOutput(std::function<void(std::string_view)> write, double width, double height, const std::string& title)
    : write_(std::move(write)), surface_(cairo_pdf_surface_create_for_stream(writeBytes, this, width, height)) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "keglomat");
}

PdfOutput::~PdfOutput() { cairo_surface_destroy(surface_); }

cairo_status_t PdfOutput::writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfOutput*>(closure);
    // After a failure nothing more reaches write_, and the first exception is the one kept.
    if (self->failure_) return CAIRO_STATUS_WRITE_ERROR;
    try {
        self->write_(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        // Told by finish(): cairo knows only that a write failed, not why.
        self->failure_ = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void PdfOutput::finish(cairo_t* cr) {
    cairo_status_t status = cr ? cairo_status(cr) : CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface_);
    // An error in the drawing takes precedence; the surface is asked only when there was none.
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (failure_) std::rethrow_exception(failure_);
    if (status != CAIRO_STATUS_SUCCESS)
        throw platform::DosError(platform::err::DeviceIOError,
                                 std::string("the PDF could not be made: ") + cairo_status_to_string(status));
}

}  // namespace kegl::reports
