// Mating material: the one table of piece points that both the move's draw verdict and the game's
// result read.
#pragma once

#include <array>

namespace Zugwerk {

// Points towards mating material by the lower-case letter; the king and anything else count nothing.
constexpr int MaterialPoints(char lowerLetter) {
    switch (lowerLetter) {
    case 'p':
        return 5;
    case 'n':
        return 2;
    case 'b':
        return 3;
    case 'r':
        return 5;
    case 'q':
        return 5;
    default:
        return 0;
    }
}

// Both sides are under five points: neither has the material to mate.
inline bool LacksMatingMaterial(const std::array<char, 64>& board) {
    int white = 0, black = 0;
    for (char c : board) {
        if (c >= 'A' && c <= 'Z')
            white += MaterialPoints(char(c + 32));
        else
            black += MaterialPoints(c);
    }
    return white < 5 && black < 5;
}

} // namespace Zugwerk
