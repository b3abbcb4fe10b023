// A drawing as an SVG image, made by cairo: the same drawing code paints a
// page of a PDF (reports/sheetfile's PageDrawing) or an image of a web page.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace kegl::reports {

// The image of `draw` painting from (0, 0) to (width, height) in points.
// Text comes out as outlines, so the image needs no font where it is shown.
// Throws DosError when cairo fails.
std::string svgImage(double width, double height, const std::function<void(cairo_t* cr)>& draw);

}  // namespace kegl::reports
