// zugwerk-engine: the built-in engine behind the UCI protocol, for chess GUIs, matches and checks
// against other chess programs.
#include "tools/zugwerk-engine/UciSession.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    // Reading must never flush the replies: only the session's writer touches standard output, a whole
    // line at a time under its lock.
    std::cin.tie(nullptr);
    UciSession session(std::cout);
    session.Run(std::cin);
    return 0;
}
