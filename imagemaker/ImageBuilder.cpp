#include "ImageBuilder.h"

#include "Diagnostics.h"
#include "DiskSpace.h"
#include "FacePictures.h"
#include "Interruption.h"
#include "OutputFolder.h"
#include "Pages.h"
#include "ScheduleExport.h"
#include "Progress.h"
#include "SourceReader.h"
#include "data/SearchCatalogFile.h"
#include "data/WordIndex.h"
#include "data/WordIndexBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <stdexcept>
#include <thread>

namespace {
const QString databaseName = QStringLiteral("ORTUN_MIRZO2012.GDB");
const QString settingsName = QStringLiteral("mirzo2012.ini");
constexpr int sourceFileCount = 9; // congress.ini and the eight CSV files

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

void print(std::FILE *stream, const QString &line)
{
    std::fprintf(stream, "%s\n", line.toUtf8().constData());
}

// What a phase took and gave back goes back to the system, so that the next phase's peak does
// not stand on it (the allocator keeps freed memory of every thread otherwise).
void giveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The program folder as it is: folders (empty ones too), files with their permissions, links.
void copyTree(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::copy(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks
                              | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error)
        fail(QStringLiteral("cannot copy ") + from + QStringLiteral(" to ") + to + QStringLiteral(": ")
             + QString::fromStdString(error.message()));
}

void writeSettings(const Source::Congress &congress, const QString &image)
{
    QSettings settings(QDir(image).filePath(settingsName), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("connection"));
    settings.setValue(QStringLiteral("database"), databaseName);
    settings.setValue(QStringLiteral("user"), congress.user);
    settings.setValue(QStringLiteral("password"), congress.password);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("congress"));
    settings.setValue(QStringLiteral("name"), congress.name);
    settings.setValue(QStringLiteral("acronym"), congress.acronym);
    settings.setValue(QStringLiteral("place"), congress.place);
    settings.setValue(QStringLiteral("start"), congress.start.toString(Qt::ISODate));
    settings.setValue(QStringLiteral("end"), congress.end.toString(Qt::ISODate));
    settings.setValue(QStringLiteral("publisher"), congress.publisher);
    settings.setValue(QStringLiteral("timezone"), congress.timezone);
    const std::pair<const char *, const QString &> references[] = {{"edition", congress.edition}, {"city", congress.city},
                                                                   {"medium", congress.medium}, {"proceedings", congress.proceedings}};
    for (const auto &[key, value] : references)
        if (!value.isEmpty())
            settings.setValue(QLatin1String(key), value);
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        fail(QStringLiteral("cannot write ") + settings.fileName());
}

// The word index of the image's database and abstract pages, and its search catalog, beside the database.
void writeSearchIndex(const QString &image, Progress &progress)
{
    const QString database = QDir(image).filePath(databaseName);
    buildWordIndex(database, QDir(image).filePath(QStringLiteral("conteudo/res")), WordIndex::fileFor(database, image),
                   [&progress](int done, int total) {
                       if (done == 0)
                           progress.start(QStringLiteral("word index"), total);
                       else
                           progress.update(done);
                   });
    giveBackFreedMemory();
    SearchCatalogFile::write(database, SearchCatalogFile::besideWordIndex(WordIndex::fileFor(database, image)));
}

// Swaps the finished image into place: an earlier image is moved aside first and removed last.
// A signal waits until both moves are done, so that one of the two images is always in place.
void moveIntoPlace(const QString &built, const QString &output)
{
    const QString previous = built + QStringLiteral(".previous");
    const Interruption::Critical swapping;
    const bool replacing = QFileInfo::exists(output);
    if (replacing && !QDir().rename(output, previous))
        fail(QStringLiteral("cannot move the earlier ") + output + QStringLiteral(" aside"));
    if (!QDir().rename(built, output)) {
        if (replacing)
            QDir().rename(previous, output);
        fail(QStringLiteral("cannot move the image into ") + output);
    }
}

void writeIso(const IsoTools &tools, const QString &image, const QString &acronym, std::FILE *messages)
{
    // ISO 9660 volume names: capitals, digits and "_".
    QString volume = acronym.toUpper();
    volume.replace(QRegularExpression(QStringLiteral("[^A-Z0-9_]")), QStringLiteral("_"));
    QProcess cmake;
    Interruption::prepareChild(cmake);
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(tools.cmake, {QStringLiteral("-DXORRISO=") + tools.xorriso, QStringLiteral("-DIMAGE=") + image,
                              QStringLiteral("-DAUTORUN=") + tools.autorun, QStringLiteral("-DOUTPUT=") + image + QStringLiteral(".iso"),
                              QStringLiteral("-DVOLUME=") + volume.left(32), QStringLiteral("-P"), tools.script});
    const bool finished = cmake.waitForFinished(-1);
    const QString output = QString::fromUtf8(cmake.readAll()).trimmed();
    if (!finished || cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0)
        fail(QStringLiteral("the ISO could not be written:\n") + output);
    print(messages, output);
}

// As on a CD, for every user: files 0444, programs and folders 0555.
void makeReadOnly(const QString &image)
{
    namespace fs = std::filesystem;
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto runnable = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    std::error_code error;
    for (const auto &entry : fs::recursive_directory_iterator(QFile::encodeName(image).toStdString(), error)) {
        if (entry.is_symlink())
            continue;
        const bool program = entry.is_directory() || (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        fs::permissions(entry.path(), program ? runnable : readOnly, error);
        if (error)
            fail(QStringLiteral("cannot make ") + QString::fromStdString(entry.path().string()) + QStringLiteral(" read-only"));
    }
    fs::permissions(QFile::encodeName(image).toStdString(), runnable, error);
}

// The rows and texts of the proceedings, once the database, the pages and the programme hold
// them: the word index is built without them in memory. The congress's own description stays.
void releaseRows(Source::Proceedings &proceedings)
{
    Source::Proceedings kept;
    kept.congress = proceedings.congress;
    proceedings = std::move(kept);
    giveBackFreedMemory();
}

// Makes the image in `image`; the rows of `proceedings` are released on the way.
void build(const ImageRequest &request, Source::Proceedings &proceedings, const QString &image, Progress &progress)
{
    if (!request.runtime.isEmpty()) {
        if (!QFileInfo(request.runtime).isDir())
            fail(QStringLiteral("the program to put in the image is missing: ") + request.runtime);
        copyTree(request.runtime, image);
    }
    // The pages and the programme for phones need only the source: they are written while the
    // database engine takes the rows. The rows go as soon as both have them (the last of the two
    // releases them): the engine builds its indexes, or the pages are finished, without them.
    const auto published = std::count_if(proceedings.papers.begin(), proceedings.papers.end(),
                                         [](const Source::Paper &paper) { return paper.published(); });
    std::atomic<int> pagesWritten {0};
    std::atomic<bool> pagesDone {false};
    std::exception_ptr pagesFailure;
    std::atomic<int> rowReaders {2};
    const auto doneWithRows = [&] {
        if (--rowReaders == 0)
            releaseRows(proceedings);
    };
    if (!QDir(image).mkpath(QStringLiteral("conteudo")))
        fail(QStringLiteral("cannot create ") + QDir(image).filePath(QStringLiteral("conteudo")));
    std::thread pages([&] {
        try {
            writeAbstractPages(proceedings, QDir(image).filePath(QStringLiteral("conteudo/res")),
                               [&pagesWritten](int written) { pagesWritten = std::max(pagesWritten.load(), written); });
            writeSitePages(proceedings, QDir(image).filePath(QStringLiteral("site")));
            writeSchedules(proceedings, QDir(image).filePath(QStringLiteral("site")));
        } catch (...) {
            pagesFailure = std::current_exception();
        }
        doneWithRows();
        pagesDone = true;
    });
    const auto joinPages = qScopeGuard([&pages] { pages.join(); });
    progress.start(QStringLiteral("database rows"), rowCount(proceedings));
    writeDatabase(proceedings, QDir(image).filePath(databaseName), request.tools,
                  [&progress](qint64 rows) { progress.update(rows); }, doneWithRows);
    progress.start(QStringLiteral("abstract pages"), published);
    while (!pagesDone) {
        progress.update(pagesWritten);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    progress.finish();
    if (pagesFailure)
        std::rethrow_exception(pagesFailure);
    giveBackFreedMemory();
    writeSettings(proceedings.congress, image);
    writeFacePictures(proceedings.congress, image);
    writeSearchIndex(image, progress);
    progress.finish();
}

// About what an image takes: the program as it is, and the data a few times the source's size
// (the database's pages, the abstract pages, the word index).
qint64 neededBytes(const ImageRequest &request)
{
    constexpr qint64 dataOverhead = 8 * 1024 * 1024;
    return (request.runtime.isEmpty() ? 0 : DiskSpace::sizeOf(request.runtime)) + 4 * DiskSpace::sizeOf(request.source) + dataOverhead;
}

// Makes the image in a building folder beside `output`, then swaps it into place. The building
// folder goes whatever happens: on an error, on a signal, and after the swap (with the earlier
// image in it).
void buildAndPlace(const ImageRequest &request, Source::Proceedings &proceedings, const QString &output, Progress &progress,
                   std::FILE *messages)
{
    OutputFolder::Building::removeStale(output);
    // A mount point (a stick) cannot be renamed: the image is built inside it, on its own file
    // system, and its entries are moved into place.
    const bool mounted = QFileInfo(output).isDir() && OutputFolder::isMountPoint(output);
    const QString building = OutputFolder::Building::create(output, mounted);
    const QString disc = mounted ? output : QFileInfo(output).path();
    Interruption::setBuilding(building);
    const auto cleanUp = qScopeGuard([&building] {
        Interruption::setBuilding({});
        OutputFolder::removeTree(building);
    });
    const qint64 needed = neededBytes(request);
    if (const qint64 free = DiskSpace::available(building); free >= 0 && free < needed)
        fail(DiskSpace::noSpaceMessage(disc, needed));
    const QString image = QDir(building).filePath(QStringLiteral("image"));
    try {
        if (!QDir().mkpath(image))
            fail(QStringLiteral("cannot create ") + image);
        build(request, proceedings, image, progress);
        OutputFolder::writeMarker(image);
    } catch (const std::exception &error) {
        if (DiskSpace::isFull(building, QString::fromUtf8(error.what())))
            fail(DiskSpace::noSpaceMessage(disc, needed));
        throw;
    }
    if (!request.runtime.isEmpty()) // a whole image; a build's data part is laid out by the build
        makeReadOnly(image);
    print(messages, DiskSpace::sizeReport(DiskSpace::sizeOf(image)));
    if (mounted) {
        const Interruption::Critical swapping;
        OutputFolder::moveEntries(image, output, QDir(building).filePath(QStringLiteral("previous")));
    } else {
        moveIntoPlace(image, output);
    }
}
} // namespace

int makeImage(const ImageRequest &request, std::FILE *messages)
{
    Progress progress(request.progress ? request.progress : stderr);
    try {
        if (request.iso && request.runtime.isEmpty())
            fail(QStringLiteral("an ISO needs the program in the image: --iso goes without --data-only"));
        const QString output = OutputFolder::resolve(request.output);
        OutputFolder::checkApart(request.source, output);
        OutputFolder::checkReplaceable(output);
        Diagnostics diagnostics(request.errorLimit);
        Source::Proceedings proceedings;
        bool stopped = false;
        progress.start(QStringLiteral("reading"), sourceFileCount);
        int files = 0;
        try {
            proceedings = readSourceFolder(request.source, diagnostics, [&](const QString &) { progress.update(++files); });
        } catch (const TooManyErrors &) {
            stopped = true;
        }
        progress.finish();
        giveBackFreedMemory(); // what reading the tables took
        for (const QString &line : diagnostics.notes())
            print(messages, line);
        for (const QString &line : diagnostics.warnings())
            print(messages, line);
        if (const qsizetype shown = diagnostics.warnings().size(); diagnostics.warningCount() > shown)
            print(messages, QStringLiteral("%1 more warning(s) not shown").arg(diagnostics.warningCount() - shown));
        for (const QString &line : diagnostics.errors())
            print(messages, line);
        if (diagnostics.errorCount() > 0) {
            print(messages, stopped ? QStringLiteral("stopped after %1 errors; nothing was written").arg(diagnostics.limit())
                                    : QStringLiteral("%1 error(s); nothing was written").arg(diagnostics.errorCount()));
            return MakeImageExit::dataErrors;
        }
        buildAndPlace(request, proceedings, output, progress, messages);
        if (request.iso) {
            const QString iso = output + QStringLiteral(".iso");
            Interruption::setBuilding({}, iso);
            writeIso(request.isoTools, output, proceedings.congress.acronym, messages);
            Interruption::setBuilding({});
        }
        return MakeImageExit::done;
    } catch (const std::exception &error) {
        progress.finish();
        print(messages, QStringLiteral("mirzo2012-make-image: ") + QString::fromUtf8(error.what()));
        return MakeImageExit::usageOrSystem;
    }
}
