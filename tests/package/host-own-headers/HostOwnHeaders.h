// A host whose own headers lie at the library's folder names (board/...): see HostOwnHeaders.cpp.
#pragma once

#include <QString>

// Empty when the host's own board/EngineLink.h and the board's headers both compiled into the host and
// the library it runs with is the version of the headers it was built with; else what differs.
QString HostOwnHeadersFault();
