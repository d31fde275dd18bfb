// zugwerk-engine: the built-in engine behind the UCI protocol, for matches and checks against other
// chess programs.
#include "tools/zugwerk-engine/UciSession.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    UciSession session(std::cout);
    session.Run(std::cin);
    return 0;
}
