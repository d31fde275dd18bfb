#include "HostOwnHeaders.h"

// The host's header first, as a host includes its own before the libraries': the board's headers that
// follow must still reach their own board/EngineLink.h by its installed path.
#include "board/EngineLink.h"

#include <zugwerk/board/ChessBrd.h>
#include <zugwerk/board/zugwerk_version.h>

#include <type_traits>

static_assert(ZUGWERK_VERSION_MAJOR >= 1 && ZUGWERK_VERSION_MINOR >= 0 && ZUGWERK_VERSION_PATCH >= 0);

QString HostOwnHeadersFault() {
    const Host::EngineLink own;
    if (own.depth != 3)
        return QStringLiteral("the host's own board/EngineLink.h was not the one it got");
    // The board's own EngineLink.h, which ChessBrd.h includes.
    static_assert(std::has_virtual_destructor_v<Zugwerk::BoardEngineLink>);
    const QString headers = QStringLiteral(ZUGWERK_VERSION_STRING);
    const QString expected = QStringLiteral("%1.%2").arg(ZUGWERK_VERSION_MAJOR).arg(ZUGWERK_VERSION_MINOR);
    if (!headers.startsWith(expected))
        return QStringLiteral("the version header says %1, its parts %2").arg(headers, expected);
    if (TChessBrd::LibraryVersion() != headers)
        return QStringLiteral("the library is version %1, the headers %2")
            .arg(TChessBrd::LibraryVersion(), headers);
    return QString();
}
