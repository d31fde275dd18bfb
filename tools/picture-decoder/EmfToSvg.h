// Enhanced metafile to SVG text, through libemf2svg.
#pragma once

#include <string>

// Returns false with a message in error when the decoder refuses the data.
bool EmfToSvg(const std::string& data, std::string& svg, std::string& error);
