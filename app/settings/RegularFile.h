// Reading and replacing files without ever blocking on, or replacing, anything that is not a regular file.
#pragma once

#include <QByteArray>
#include <QString>

enum class FileReadStatus {
    Read,       // the whole content is in hand
    Missing,    // nothing at the path (or a symbolic link to nothing)
    NotRegular, // a directory, FIFO, device or socket: never opened for reading
    Unreadable, // exists but cannot be opened or read (no read rights, I/O error)
    TooLarge,   // larger than the caller's limit, or more than memory can hold
};

// Reads the regular file at path (following symbolic links) into out. A FIFO or device is refused before
// it is opened, so a read never waits for a writer.
FileReadStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& out);

// Writes bytes so that the file at path is either the old one or the complete new one: a temporary file in
// the same folder, every write and the flush checked, then renamed over the target. A symbolic link's
// target is replaced and the link stays; a missing file and its folder are created. Anything at the path
// that is not a regular file, and a file without write permission for its owner, are left alone (also
// when root writes). Returns false, with the old file as it was, on any failure,
// including a full disk and a file-size limit (EFBIG).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
