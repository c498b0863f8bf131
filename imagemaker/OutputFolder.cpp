/*
 * Decides whether an output folder may be replaced, swaps a new image's entries in for the earlier
 * ones, and manages the temporary folders images are built in. A marker file at the image's root
 * ties one run to the next: writeMarker lists what the image holds, and checkReplaceable later
 * refuses a folder holding anything unlisted. A building folder carries a note with its run's
 * process id, by which removeStale tells an abandoned folder from one in use. Problems are thrown
 * as std::runtime_error, except that removeTree returns whether it succeeded.
 */
#include "OutputFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputFolder {

const QString markerName = QStringLiteral(".mirzo2012-make-image");

namespace {
// A marker must begin with exactly this text, so changing it makes images already written count as
// foreign folders.
const QByteArray markerHeading = "mirzo2012-make-image: the files of this image\n";
const QString buildingNote = QStringLiteral(".mirzo2012-make-image-run");
const QString insideBuilding = QStringLiteral(".mirzo2012-make-image-building-");
const QString lostAndFound = QStringLiteral("lost+found");
constexpr int namedEntries = 5; // foreign entries named in a refusal

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// The absolute path without links, also for a path whose last parts do not exist yet.
QString canonical(const QString &path)
{
    // canonicalFilePath gives an empty string for a missing path, so the walk goes up to the
    // nearest existing folder and puts the missing parts back after it. With /data/link leading to
    // /mnt/x, /data/link/a/b collects "a/b" and becomes /mnt/x/a/b.
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QString rest;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = QFileInfo(existing).path();
    }
    const QString base = QFileInfo(existing).canonicalFilePath();
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

bool within(const QString &inner, const QString &outer)
{
    // The added slash keeps /a/bc from counting as inside /a/b; the root already ends in one.
    return inner == outer || inner.startsWith(outer == QLatin1String("/") ? outer : outer + QLatin1Char('/'));
}

// An empty set means that this is no earlier image; a valid marker gives at least its own name.
QSet<QString> markerEntries(const QString &output)
{
    const QString path = QDir(output).filePath(markerName);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    if (!content.startsWith(markerHeading))
        return {};
    QSet<QString> entries;
    for (const QByteArray &line : content.mid(markerHeading.size()).split('\n'))
        if (!line.isEmpty())
            entries.insert(QString::fromUtf8(line));
    // writeMarker lists the entries before it creates the marker, so a fresh image's list lacks
    // it.
    entries.insert(markerName);
    return entries;
}

// Whether a run of this same program is still going under that process id (an id taken over
// by another program since does not count).
bool running(qint64 pid)
{
    // Signal 0 sends nothing and only tests for the process; EPERM means it exists but belongs to
    // another user.
    if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    // When the program's link cannot be read the process counts as a run still going, so its
    // folder is kept.
    return program.isEmpty() || program == QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}
// The root entry an entry below a folder is in: "conteudo" of "conteudo/res/trab_1.htm".
QString rootEntry(const QString &entry)
{
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    return slash < 0 ? entry : entry.left(slash);
}

// Entries of an output that are not the image's and never touched: a building folder of a run
// and a mount point's empty lost+found.
bool leftAlone(const QString &output, const QString &entry)
{
    const QString root = rootEntry(entry);
    // Judging by the root entry covers everything below a building folder too.
    if (Building::isBuildingFolder(output, root))
        return true;
    // The trailing slash marks a real folder in the form entriesBelow gives. Once lost+found holds
    // something, neither it nor its contents pass here, and checkReplaceable reports them as
    // foreign.
    return root == lostAndFound && entry == lostAndFound + QLatin1Char('/') && isMountPoint(output)
        && QDir(QDir(output).filePath(lostAndFound)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Renames `from` to `to`; a folder is made writable for the move (its ".." changes) and keeps
// its permissions after.
bool moveEntry(const QString &from, const QString &to)
{
    namespace fs = std::filesystem;
    // The status is read without following links and before the change, so a link's target is left
    // alone and the old permissions can be put back, under whichever name the folder ends up with.
    const fs::path source = QFile::encodeName(from).toStdString();
    std::error_code error;
    const fs::file_status status = fs::symlink_status(source, error);
    const bool folder = !error && fs::is_directory(status);
    if (folder)
        fs::permissions(source, fs::perms::owner_write, fs::perm_options::add, error);
    // rename cannot cross filesystems, so both paths must be on the same one.
    const bool moved = std::rename(source.c_str(), QFile::encodeName(to).constData()) == 0;
    if (folder)
        fs::permissions(QFile::encodeName(moved ? to : from).toStdString(), status.permissions(), error);
    return moved;
}

// The entries at the root of a folder, links not followed.
QStringList rootEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

bool isMountPoint(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct statx attributes {};
    // The kernel's own answer is used when it supports this attribute, and it also recognises a
    // bind mount from the same filesystem. Otherwise a device number different from the parent
    // folder's is the sign of a mount.
    if (statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &attributes) == 0
        && (attributes.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (attributes.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    struct stat own {}, parent {};
    return ::lstat(path.constData(), &own) == 0 && ::stat(QFile::encodeName(QFileInfo(folder).path()).constData(), &parent) == 0
        && own.st_dev != parent.st_dev;
}

// Moves the earlier entries to `aside`, then the new ones into `output`, whose folder itself stays
// in place. On success the earlier image is left in `aside` for the caller to deal with.
void moveEntries(const QString &image, const QString &output, const QString &aside)
{
    // Created before `output` is listed, so an `aside` within `output` must lie in a building
    // folder, which the loop skips; otherwise the loop would try to move a folder into itself.
    if (!QDir().mkpath(aside))
        fail(QStringLiteral("cannot create ") + aside);
    std::error_code ignored; // an image laid out read-only gives up its entries
    std::filesystem::permissions(QFile::encodeName(image).toStdString(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::vector<std::pair<QString, QString>> moved; // (from, to), to undo
    // The reverse order matters: a new "conteudo" must leave `output` before the earlier
    // "conteudo" can come back under the same name.
    const auto undo = [&moved] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            moveEntry(it->second, it->first);
    };
    const QDir out(output);
    for (const QString &name : rootEntries(output)) {
        if (leftAlone(output, name + (QFileInfo(out.filePath(name)).isDir() ? QStringLiteral("/") : QString())))
            continue;
        if (!moveEntry(out.filePath(name), QDir(aside).filePath(name))) {
            // Read before undo, whose own calls may overwrite errno.
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            undo();
            fail(QStringLiteral("cannot move the earlier image's ") + out.filePath(name) + QStringLiteral(" aside: ") + why);
        }
        moved.emplace_back(out.filePath(name), QDir(aside).filePath(name));
    }
    // The names are free only now that the earlier entries are aside; rename does not replace a
    // folder that has contents.
    for (const QString &name : rootEntries(image)) {
        if (!moveEntry(QDir(image).filePath(name), out.filePath(name))) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            undo();
            fail(QStringLiteral("cannot move ") + name + QStringLiteral(" into ") + output + QStringLiteral(": ") + why);
        }
        moved.emplace_back(QDir(image).filePath(name), out.filePath(name));
    }
}

QString resolve(const QString &output)
{
    // Only a link in the last part of the path is followed; links higher up stay in the result,
    // and a path that does not exist yet comes back merely made absolute.
    const QString absolute = QDir::cleanPath(QDir(output).absolutePath());
    const QFileInfo info(absolute);
    if (!info.isSymLink())
        return absolute;
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        fail(absolute + QStringLiteral(" is a link to ") + info.symLinkTarget() + QStringLiteral(", which does not exist"));
    if (!QFileInfo(target).isDir())
        fail(absolute + QStringLiteral(" is a link to ") + target + QStringLiteral(", which is not a folder"));
    return target;
}

void checkApart(const QString &source, const QString &output)
{
    if (!QFileInfo(source).isDir())
        return; // reported with the source's problems
    // Both paths are compared without links, so a link cannot hide that one folder lies in the
    // other.
    const QString from = canonical(source);
    const QString to = canonical(output);
    // Equality is tested first because within() also holds for equal paths and would give the
    // wrong message.
    if (from == to)
        fail(QStringLiteral("the image cannot go into its own source folder ") + from + QStringLiteral(": give another OUT_DIR"));
    if (within(to, from))
        fail(QStringLiteral("the image cannot go inside its source folder ") + from + QStringLiteral(": give an OUT_DIR outside it"));
    if (within(from, to))
        fail(QStringLiteral("the source folder ") + from + QStringLiteral(" is inside OUT_DIR ") + to
             + QStringLiteral(", which the image would replace: give an OUT_DIR outside it"));
}

void checkReplaceable(const QString &output)
{
    const QFileInfo info(output);
    if (!info.exists())
        return;
    if (!info.isDir())
        fail(output + QStringLiteral(" exists and is not a folder"));
    const QStringList present = entriesBelow(output);
    if (present.isEmpty())
        return;
    // Entries are compared by path alone: a listed file whose contents changed still counts as the
    // image's, and a listed one now missing is no obstacle. Without a valid marker the set is
    // empty, and whatever leftAlone does not excuse is foreign.
    const QSet<QString> listed = markerEntries(output);
    QStringList foreign;
    for (const QString &entry : present)
        if (!listed.contains(entry) && !leftAlone(output, entry))
            foreign.append(entry);
    if (foreign.isEmpty())
        return;
    const bool image = !listed.isEmpty();
    QString named = foreign.mid(0, namedEntries).join(QStringLiteral(", "));
    // Seven foreign entries give the first five names and "and 2 more".
    if (foreign.size() > namedEntries)
        named += QStringLiteral(" and %1 more").arg(foreign.size() - namedEntries);
    fail(output + (image ? QStringLiteral(" is an image made before, but holds files it did not write (")
                         : QStringLiteral(" is neither empty nor an image made before by mirzo2012-make-image ("))
         + named + QStringLiteral("); nothing was touched: give a new or an empty folder"));
}

QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Folders end in a slash, while links, even to folders, do not and are not entered. A
        // listed "res/" that has since become a file named "res" therefore no longer matches the
        // marker.
        entries.append(root.relativeFilePath(info.filePath()) + (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : QString()));
    }
    entries.sort();
    return entries;
}

void writeMarker(const QString &image)
{
    QByteArray content = markerHeading;
    // The list is taken at this moment, so the image must be complete: anything added later is
    // foreign to the next run's check.
    for (const QString &entry : entriesBelow(image))
        content += entry.toUtf8() + '\n';
    QFile file(QDir(image).filePath(markerName));
    // The flush brings out a write error, such as a full disk, while it can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() || !file.flush())
        fail(QStringLiteral("cannot write ") + file.fileName() + QStringLiteral(": ") + file.errorString());
}

bool removeTree(const QString &folder)
{
    namespace fs = std::filesystem;
    const fs::path root = QFile::encodeName(folder).toStdString();
    // A few rounds: a removal that meets an error stops there, and the next round goes on.
    for (int round = 0; round < 3; ++round) {
        std::error_code error;
        if (!fs::exists(fs::symlink_status(root, error)) && !error)
            return true;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
        error.clear();
        // Removing an entry needs write and search permission on its folder, so the folders of a
        // read-only image are opened up first. Each gets its permissions before the iterator steps
        // on, which is when it is entered. Links are passed over, as the change would reach their
        // targets.
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            std::error_code ignored;
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        error.clear();
        fs::remove_all(root, error);
    }
    std::error_code error;
    // Errors met in the rounds do not decide the result; a folder that was never there gives true.
    return !fs::exists(fs::symlink_status(root, error));
}

namespace Building {

QString create(const QString &output, bool inside)
{
    // Building inside keeps the folder on the output's own filesystem even when the output is a
    // mount point, as the renames in moveEntries require.
    const QString parent = inside ? output : QFileInfo(output).path();
    if (!QDir().mkpath(parent))
        fail(QStringLiteral("cannot create the folder ") + parent);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        // The size less one leaves out the terminating zero, so the index runs from 0 to 61.
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QString folder = inside ? QDir(output).filePath(insideBuilding + suffix) : output + QStringLiteral(".building-") + suffix;
        // mkdir tests and creates in one step, so two runs cannot get the same folder; a name
        // already taken just leads to another attempt.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            fail(QStringLiteral("cannot create a folder beside ") + output + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        }
        // Without a note removeStale would never clear this folder, so it is removed at once when
        // the note cannot be written.
        QFile note(QDir(folder).filePath(buildingNote));
        const QByteArray pid = QByteArray::number(qint64(getpid())) + '\n';
        if (!note.open(QIODevice::WriteOnly) || note.write(pid) != pid.size() || !note.flush()) {
            const QString why = note.errorString();
            note.close();
            removeTree(folder);
            fail(QStringLiteral("cannot write into ") + folder + QStringLiteral(": ") + why);
        }
        return folder;
    }
    fail(QStringLiteral("cannot create a folder beside ") + output);
}

namespace {
// The process id a building folder's note holds, or -1 when it is not one of ours.
qint64 runOf(const QString &folder)
{
    QFile note(QDir(folder).filePath(buildingNote));
    // Links are refused, so neither a linked folder nor a linked note can pass for a run's own. An
    // empty note or one that is not a number gives -1 as well.
    if (QFileInfo(folder).isSymLink() || QFileInfo(note.fileName()).isSymLink() || !note.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pid = note.readLine(32).trimmed().toLongLong(&ok);
    return ok ? pid : -1;
}

void removeStaleIn(const QDir &parent, const QString &pattern)
{
    const QStringList names = parent.entryList({pattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString folder = parent.filePath(name);
        // A folder with no usable note is kept, even when its name fits the pattern.
        if (const qint64 pid = runOf(folder); pid >= 0 && !running(pid))
            removeTree(folder);
    }
}
} // namespace

void removeStale(const QString &output)
{
    const QFileInfo out(output);
    // Both places are searched, as create can use either; for an output named "disc" the folder
    // beside it is like "disc.building-aB3xY9".
    removeStaleIn(QDir(out.path()), out.fileName() + QStringLiteral(".building-??????"));
    if (out.isDir() && !out.isSymLink())
        removeStaleIn(QDir(output), insideBuilding + QStringLiteral("??????"));
}

bool isBuildingFolder(const QString &output, const QString &name)
{
    // The name alone is not enough: a valid note is needed too. Whether that run is still going
    // does not matter here.
    return name.startsWith(insideBuilding) && name.size() == insideBuilding.size() + 6
        && runOf(QDir(output).filePath(name)) >= 0;
}

} // namespace Building

} // namespace OutputFolder
