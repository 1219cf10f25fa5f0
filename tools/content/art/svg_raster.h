#pragma once
// Rasterises SVG text with librsvg into premultiplied RGBA8, rows from the top.

#include <cstdint>
#include <string>
#include <vector>

namespace content_compiler {

struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// At `scale` raster pixels per SVG pixel. False with `error` set when the
// text is not a usable SVG.
bool RasteriseSvg(const std::string& svg, double scale, RasterImage& out, std::string& error);

}  // namespace content_compiler
