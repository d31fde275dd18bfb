// Windows metafile to SVG text, through libwmf's SVG device. Its headers clash with other libraries'
// (they define U8, U16 ...), so they stay inside WmfToSvg.cpp.
#pragma once

#include <string>

// Returns false with a message in error when the decoder refuses the data.
bool WmfToSvg(const std::string& data, std::string& svg, std::string& error);

// The decoder writes embedded bitmaps as <image xlink:href="data:..."> but declares no xlink name space
// on the root element, so the document is not well-formed XML; this adds the declaration when missing.
void DeclareXlinkNameSpace(std::string& svg);

// The decoder places an embedded bitmap twice: x, y, width and height in picture units and again a
// transform that scales bitmap pixels to picture units and moves them there, so the bitmap lands far
// off and too large. This keeps the transform and gives the image its size in bitmap pixels at 0,0,
// stretched to its rectangle as a metafile stretches a bitmap.
void PlaceImagesOnce(std::string& svg);
