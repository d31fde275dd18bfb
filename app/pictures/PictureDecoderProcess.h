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

struct PictureDecoderLimits {
    int timeLimitMs = 10000;                          // wall-clock time for one file
    quint64 addressSpaceBytes = 512ull * 1024 * 1024; // the helper's whole address space
};

// The helper's path, or an empty string when it is in neither place.
QString PictureDecoderProgram();

// Runs program on fileName; format is "emf" or "wmf". On success out holds the picture at the
// metafile's own size (transparent where nothing is drawn); otherwise error holds the reason and out is
// untouched.
bool DecodeMetafile(const QString& program, const QString& format, const QString& fileName, QImage& out,
                    QString& error, const PictureDecoderLimits& limits = {});
