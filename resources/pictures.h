// Resource names of the window pictures and button glyphs, all under ":/pictures".
#pragma once

#include <QSize>

#include <span>

namespace pictures {

// Start window artwork with the menu entries drawn in it.
inline constexpr char startMenu[] = ":/pictures/menu.png";
// Browser window banner logo, on the banner colour.
inline constexpr char logo[] = ":/pictures/logo.png";
// Warning window banner (JPEG).
inline constexpr char warning[] = ":/pictures/aviso.jpg";

// White glyphs for the buttons on the dark bars; close is for the green banner.
inline constexpr char close[] = ":/pictures/close.png";
inline constexpr char menu[] = ":/pictures/menulist.png";
inline constexpr char back[] = ":/pictures/back.png";
inline constexpr char first[] = ":/pictures/first.png";
inline constexpr char prior[] = ":/pictures/prior.png";
inline constexpr char next[] = ":/pictures/next.png";
inline constexpr char last[] = ":/pictures/last.png";
inline constexpr char search[] = ":/pictures/search.png";
inline constexpr char result[] = ":/pictures/result.png";
inline constexpr char sessions[] = ":/pictures/sessions.png";
inline constexpr char authors[] = ":/pictures/authors.png";

// Dark glyphs for the menu page's buttons.
inline constexpr char menuSearch[] = ":/pictures/m_search.png";
inline constexpr char menuTitles[] = ":/pictures/m_titles.png";
inline constexpr char menuAuthors[] = ":/pictures/m_authors.png";
inline constexpr char menuSessions[] = ":/pictures/m_sessions.png";
inline constexpr char menuHome[] = ":/pictures/m_home.png";

struct Picture {
    const char *path;
    QSize size;
};

// Every picture with its size in pixels.
std::span<const Picture> all();

// The picture's file name: its path without the ":/pictures/" prefix.
const char *fileName(const Picture &picture);

} // namespace pictures
