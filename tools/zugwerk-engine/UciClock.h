// The time source of the engine's clock handling. The program reads the steady clock; tests hand in a
// clock they move by hand, so budgets and deadlines are checked without waiting.
#pragma once

#include <chrono>
#include <cstdint>

class UciClock {
public:
    virtual ~UciClock() = default;
    // Milliseconds from an arbitrary start; never goes back. Called from several threads.
    virtual std::int64_t NowMs() = 0;
};

class SteadyUciClock : public UciClock {
public:
    std::int64_t NowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
