#pragma once

#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <optional>

// Runs the real executable of an image headless, with the probe library (support/probe) loaded
// into it: every message box it shows is recorded and closed, and a short script of clicks is
// played once the start window is up. A run that does not end in time is killed and marked.
namespace TestSupport {
// The program's own image (build/cd).
QString programImageDir();
} // namespace TestSupport

namespace ProgramRun {

// A user other than root to run the program as: "nobody" when the tests run as root and the
// machine has it; nothing when they already run as an ordinary user or no such user exists.
struct User
{
    unsigned uid = 0;
    unsigned gid = 0;
};
std::optional<User> unprivilegedUser();
bool runningAsRoot();

struct Options
{
    QStringList script;                 // the probe's steps, one a line
    QStringList arguments;              // the command line after the executable
    std::optional<User> user;           // run as this user instead of the current one
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    bool keepBoxes = false;             // the probe reports message boxes but leaves them open
    // Called every few milliseconds while the program runs, with its process id and all it has
    // written so far (a test sends its signals from here).
    std::function<void(qint64 pid, const QString &output)> watch;
    int limitMs = 180000;               // a run taking longer is hung: killed and marked
    // Runs the program through this command instead (a sandbox: its arguments end where the
    // program's command line goes). The probe is then handed to the program alone, from `probe`,
    // its path as the program sees it.
    QStringList launcher;
    QString probe;
};

struct Result
{
    int exitCode = -1;
    bool finished = false; // false: killed because it did not end
    bool crashed = false;
    QStringList boxes;  // message texts, in the order shown
    QStringList texts;  // "name=text" for every print step
    QStringList loads;  // "name ok=1 url" for every load step
    QStringList errors; // steps the probe could not do
    QString output;     // everything on stderr and stdout, for failure messages
};

// The environment a visitor's session would give the program: headless, no lock directory
// chosen for it, no web engine sandbox (containers have none to offer).
QProcessEnvironment visitorEnvironment();

// Gives a run a runtime folder of its own (XDG_RUNTIME_DIR), made in `parent`: its engine's lock
// files then meet no other run's, not those of one killed before it could clean up.
void usePrivateRuntimeFolder(QProcessEnvironment &environment, const QString &parent);

// Puts a copy of the program's executable into an image (and its web engine module, unless the
// image's runtime is a link to another image's); returns its path.
QString installExecutable(const QString &imageDir);

// The probe's steps of a visitor's search by title from the start menu, ending with the count
// printed ("lblResultado=..."); and of opening the first paper found, waiting for its abstract.
QStringList searchByTitle(const QString &title);
QStringList openFirstAbstract();

// Runs `executable` (the program inside an image) until it ends.
Result run(const QString &executable, const Options &options);

// The probe library, to copy beside an image another user runs.
QString probeLibrary();

} // namespace ProgramRun
