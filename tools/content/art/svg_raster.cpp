/*
 * Parses the SVG text, draws it on a cairo surface of the scaled size and copies the result into a
 * tightly packed byte array. Each early return releases the handle, surface or error it holds and
 * leaves a message in `error`.
 */
#include "svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

namespace content_compiler {

bool RasteriseSvg(const std::string& svg, double scale, RasterImage& out, std::string& error) {
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), static_cast<gsize>(svg.size()), &gerror);
  if (!handle) {
    error = gerror ? gerror->message : "not an SVG";
    if (gerror) g_error_free(gerror);
    return false;
  }
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    g_object_unref(handle);
    error = "the SVG needs a width and height (or a viewBox) in pixels";
    return false;
  }
  // Rounds up so a partial last pixel is kept: 100.5 gives 101. The small subtraction stops
  // floating-point noise from adding a column, so 200.0000001 gives 200.
  out.width = std::max(1, static_cast<int>(std::ceil(w * scale - 1e-6)));
  out.height = std::max(1, static_cast<int>(std::ceil(h * scale - 1e-6)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
  cairo_t* cr = cairo_create(surface);
  // The viewport keeps the unrounded size, so the drawing is not stretched to fill the rounded
  // surface.
  RsvgRectangle viewport{0, 0, w * scale, h * scale};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    error = gerror ? gerror->message : "the SVG does not render";
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return false;
  }
  // Pending drawing has to be finished before the pixels are read directly.
  cairo_surface_flush(surface);
  // Cairo keeps premultiplied ARGB in native words; ours is RGBA bytes.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // The stride is in bytes and may exceed width * 4, so rows are located by it.
  int stride = cairo_image_surface_get_stride(surface);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::uint8_t* o = &out.pixels[static_cast<std::size_t>(y) * out.width * 4];
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t p = row[x];
      // The word 0x80402010 becomes the bytes 40 20 10 80; colours stay premultiplied.
      o[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
      o[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
      o[x * 4 + 2] = static_cast<std::uint8_t>(p);
      o[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace content_compiler
