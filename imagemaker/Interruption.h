#pragma once

#include <QString>

class QProcess;

// SIGINT, SIGTERM, SIGHUP and SIGQUIT end a run at any moment, whatever it is doing (inside the
// database engine or waiting for a tool): what the run was building is removed, the message
// "interrupted" printed, and the process exits with 128 + the signal's number.
namespace Interruption {

// Blocks those signals in the calling thread and in the threads it starts later, and starts the
// thread that waits for them. Called first in main, before any other thread exists.
void watch();

// The folder and the file removed when a signal comes (empty: none).
void setBuilding(const QString &folder, const QString &file = {});

// While one exists a signal waits: the finished image is being swapped into place.
class Critical
{
public:
    Critical();
    ~Critical();
    Critical(const Critical &) = delete;
    Critical &operator=(const Critical &) = delete;
};

// A tool run by the command gets the signals as usual (the mask is inherited through exec).
void prepareChild(QProcess &process);

} // namespace Interruption
