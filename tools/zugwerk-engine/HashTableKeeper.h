// The search's transposition table (the options Hash and Clear Hash), resized and emptied on a helper
// thread the moment the GUI asks, so that "readyok" can wait until a large table is ready and the next
// search's clock is not spent on it, while "quit" never waits for it: a program that ends leaves the
// helper behind, and the table with it.
#pragma once

#include "gamesearch/TranspositionTable.h"

#include <memory>

class HashTableKeeper {
public:
    // A table of that many megabytes, made at once.
    explicit HashTableKeeper(int megabytes);
    // Never waits for work under way.
    ~HashTableKeeper();
    HashTableKeeper(const HashTableKeeper&) = delete;
    HashTableKeeper& operator=(const HashTableKeeper&) = delete;

    // Starts making the table that size (empty), or emptying it, after any work under way. The caller
    // must not search with the table until WaitUntilReady said it is.
    void Resize(int megabytes);
    void Clear();
    // Waits until no work is waiting or under way: true. False once Abandon was called and work is left.
    bool WaitUntilReady();
    // No one will wait any more (the program quits): every wait ends now.
    void Abandon();
    // The table, once WaitUntilReady said it is ready and until the next Resize or Clear.
    TranspositionTable& Table();

private:
    struct Shared;
    static void Work(const std::shared_ptr<Shared>& shared);
    void StartHelper();

    // Shared with the helper, which may outlive this object.
    std::shared_ptr<Shared> m_shared;
};
