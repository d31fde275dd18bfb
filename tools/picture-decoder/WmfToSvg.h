// Windows metafile to SVG text, through libwmf's SVG device. Its headers clash with other libraries'
// (they define U8, U16 ...), so they stay inside WmfToSvg.cpp.
#pragma once

#include <string>

// Returns false with a message in error when the decoder refuses the data.
bool WmfToSvg(const std::string& data, std::string& svg, std::string& error);

// The decoder writes embedded bitmaps as <image xlink:href="data:..."> but declares no xlink name space
// on the root element, so the document is not well-formed XML; this adds the declaration when missing.
void DeclareXlinkNameSpace(std::string& svg);
