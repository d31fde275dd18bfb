// Loading a user's picture file into a holder, decoder chosen by the file name's extension.
#pragma once

#include "app/Picture.h"

#include <QString>

// Loads fileName into holder. The extension (compared without regard to case) picks the decoder:
// bmp, dib, ico, gif, jpg, jpeg and png. Any other extension is refused with
// "Unbekannte Bilddateierweiterung (.<ext>)"; a file that cannot be read or decoded is refused with the
// decoder's message. On any refusal the holder keeps its picture and error holds the message.
bool LoadPicture(const QString& fileName, Picture& holder, QString& error);
