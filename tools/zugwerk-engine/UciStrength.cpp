#include "tools/zugwerk-engine/UciStrength.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One "Spielstärke" setting every four skill levels.
constexpr int SkillPerSetting = 4;
constexpr std::array<const char*, 6> SpielstaerkeNames = {"Sehr niedrig",    "Niedrig", "Normal",
                                                          "Fortgeschritten", "Hoch",    "Sehr hoch"};
// The error of the weakest level, in centipawns: a minor piece and more, so it misses real threats.
constexpr int WeakestErrorCp = 360;
// Best lines a weakened level chooses among: enough to find a plausible mistake, few enough to stay
// quick.
constexpr int WeakenedCandidates = 4;
// The node budget of a move at the lowest UCI_Elo and just below the top. The playing strength grows
// about evenly with the logarithm of the nodes, but at a few hundred nodes it still beat opponents rated
// as high: the logarithm of the budget grows with the power NodesCurve of the way up the range, slowly at
// the bottom and by at most 1.4 % a point at the top.
constexpr double NodesAtMinElo = 10;
constexpr double NodesBelowTopElo = 400000;
constexpr double NodesCurve = 1.5;
// The deepest iteration just below the top; at the lowest UCI_Elo one ply.
constexpr int DepthBelowTopElo = 24;

} // namespace

PlayingStrength StrengthForSkill(int skill) {
    skill = std::clamp(skill, MinSkillLevel, MaxSkillLevel);
    PlayingStrength strength;
    if (skill == MaxSkillLevel)
        return strength;
    // One ply more every "Spielstärke" step: 1 ply at the weakest, 5 at "Hoch"; the error shrinks in
    // even steps in between, so every skill level differs from its neighbours.
    strength.maxDepth = 1 + skill / SkillPerSetting;
    strength.candidates = WeakenedCandidates;
    strength.errorCp = WeakestErrorCp * (MaxSkillLevel - skill) / MaxSkillLevel;
    return strength;
}

PlayingStrength StrengthForElo(int elo) {
    elo = std::clamp(elo, MinUciElo, MaxUciElo);
    PlayingStrength strength;
    if (elo == MaxUciElo)
        return strength;
    // How far up the range, 0 at its bottom, just below 1 one point under its top.
    const double up = static_cast<double>(elo - MinUciElo) / (MaxUciElo - MinUciElo);
    strength.nodes = static_cast<std::uint64_t>(
        std::llround(NodesAtMinElo * std::pow(NodesBelowTopElo / NodesAtMinElo, std::pow(up, NodesCurve))));
    strength.maxDepth = 1 + static_cast<int>(up * (DepthBelowTopElo - 1));
    strength.candidates = WeakenedCandidates;
    strength.errorCp = static_cast<int>(std::lround(WeakestErrorCp * (1 - up)));
    return strength;
}

SearchBudget WithinStrength(SearchBudget budget, const PlayingStrength& strength) {
    if (strength.nodes)
        budget.nodes = budget.nodes ? std::min(budget.nodes, strength.nodes) : strength.nodes;
    return budget;
}

std::string SpielstaerkeName(int skill) {
    if (skill < MinSkillLevel || skill > MaxSkillLevel || skill % SkillPerSetting != 0)
        return {};
    return SpielstaerkeNames[static_cast<size_t>(skill / SkillPerSetting)];
}

size_t PickLine(const std::vector<RootLine>& lines, const PlayingStrength& strength, std::mt19937& random) {
    if (strength.errorCp <= 0 || lines.size() < 2)
        return 0;
    std::uniform_int_distribution<int> error(0, strength.errorCp);
    size_t chosen = 0;
    int chosenValue = 0;
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(strength.candidates); ++i) {
        // A mate is never overlooked for a mere advantage, nor walked into: the error only blurs
        // ordinary scores.
        const int score = lines[i].score;
        const bool mate = score >= EngineMateRange || score <= -EngineMateRange;
        const int value = mate ? score : score + error(random);
        if (i == 0 || value > chosenValue) {
            chosen = i;
            chosenValue = value;
        }
    }
    return chosen;
}
