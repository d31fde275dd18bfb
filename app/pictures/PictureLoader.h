// Loading a user's picture file into a holder, decoder chosen by the file name's extension.
#pragma once

#include "app/pictures/Picture.h"

#include <QString>

// Loads fileName into holder. The extension (compared without regard to case) picks the decoder:
// bmp, dib, gif, jpg, jpeg and png give a Bitmap, ico an Icon, emf and wmf a Metafile (decoded in the
// helper program of PictureDecoderProcess.h and rendered at the metafile's own size). A "zgb" piece-set
// file is decoded by its content: any of these formats, recognised by its first bytes, with the kind
// that format gives. Any other extension is refused with "Unbekannte Bilddateierweiterung (.<ext>)"; a
// file that cannot be read or decoded, or whose picture is larger than the loader accepts, is refused
// with the decoder's message. On any refusal the holder keeps its picture and error holds the message.
bool LoadPicture(const QString& fileName, Picture& holder, QString& error);
