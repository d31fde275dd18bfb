// Windows metafile to SVG text, through libwmf's SVG device. Its headers clash with other libraries'
// (they define U8, U16 ...), so they stay inside WmfToSvg.cpp.
#pragma once

#include <string>

// Returns false with a message in error when the decoder refuses the data.
bool WmfToSvg(const std::string& data, std::string& svg, std::string& error);
