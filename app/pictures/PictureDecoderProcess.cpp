/*
 * Decodes one metafile per call by running the helper program as a child process under memory, CPU
 * and wall-clock limits, then checks its answer and turns it into an image or a German error
 * message. DecodeMetafile starts the helper and AwaitAnswer collects its standard output in a
 * nested event loop. ParseAnswer then checks the header and length before copying the pixels. The
 * wait indicator is shared state: SetMetafileWaitIndicator sets it, and each wait reads it.
 */
#include "app/pictures/PictureDecoderProcess.h"

#include "tools/picture-decoder/Protocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <cstring>

namespace {

namespace proto = zw::picture_decoder;

constexpr const char* HelperName = "zw-picture-decoder";
// A 4-byte tag followed by width and height as 32-bit little-endian values. MaxAnswerBytes adds 4
// bytes per pixel at proto::MaxPixels.
constexpr qint64 HeaderBytes = 12;
constexpr qint64 MaxAnswerBytes = HeaderBytes + qint64(proto::MaxPixels) * 4;

bool IsProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Little-endian: bytes 02 01 00 00 give 0x102 = 258. The caller must make sure offset+4 is within
// data.
quint32 Uint32At(const QByteArray& data, qsizetype offset) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(data[offset + i]);
    return value;
}

// Reads the helper's answer; anything but an exact, well-formed answer is a refusal.
bool ParseAnswer(const QByteArray& answer, QImage& out, QString& error) {
    // The text after the error tag, at most 500 bytes, becomes the message.
    if (answer.size() >= 4 && std::memcmp(answer.constData(), proto::ErrorTag, 4) == 0) {
        error = QString::fromUtf8(answer.mid(4, 500));
        return false;
    }
    // Set before the checks so every early false below carries it; it is cleared only on success.
    error =
        QStringLiteral("Die Metadatei konnte nicht gelesen werden (ungültige Antwort des Hilfsprogramms)");
    if (answer.size() < HeaderBytes || std::memcmp(answer.constData(), proto::PixelsTag, 4) != 0)
        return false;
    const quint32 width = Uint32At(answer, 4), height = Uint32At(answer, 8);
    // The product is taken in 64 bits, and the length must match exactly. For example, 2 × 3
    // pixels require 12 + 24 = 36 bytes.
    if (width == 0 || height == 0 || width > proto::MaxSide || height > proto::MaxSide ||
        quint64(width) * height > proto::MaxPixels ||
        answer.size() != HeaderBytes + qint64(width) * qint64(height) * 4)
        return false;
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    const char* pixels = answer.constData() + HeaderBytes;
    // In the answer the rows are packed tightly, width × 4 bytes each.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pixels + qsizetype(y) * width * 4, size_t(width) * 4);
    out = image;
    error.clear();
    return true;
}

// Read at the start of each wait, so an indicator installed later applies to later decodes.
MetafileWaitIndicator* g_indicator = nullptr;

// What ended the wait for the helper.
enum class WaitEnd { Finished, TooLong, TooBig, Cancelled };

// Collects the helper's answer until it ends, the deadline passes, the answer grows too big or the user
// cancels, handling the thread's events meanwhile.
WaitEnd AwaitAnswer(QProcess& process, const QDeadlineTimer& deadline, QByteArray& answer) {
    QEventLoop loop;
    WaitEnd end = WaitEnd::Finished;
    // Only the first reason is kept. The finished signal and the show timer quit the loop without
    // setting a reason.
    const auto stop = [&](WaitEnd why) {
        if (end == WaitEnd::Finished)
            end = why;
        loop.quit();
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        answer += process.readAllStandardOutput();
        if (answer.size() > MaxAnswerBytes)
            stop(WaitEnd::TooBig);
    });
    QObject::connect(&process, &QProcess::finished, &loop, [&] { loop.quit(); });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { stop(WaitEnd::TooLong); });
    // At least 1 ms, so a deadline that has already passed still fires the timer.
    limit.start(int(qMax<qint64>(1, deadline.remainingTime())));
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &loop, [&] { loop.quit(); });
    // Ends the first, input-free run after ShowAfterMs, so the indicator can be shown.
    show.start(MetafileWaitIndicator::ShowAfterMs);

    const auto running = [&] { return process.state() != QProcess::NotRunning && end == WaitEnd::Finished; };
    // First without user input: a click on the window would start another action in the middle of this
    // one. Most files are done before anything needs showing.
    if (running())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Copied once so that Begin and End go to the same indicator.
    MetafileWaitIndicator* const indicator = g_indicator;
    if (running() && indicator) {
        indicator->Begin([&] { stop(WaitEnd::Cancelled); });
        // Restarted after each quit that did not end the wait, such as the show timer firing.
        while (running())
            loop.exec();
        indicator->End();
    } else {
        while (running())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return end;
}

} // namespace

void SetMetafileWaitIndicator(MetafileWaitIndicator* indicator) {
    g_indicator = indicator;
}

QString PictureDecoderProgram() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(HelperName);
    if (IsProgram(beside))
        return beside;
#ifdef ZW_PICTURE_DECODER_BUILD_DIR
    // Only for programs inside the build tree: an installed program uses its own helper or none.
    const QDir buildApp(QStringLiteral(ZW_PICTURE_DECODER_BUILD_DIR));
    // The trailing slash keeps a sibling folder out. With root "/x/build/", an app directory of
    // "/x/buildz/tests" does not match.
    const QString buildRoot = QDir::cleanPath(buildApp.filePath(QStringLiteral(".."))) + u'/';
    const QString built = buildApp.filePath(HelperName);
    if (QCoreApplication::applicationDirPath().startsWith(buildRoot) && IsProgram(built))
        return built;
#endif
    return {};
}

bool DecodeMetafile(const QString& program, const QString& format, const QString& fileName, QImage& out,
                    QString& error, const PictureDecoderLimits& limits) {
    if (program.isEmpty()) {
        error = QStringLiteral("Das Hilfsprogramm %1 zum Lesen von Metadateien fehlt").arg(HelperName);
        return false;
    }
    QProcess process;
    process.setProgram(program);
    // The format comes first, then the file. The helper reads nothing and its errors are
    // discarded.
    process.setArguments({format, fileName});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t addressSpace = limits.addressSpaceBytes;
    // Rounded up to whole seconds: 10000 ms gives 11 s of CPU time, one second beyond the
    // wall-clock limit.
    const rlim_t cpuSeconds = rlim_t(limits.timeLimitMs / 1000 + 1);
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([addressSpace, cpuSeconds] {
        const rlimit memory{addressSpace, addressSpace};
        setrlimit(RLIMIT_AS, &memory);
        const rlimit cpu{cpuSeconds, cpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
        // No core dumps.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_FSIZE, &none); // it writes nothing but its answer on the pipe
    });

    QDeadlineTimer deadline(limits.timeLimitMs);
    process.start(QIODevice::ReadOnly);
    // Starting the helper counts against the same deadline.
    if (!process.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime())))) {
        error = QStringLiteral("Das Hilfsprogramm %1 konnte nicht gestartet werden").arg(HelperName);
        return false;
    }
    QByteArray answer;
    const WaitEnd end = AwaitAnswer(process, deadline, answer);
    // On a timeout, an oversized answer or a cancel the helper is still running; it is killed and
    // reaped before its remaining output is read.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
    }
    // Output that arrived after the last readyRead is added here, which is why the size is checked
    // again below.
    answer += process.readAllStandardOutput();

    // The reasons are checked before the exit status because a killed helper ends as a crash. This
    // way the message names the real cause.
    if (end == WaitEnd::Cancelled) {
        error = QStringLiteral("Das Lesen der Metadatei wurde abgebrochen");
        return false;
    }
    if (end == WaitEnd::TooLong) {
        error = QStringLiteral("Das Lesen der Metadatei dauerte zu lange und wurde abgebrochen");
        return false;
    }
    if (end == WaitEnd::TooBig || answer.size() > MaxAnswerBytes) {
        error = QStringLiteral("Die Metadatei ist zu groß");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        error =
            QStringLiteral("Die Metadatei konnte nicht gelesen werden (das Hilfsprogramm ist abgestürzt)");
        return false;
    }
    return ParseAnswer(answer, out, error);
}
