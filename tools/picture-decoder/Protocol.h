// What zw-picture-decoder writes on its standard output; the picture loader reads the same layout.
//
//   success: "ZWPX", width (uint32 little-endian), height (uint32 little-endian), then width × height
//            pixels, rows top to bottom, each pixel a native 32-bit premultiplied 0xAARRGGBB
//   refusal: "ZWER", then a UTF-8 message (to the end of the output)
//
// Anything else (no output, a crash, a killed process, a short or oversized answer) is a refusal too.
#pragma once

#include <cstdint>

namespace zw::picture_decoder {

inline constexpr char PixelsTag[4] = {'Z', 'W', 'P', 'X'};
inline constexpr char ErrorTag[4] = {'Z', 'W', 'E', 'R'};

// Limits the helper enforces before it allocates the pixels; the loader checks them again.
inline constexpr std::uint32_t MaxSide = 8192;
inline constexpr std::uint64_t MaxPixels = 16ull * 1024 * 1024; // 64 MB of pixels
inline constexpr std::uint64_t MaxInputBytes = 64ull * 1024 * 1024;

} // namespace zw::picture_decoder
