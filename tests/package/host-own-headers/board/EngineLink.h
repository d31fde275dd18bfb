// The host's own header at a path the library's headers also have (board/EngineLink.h), found first on
// the host's include path: the library's installed headers must never take it for their own.
#pragma once

namespace Host {

struct EngineLink {
    int depth = 3;
};

} // namespace Host
