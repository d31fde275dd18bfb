// SVG text to pixels at the document's own size, through librsvg and cairo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RenderedPixels {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // premultiplied 0xAARRGGBB, rows without padding
};

// Refuses documents without a usable size or larger than the protocol's limits before drawing.
bool RenderSvg(const std::string& svg, RenderedPixels& out, std::string& error);
