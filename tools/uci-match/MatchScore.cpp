/*
 * Turns a count of wins, draws and losses into a points fraction, an Elo difference and the
 * half-width of its 95 % interval.
 */
#include "tools/uci-match/MatchScore.h"

#include <algorithm>
#include <cmath>
#include <limits>

double MatchScore::Fraction() const {
    return Games() ? (wins + 0.5 * draws) / Games() : 0.5;
}

double EloOfFraction(double fraction) {
    constexpr double cap = 800;
    if (fraction <= 0)
        return -cap;
    if (fraction >= 1)
        return cap;
    return std::clamp(-400 * std::log10(1 / fraction - 1), -cap, cap);
}

double MatchScore::EloDifference() const {
    return EloOfFraction(Fraction());
}

double MatchScore::EloError() const {
    const int n = Games();
    const double mean = Fraction();
    if (n < 2 || mean <= 0 || mean >= 1)
        return std::numeric_limits<double>::infinity();
    // Per-game variance of the points (1, ½, 0), then the interval of the mean mapped onto the Elo scale.
    const double variance =
        (wins * (1 - mean) * (1 - mean) + draws * (0.5 - mean) * (0.5 - mean) + losses * mean * mean) / n;
    // 1.959964 is the normal 95 % quantile. With 5 wins and 5 losses the margin is about 0.31, and
    // the Elo values at 0.81 and 0.19 give ±252.
    const double margin = 1.959964 * std::sqrt(variance / n);
    return (EloOfFraction(mean + margin) - EloOfFraction(mean - margin)) / 2;
}
