// The score of a match from the tested engine's side, and the Elo difference it stands for with its error.
#pragma once

struct MatchScore {
    int wins = 0, draws = 0, losses = 0;

    int Games() const { return wins + draws + losses; }
    // Points per game, 0 to 1.
    double Fraction() const;
    // The Elo difference of that score (positive: the tested engine is stronger), and half the width of
    // its 95 % confidence interval from the games' spread. A score of 0 or 100 % has no finite difference:
    // it is capped at ±800 and its error reported as infinite.
    double EloDifference() const;
    double EloError() const;
};

// The Elo difference of a score fraction, capped at ±800.
double EloOfFraction(double fraction);
