// Resource names of the window pictures and button glyphs, all under ":/pictures", and the
// start window's menu entries the artwork draws and the hot buttons lie over.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

#include <span>

namespace pictures {

#define PICTURE(constant, file, width, height, drawing) inline constexpr char constant[] = ":/pictures/" file;
#include "pictures.def"
#undef PICTURE

struct Picture {
    const char *path;
    QSize size; // in device-independent pixels; the "@2x" file is twice as large
};

// Every picture with its size, in the order of pictures.def.
std::span<const Picture> all();

// The picture's file name: its path without the ":/pictures/" prefix.
const char *fileName(const Picture &picture);

// The file name of the picture drawn at twice the size: "menu.png" gives "menu@2x.png".
QString doubleSizeFileName(const Picture &picture);

// The picture for a screen of the given device pixel ratio: above 1 the one drawn at twice the
// size (its device pixel ratio 2, so it takes the same room), otherwise the plain one. A picture
// the image carries of its own (drawn for its congress, in the folder set below) is taken before
// the program's.
QPixmap pixmap(const char *path, qreal devicePixelRatio);

// The folder of the image's own pictures ("figuras" beside the program); none when empty.
void setImageFolder(const QString &folder);

// The image's own pictures' folder's name, beside the program.
inline constexpr char imageFolderName[] = "figuras";

// The text of the start window's link (its label's text), which the picture startLink shows.
inline constexpr char startLinkText[] = "dúvidas com windows vista clique aqui. / doubts about windows vista click here.";

// The pictures shown before anything else, kept also as their pixels (pixelfile.h) beside the
// PNG: the start window's and its link's.
bool keptAsPixels(const char *path);

// A menu entry of the start window: the hot button's objectName and its rectangle in window
// coordinates. The artwork draws each entry there; the start window's form places its buttons
// at the same rectangles (a test compares them).
struct MenuEntry {
    const char *button;
    QRect rect;
};

std::span<const MenuEntry> startMenuEntries();

} // namespace pictures
