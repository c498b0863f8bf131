#pragma once

#include "DatabaseWriter.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// How the ISO is written: the project's script (packaging/MakeIso.cmake) run by cmake.
struct IsoTools
{
    QString cmake;
    QString script;
    QString xorriso;
    QString autorun;
};

// What mirzo2012-make-image does, for its main and for the tests.
struct ImageRequest
{
    QString source;         // the organizers' source folder
    QString output;         // where the image goes; replaced only when it is an earlier image
    bool iso = false;       // also write <output>.iso
    QString runtime;        // the program and its libraries, copied into the image; none when empty
    FirebirdTools tools;
    IsoTools isoTools;
    int errorLimit = 100;
    std::FILE *progress = nullptr; // where the progress bars go (when a terminal); stderr when null
};

// Exit codes of the command.
namespace MakeImageExit {
constexpr int done = 0;
constexpr int dataErrors = 1;
constexpr int usageOrSystem = 2;
} // namespace MakeImageExit

// Checks the source folder, reporting every problem (errors and warnings) on `messages`, and,
// when there is no error, builds the image in a folder beside `output` and moves it into place.
// Returns one of MakeImageExit.
int makeImage(const ImageRequest &request, std::FILE *messages);
