// Playing strength for the UCI options "Skill Level", "UCI_LimitStrength" and "UCI_Elo". A weaker level
// looks fewer plies ahead and picks among its best few moves with an error that grows as the level falls,
// so a player meets more and bigger oversights. Skill levels 0, 4, 8, 12, 16 and 20 are the suite's six
// "Spielstärke" settings, "Sehr niedrig" to "Sehr hoch"; 20 is the full engine.
#pragma once

#include "tools/zugwerk-engine/UciSearch.h"

#include <random>
#include <string>
#include <vector>

inline constexpr int MinSkillLevel = 0;
inline constexpr int MaxSkillLevel = 20;
// The range of UCI_Elo: the weakest and the full level, on the scale of human club ratings (estimates).
inline constexpr int MinUciElo = 800;
inline constexpr int MaxUciElo = 2000;

struct PlayingStrength {
    int maxDepth = 0;   // deepest iteration; 0: no limit of its own
    int candidates = 1; // best lines searched exactly to choose from
    int errorCp = 0;    // a candidate's score is read this many centipawns off at most, at random
};

// The strength of a skill level (held within MinSkillLevel..MaxSkillLevel).
PlayingStrength StrengthForSkill(int skill);
// The skill level that UCI_Elo stands for (held within MinUciElo..MaxUciElo).
int SkillForElo(int elo);
// The suite's name of the "Spielstärke" setting at this skill level, or "" between two of them.
std::string SpielstaerkeName(int skill);

// The move a level plays among `lines` (best first, scores exact or lower bounds): each score read up to
// errorCp off at random, the best of those; lines[0] when the level makes no error.
size_t PickLine(const std::vector<RootLine>& lines, const PlayingStrength& strength, std::mt19937& random);
