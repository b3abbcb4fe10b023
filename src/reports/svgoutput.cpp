/*
 * Has cairo write a drawing as SVG into a string through a stream callback, and turns an error
 * from the drawing or the surface into a DosError.
 */
#include "reports/svgoutput.h"

#include <cairo-svg.h>

#include <memory>

#include "platform/doserror.h"

namespace kegl::reports {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string svgImage(double width, double height, const std::function<void(cairo_t* cr)>& draw) {
    std::string out;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_svg_surface_create_for_stream(appendBytes, &out, width, height), cairo_surface_destroy);
    // Points are the image's pixels: a chart of 640 x 240 shows at that size.
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    cairo_status_t status;
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        draw(cr.get());
        // A cairo context keeps its first error, so one look after the drawing is enough; it has
        // to come before the context is destroyed.
        status = cairo_status(cr.get());
    }
    // Finishing makes cairo write out what it still holds, so `out` is complete only after it; an
    // error in that writing shows in the surface's status.
    cairo_surface_finish(surface.get());
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS)
        throw platform::DosError(platform::err::DeviceIOError,
                                 std::string("the drawing could not be made: ") + cairo_status_to_string(status));
    return out;
}

}  // namespace kegl::reports
