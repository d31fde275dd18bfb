// Decoding of enhanced metafiles (emf) and Windows metafiles (wmf) in a helper process.
//
// The metafile decoders have known memory-safety faults, so they never run inside the dialog: the
// helper program zw-picture-decoder (tools/picture-decoder/) decodes one file per run under a time
// limit and an address-space limit, and a crash, a hang, an oversized or malformed answer becomes a
// refusal with a message.
//
// Where the helper is found, first match wins:
//   1. next to the running program's executable (QCoreApplication::applicationDirPath()); an install
//      puts zw-picture-decoder beside Konfigurationsassistent;
//   2. for a program inside the build tree, the build tree's app/ folder, where the build places both
//      programs (compiled in as ZW_PICTURE_DECODER_BUILD_DIR), so test programs elsewhere in the build
//      tree find it too. An installed program never looks there.
#pragma once

#include <QImage>
#include <QString>

#include <functional>

struct PictureDecoderLimits {
    int timeLimitMs = 10000;                          // wall-clock time for one file
    quint64 addressSpaceBytes = 512ull * 1024 * 1024; // the helper's whole address space
};

// While the helper decodes, the calling thread goes on handling its events, so a window keeps painting;
// user input waits until the decode ends. A program with windows installs a wait indicator: once a
// decode has run for ShowAfterMs it is told to show that the program waits, with a way to cancel, and
// from then on user input reaches it (a modal indicator keeps it from other windows).
class MetafileWaitIndicator {
public:
    static constexpr int ShowAfterMs = 300;

    virtual ~MetafileWaitIndicator() = default;
    // The decode goes on; cancel() ends it as refused.
    virtual void Begin(const std::function<void()>& cancel) = 0;
    // The decode has ended (also after a cancel).
    virtual void End() = 0;
};

// The indicator for every later decode; nullptr for none. The caller keeps it alive while installed.
void SetMetafileWaitIndicator(MetafileWaitIndicator* indicator);

// The helper's path, or an empty string when it is in neither place.
QString PictureDecoderProgram();

// Runs program on fileName; format is "emf" or "wmf". On success out holds the picture at the
// metafile's own size (transparent where nothing is drawn); otherwise error holds the reason and out is
// untouched.
bool DecodeMetafile(const QString& program, const QString& format, const QString& fileName, QImage& out,
                    QString& error, const PictureDecoderLimits& limits = {});
