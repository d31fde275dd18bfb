// The transposition table: what earlier searches found about positions, by their hash key. One entry per
// slot, the newer or deeper result replacing the older. Its size is set in megabytes (the UCI option Hash).
#pragma once

#include "engine/EngineTypes.h"

#include <cstdint>
#include <vector>

enum class BoundKind : std::uint8_t { None, Exact, Lower, Upper };

struct TableEntry {
    std::uint64_t key = 0;
    EngineMove move = 0;
    std::int16_t score = 0;
    std::int8_t depth = 0;
    BoundKind bound = BoundKind::None;
    std::uint8_t generation = 0;
};

class TranspositionTable {
public:
    explicit TranspositionTable(int megabytes = 16) { Resize(megabytes); }

    // Sets the size (at least 1 MB) and empties the table.
    void Resize(int megabytes);
    void Clear();
    // A new search: entries of earlier searches stay usable but are replaced first.
    void NewSearch() { ++m_generation; }

    // The entry of that position, or null.
    const TableEntry* Probe(std::uint64_t key) const {
        const TableEntry& e = m_entries[key & m_mask];
        return e.bound != BoundKind::None && e.key == key ? &e : nullptr;
    }
    void Store(std::uint64_t key, EngineMove move, int score, int depth, BoundKind bound);
    // Per mille of the entries written by the current search, from a sample of the first thousand.
    int Hashfull() const;

private:
    std::vector<TableEntry> m_entries;
    std::uint64_t m_mask = 0;
    std::uint8_t m_generation = 0;
};
