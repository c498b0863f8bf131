// The pictures of the proceedings browser, each drawn from scratch. Every drawing works in
// device-independent pixels on a canvas() and so comes out at the scale set with setScale().
#pragma once

#include <QImage>

namespace art {

// One drawing per row of pictures.def: startMenu() is the start window artwork (800 × 550),
// bannerLogo() the browser window banner, the ...Glyph() functions the button glyphs.
#define PICTURE(constant, file, width, height, drawing) QImage drawing();
#include "pictures.def"
#undef PICTURE

} // namespace art
