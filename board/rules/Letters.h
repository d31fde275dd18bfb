// The letters of the position string and of square names, taken apart by case and kind.
#pragma once

namespace Zugwerk {

// The letter in lower or upper case; anything but a letter a..z or A..Z stays as it is.
constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}
constexpr char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}
// A file letter a..h and a rank digit 1..8 of a square's name.
constexpr bool IsFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}
constexpr bool IsRankDigit(char c) {
    return c >= '1' && c <= '8';
}

} // namespace Zugwerk
