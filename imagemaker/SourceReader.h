#pragma once

#include "Diagnostics.h"
#include "Proceedings.h"

#include <QString>

#include <functional>

// Reads and checks a source folder: the CSV files, congress.ini and the abstracts folder. Every
// problem is reported to `diagnostics` with its place; the result is complete only when no
// error was reported. `progress` (may be empty) hears each file as it is read.
Source::Proceedings readSourceFolder(const QString &directory, Diagnostics &diagnostics,
                                     const std::function<void(const QString &file)> &progress = {});

// The names of the files a source folder holds.
namespace SourceFiles {
inline constexpr char categories[] = "categories.csv";
inline constexpr char formats[] = "formats.csv";
inline constexpr char rooms[] = "rooms.csv";
inline constexpr char papers[] = "papers.csv";
inline constexpr char authors[] = "authors.csv";
inline constexpr char paperAuthors[] = "paper_authors.csv";
inline constexpr char sessions[] = "sessions.csv";
inline constexpr char sessionPapers[] = "session_papers.csv";
inline constexpr char congress[] = "congress.ini";
inline constexpr char abstracts[] = "abstracts";
inline constexpr char pictures[] = "pictures";
} // namespace SourceFiles
