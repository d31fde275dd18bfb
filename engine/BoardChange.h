// A change of what an engine thread reads, as one bracket: the target's BeginBoardChange when the bracket
// opens and its EndBoardChange when the scope ends, however it ends.
#pragma once

template <class Target> class BoardChangeBracket {
public:
    // A null target makes this a no-op. `affectsSearch` is false for a change that cannot alter which move
    // the engine finds or whether it is to move.
    explicit BoardChangeBracket(Target* target, bool affectsSearch = true)
        : m_target(target), m_affectsSearch(affectsSearch) {
        if (m_target)
            m_target->BeginBoardChange();
    }
    explicit BoardChangeBracket(Target& target, bool affectsSearch = true)
        : BoardChangeBracket(&target, affectsSearch) {}
    ~BoardChangeBracket() {
        if (m_target)
            m_target->EndBoardChange(m_affectsSearch);
    }
    void SetAffectsSearch(bool value) { m_affectsSearch = value; }
    BoardChangeBracket(const BoardChangeBracket&) = delete;
    BoardChangeBracket& operator=(const BoardChangeBracket&) = delete;

private:
    Target* m_target;
    bool m_affectsSearch;
};
