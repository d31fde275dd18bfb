// Square arithmetic on plain square numbers (1 = a8 .. 64 = h1) for the rules code's inner loops, which
// step on and off the board without converting to Square each time.
#pragma once

namespace Zugwerk {

namespace square_index {
inline constexpr int File(int sq) {
    return (sq - 1) % 8 + 1;
}
inline constexpr int Rank(int sq) {
    return 8 - (sq - 1) / 8;
}
// 0 for a step off the board.
inline constexpr int SqAt(int file, int rank) {
    return file >= 1 && file <= 8 && rank >= 1 && rank <= 8 ? (8 - rank) * 8 + file : 0;
}
} // namespace square_index

} // namespace Zugwerk
