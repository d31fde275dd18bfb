#include "gamesearch/TranspositionTable.h"

#include <algorithm>

void TranspositionTable::Resize(int megabytes) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(std::max(1, megabytes)) << 20;
    // A power of two of entries, the largest that fits.
    std::uint64_t count = 1;
    while (count * 2 * sizeof(TableEntry) <= bytes)
        count *= 2;
    m_entries.assign(count, TableEntry{});
    m_mask = count - 1;
}

void TranspositionTable::Clear() {
    std::fill(m_entries.begin(), m_entries.end(), TableEntry{});
}

void TranspositionTable::Store(std::uint64_t key, EngineMove move, int score, int depth, BoundKind bound) {
    TableEntry& e = m_entries[key & m_mask];
    // An entry of this search that looked deeper at another position stays.
    if (e.bound != BoundKind::None && e.key != key && e.generation == m_generation && e.depth > depth)
        return;
    // A result without a move keeps the one known for the same position.
    if (move || e.key != key)
        e.move = move;
    e.key = key;
    e.score = static_cast<std::int16_t>(score);
    e.depth = static_cast<std::int8_t>(std::clamp(depth, -1, 127));
    e.bound = bound;
    e.generation = m_generation;
}

int TranspositionTable::Hashfull() const {
    const std::size_t sample = std::min<std::size_t>(1000, m_entries.size());
    int used = 0;
    for (std::size_t i = 0; i < sample; ++i)
        used += m_entries[i].bound != BoundKind::None && m_entries[i].generation == m_generation;
    return static_cast<int>(used * 1000 / sample);
}
