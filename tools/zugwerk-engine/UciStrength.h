// Playing strength for the UCI options "Skill Level", "UCI_LimitStrength" and "UCI_Elo". A weaker level
// looks fewer plies ahead and picks among its best few moves with an error that grows as the level falls,
// so a player meets more and bigger oversights. Skill levels 0, 4, 8, 12, 16 and 20 are the suite's six
// "Spielstärke" settings, "Sehr niedrig" to "Sehr hoch"; 20 is the full engine. UCI_Elo changes the
// strength smoothly, Elo by Elo: a node budget and a depth that grow, and an error that shrinks, evenly
// over the range, up to the full engine at its top.
#pragma once

#include "tools/zugwerk-engine/TimeBudget.h"
#include "tools/zugwerk-engine/UciSearch.h"

#include <cstdint>

#include <random>
#include <string>
#include <vector>

inline constexpr int MinSkillLevel = 0;
inline constexpr int MaxSkillLevel = 20;
// The range of UCI_Elo: the weakest and the full level, on the scale of human club ratings (estimates).
inline constexpr int MinUciElo = 800;
inline constexpr int MaxUciElo = 2000;

struct PlayingStrength {
    int maxDepth = 0;        // deepest iteration; 0: no limit of its own
    int candidates = 1;      // best lines searched exactly to choose from
    int errorCp = 0;         // a candidate's score is read this many centipawns off at most, at random
    std::uint64_t nodes = 0; // nodes a move may search; 0: no limit of its own
};

// The strength of a skill level (held within MinSkillLevel..MaxSkillLevel).
PlayingStrength StrengthForSkill(int skill);
// The strength of a UCI_Elo (held within MinUciElo..MaxUciElo).
PlayingStrength StrengthForElo(int elo);
// A search budget with the strength's node limit as well (the tighter one counts).
SearchBudget WithinStrength(SearchBudget budget, const PlayingStrength& strength);
// The suite's name of the "Spielstärke" setting at this skill level, or "" between two of them.
std::string SpielstaerkeName(int skill);

// The move a level plays among `lines` (best first, scores exact or lower bounds): each score read up to
// errorCp off at random, the best of those; lines[0] when the level makes no error.
size_t PickLine(const std::vector<RootLine>& lines, const PlayingStrength& strength, std::mt19937& random);
