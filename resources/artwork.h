// The pictures of the proceedings browser, each drawn from scratch.
#pragma once

#include <QImage>

namespace art {

// Start window artwork (800 × 550) with the menu entries the hot buttons lie over.
QImage startMenu();

// Browser window banner logo (650 × 80) and the warning window's banner (650 × 80).
QImage bannerLogo();
QImage warningBanner();

// White glyphs for the buttons on the dark bars.
QImage closeGlyph(); // 34 × 34, for the green banner
QImage menuGlyph();
QImage backGlyph();
QImage firstGlyph();
QImage priorGlyph();
QImage nextGlyph();
QImage lastGlyph();
QImage searchGlyph();
QImage resultGlyph();
QImage sessionsGlyph();
QImage authorsGlyph();

// Dark glyphs for the menu page's buttons (32 × 32).
QImage menuSearchGlyph();
QImage menuTitlesGlyph();
QImage menuAuthorsGlyph();
QImage menuSessionsGlyph();
QImage menuHomeGlyph();

} // namespace art
