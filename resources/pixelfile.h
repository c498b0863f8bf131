// A picture kept as the pixels a screen takes, so that showing it needs no decoding: the start
// window's picture is on the path to the first paint, where a PNG's inflating and unfiltering
// cost more than the rest of the window. A pixel file is a header of four 32-bit numbers in the
// machine's order after the tag "MIRZOPIX" (width, height, bytes per line, QImage::Format) and
// the rows, as QImage holds them. The program and the image maker write it beside the PNG it
// stands for ("menu.pixels" beside "menu.png").
#pragma once

#include <QImage>
#include <QString>

namespace pixelfile {

// "menu.png" gives "menu.pixels".
QString nameFor(const QString &picture);

// Writes the image, in the format the screen takes (RGB32 when every pixel is opaque,
// premultiplied ARGB32 otherwise).
bool write(const QImage &image, const QString &path);

// The picture of a pixel file or of a resource (":/pictures/menu.pixels"), of `size`; a null
// image when there is none, it is not of that size or it is not a pixel file. A resource's
// pixels are not copied: the image points into the program, which holds them while it runs.
QImage read(const QString &path, const QSize &size);

} // namespace pixelfile
