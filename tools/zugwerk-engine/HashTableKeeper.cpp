#include "tools/zugwerk-engine/HashTableKeeper.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

struct HashTableKeeper::Shared {
    explicit Shared(int megabytes) : table(megabytes) {}

    std::mutex mutex;
    std::condition_variable changed;
    TranspositionTable table;
    int resizeTo = 0; // above 0: a size asked for and not yet made
    bool clear = false;
    bool helperRuns = false;
    bool abandoned = false;
};

HashTableKeeper::HashTableKeeper(int megabytes) : m_shared(std::make_shared<Shared>(megabytes)) {}

HashTableKeeper::~HashTableKeeper() {
    Abandon();
}

void HashTableKeeper::Resize(int megabytes) {
    std::lock_guard lock(m_shared->mutex);
    // The new size replaces one still waiting, and is empty anyway.
    m_shared->resizeTo = megabytes;
    m_shared->clear = false;
    StartHelper();
}

void HashTableKeeper::Clear() {
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->resizeTo == 0)
        m_shared->clear = true;
    StartHelper();
}

void HashTableKeeper::StartHelper() {
    if (m_shared->helperRuns)
        return;
    m_shared->helperRuns = true;
    // Detached: the helper owns what it works on, so nothing has to wait for it.
    std::thread([shared = m_shared] { Work(shared); }).detach();
}

void HashTableKeeper::Work(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    while (shared->resizeTo > 0 || shared->clear) {
        const int resizeTo = std::exchange(shared->resizeTo, 0);
        shared->clear = false;
        // Without the lock: a large table takes seconds to allocate and fill, and a waiter may give up.
        lock.unlock();
        if (resizeTo > 0)
            shared->table.Resize(resizeTo);
        else
            shared->table.Clear();
        lock.lock();
    }
    shared->helperRuns = false;
    shared->changed.notify_all();
}

bool HashTableKeeper::WaitUntilReady() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->changed.wait(lock, [&] { return !m_shared->helperRuns || m_shared->abandoned; });
    return !m_shared->helperRuns;
}

void HashTableKeeper::Abandon() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->abandoned = true;
    }
    m_shared->changed.notify_all();
}

TranspositionTable& HashTableKeeper::Table() {
    return m_shared->table;
}
