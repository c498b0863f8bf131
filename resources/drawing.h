// Drawing the pictures of pictures.def into files: the build draws all of them for the program,
// the image maker those that name the congress for an image.
#pragma once

#include <QString>
#include <QStringList>

namespace art {

// Draws the pictures whose file names `only` lists (every one when empty) into `directory`,
// each also at twice its size ("menu@2x.png"), with the face set. Returns what went wrong, or
// an empty text.
QString drawPictures(const QString &directory, const QStringList &only = {});

// The pictures that name the congress: the start window's, the browser window's banner and the
// warning window's banner.
const QStringList &facePictures();

// Whether the DejaVu fonts every picture is set in are there; the missing family otherwise.
QString missingFont();

} // namespace art
