// A cairo PDF surface whose bytes go into an OutputFile
// (platform/outputfile), so a PDF is written as every file of the command
// line is: whole or not at all, never over a device; or into memory, for
// a PDF that goes out by mail.
#pragma once

#include <cairo.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/outputfile.h"

namespace kegl::reports {

class PdfOutput {
public:
    // Pages of width x height points; the title and the creator go into
    // the document's information (title in UTF-8).
    PdfOutput(platform::OutputFile& out, double width, double height, const std::string& title);
    // The bytes to `write`, which may throw to stop the document.
    PdfOutput(std::function<void(std::string_view)> write, double width, double height, const std::string& title);
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;
    ~PdfOutput();

    cairo_surface_t* surface() const { return surface_; }

    // Ends the document, its last bytes written. Throws the DosError of a
    // failed write, or a DosError naming cairo's trouble when the drawing
    // on `cr` (given to check it too; may be null) or the surface failed.
    void finish(cairo_t* cr);

private:
    static cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length);

    std::function<void(std::string_view)> write_;
    cairo_surface_t* surface_;
    std::exception_ptr failure_;
};

}  // namespace kegl::reports
