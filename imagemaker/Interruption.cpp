/*
 * A detached thread waits for the ending signals, removes what setBuilding last registered, prints
 * the outcome and ends the process. One mutex ties the parts together: setBuilding takes it to
 * change the paths, Critical holds it for its lifetime, and the waiting thread takes it before
 * removing anything.
 */
#include "Interruption.h"

#include "OutputFolder.h"

#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace Interruption {

namespace {
std::mutex guard;       // held while the image is swapped into place, and by the watcher
QString buildingFolder; // what a signal removes, under `guard`
QString buildingFile;

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&set, signal);
    return set;
}

[[noreturn]] void waitForSignal(sigset_t set)
{
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    const std::lock_guard<std::mutex> lock(guard);
    const bool removing = !buildingFolder.isEmpty() || !buildingFile.isEmpty();
    bool removed = buildingFolder.isEmpty() || OutputFolder::removeTree(buildingFolder);
    // The file's removal is tried even when the folder's failed, and a file not there counts as
    // removed.
    if (!buildingFile.isEmpty())
        removed = (QFile::remove(buildingFile) || !QFile::exists(buildingFile)) && removed;
    const QByteArray left = QFile::encodeName(buildingFolder.isEmpty() ? buildingFile : buildingFolder);
    std::fprintf(stderr, "\nmirzo2012-make-image: interrupted (SIG%s)%s%s\n", sigabbrev_np(signal) ? sigabbrev_np(signal) : "?",
                 !removing ? "" : removed ? "; what it was making was removed" : "; what it was making could not all be removed: ",
                 removing && !removed ? left.constData() : "");
    std::fflush(stderr);
    // Ends the process without running static destructors or exit handlers, while other threads
    // may be at work; SIGINT (2) gives 130.
    _exit(128 + signal);
}
} // namespace

void watch()
{
    const sigset_t set = endingSignals();
    // Must come before the thread starts: it inherits this mask, and sigwait needs its signals
    // blocked.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(waitForSignal, set).detach();
}

// Must not be called by a thread that holds a Critical: the mutex is not recursive.
void setBuilding(const QString &folder, const QString &file)
{
    const std::lock_guard<std::mutex> lock(guard);
    buildingFolder = folder;
    buildingFile = file;
}

Critical::Critical()
{
    guard.lock();
}

Critical::~Critical()
{
    guard.unlock();
}

void prepareChild(QProcess &process)
{
    process.setChildProcessModifier([] {
        const sigset_t set = endingSignals();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    });
}

} // namespace Interruption
