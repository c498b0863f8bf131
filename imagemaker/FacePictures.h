#pragma once

#include "Proceedings.h"

#include <QString>

// The pictures that name the congress (the start window's, the browser window's banner, the
// warning window's banner, each also at twice its size), drawn for this congress by the drawings
// the program's own pictures come from, into the image's folder "figuras"; the program shows
// them in place of its own. Throws std::runtime_error when they cannot be drawn.
void writeFacePictures(const Source::Congress &congress, const QString &image);
