#include "app/settings/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace {

// Closes the descriptor whichever way the read ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// A file-size limit (ulimit -f, some quotas) kills the writer with SIGXFSZ unless the signal is ignored;
// ignored, the write fails with EFBIG and the save reports it like a full disk.
class IgnoreFileSizeSignal {
public:
    IgnoreFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_installed = ::sigaction(SIGXFSZ, &ignore, &m_previous) == 0;
    }
    ~IgnoreFileSizeSignal() {
        if (m_installed)
            ::sigaction(SIGXFSZ, &m_previous, nullptr);
    }
    IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
    IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

private:
    struct sigaction m_previous {};
    bool m_installed = false;
};

} // namespace

FileReadStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& out) {
    out.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    if (!S_ISREG(info.st_mode))
        return FileReadStatus::NotRegular;
    // Non-blocking, in case the path was swapped for a FIFO since the check; fstat decides again.
    Descriptor file;
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0)
        return errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    if (::fstat(file.fd, &info) != 0)
        return FileReadStatus::Unreadable;
    if (!S_ISREG(info.st_mode))
        return FileReadStatus::NotRegular;
    if (info.st_size > maxBytes)
        return FileReadStatus::TooLarge;
    try {
        // The size may change while reading: read up to one byte past the limit to notice growth.
        QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qsizetype used = 0;
        for (;;) {
            if (used == bytes.size()) {
                if (used > maxBytes)
                    return FileReadStatus::TooLarge;
                bytes.resize(qMin<qint64>(maxBytes + 1, qint64(used) * 2 + 4096));
            }
            const ssize_t n = ::read(file.fd, bytes.data() + used, size_t(bytes.size() - used));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return FileReadStatus::Unreadable;
            if (n == 0)
                break;
            used += n;
        }
        if (used > maxBytes)
            return FileReadStatus::TooLarge;
        bytes.truncate(used);
        out = std::move(bytes);
    } catch (const std::bad_alloc&) {
        out.clear();
        return FileReadStatus::TooLarge;
    }
    return FileReadStatus::Read;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // Replace the file a symbolic link points to, not the link itself.
    QString target = path;
    for (int hops = 0;; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        if (hops == 40) // a loop of links
            return false;
        target = info.symLinkTarget();
    }
    // Only a regular file is ever replaced: a rename over a device node, FIFO or directory would destroy
    // something that is not a settings file. A file its owner made read-only stays as it is, whoever runs
    // the program: root may write anything, and the rename needs only the folder's rights.
    struct stat info {};
    if (::lstat(QFile::encodeName(target).constData(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0))
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;

    const IgnoreFileSizeSignal ignoreFileSizeSignal;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // write() may only fill Qt's buffer, and commit() does not report a failing final flush: flush and
    // check before committing, so a full disk never replaces the old file with a short one.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    return file.commit();
}
