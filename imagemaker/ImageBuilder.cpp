#include "ImageBuilder.h"

#include "Diagnostics.h"
#include "Pages.h"
#include "Progress.h"
#include "SourceReader.h"
#include "data/WordIndex.h"
#include "data/WordIndexBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>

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

// An existing output folder is replaced only when it is empty or an image made before (it has
// the settings file or the database); anything else may be someone's files.
void checkOutput(const QString &output)
{
    const QFileInfo info(output);
    if (!info.exists())
        return;
    if (!info.isDir())
        fail(output + QStringLiteral(" exists and is not a folder"));
    const QDir dir(output);
    if (!dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) && !dir.exists(settingsName) && !dir.exists(databaseName))
        fail(output + QStringLiteral(" is neither empty nor an image made before; give a new or an empty folder"));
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

// The word index of the image's database and abstract pages, beside the database.
void writeSearchIndex(const QString &image)
{
    const QString database = QDir(image).filePath(databaseName);
    buildWordIndex(database, QDir(image).filePath(QStringLiteral("conteudo/res")), WordIndex::fileFor(database, image));
}

// Swaps the finished image into place: an earlier image is moved aside first and removed last.
void moveIntoPlace(const QString &built, const QString &output)
{
    const QString previous = built + QStringLiteral(".previous");
    const bool replacing = QFileInfo::exists(output);
    if (replacing && !QDir().rename(output, previous))
        fail(QStringLiteral("cannot move the earlier ") + output + QStringLiteral(" aside"));
    if (!QDir().rename(built, output)) {
        if (replacing)
            QDir().rename(previous, output);
        fail(QStringLiteral("cannot move the image into ") + output);
    }
    if (replacing) {
        // An image laid out read-only, as on a CD, is made writable to be removed.
        std::error_code error;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(QFile::encodeName(previous).toStdString(), error))
            if (!entry.is_symlink())
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
        std::filesystem::permissions(QFile::encodeName(previous).toStdString(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
        QDir(previous).removeRecursively();
    }
}

void writeIso(const IsoTools &tools, const QString &image, const QString &acronym, std::FILE *messages)
{
    // ISO 9660 volume names: capitals, digits and "_".
    QString volume = acronym.toUpper();
    volume.replace(QRegularExpression(QStringLiteral("[^A-Z0-9_]")), QStringLiteral("_"));
    QProcess cmake;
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

void build(const ImageRequest &request, const Source::Proceedings &proceedings, const QString &image, Progress &progress)
{
    if (!request.runtime.isEmpty()) {
        if (!QFileInfo(request.runtime).isDir())
            fail(QStringLiteral("the program to put in the image is missing: ") + request.runtime);
        copyTree(request.runtime, image);
    }
    progress.start(QStringLiteral("database rows"), rowCount(proceedings));
    writeDatabase(proceedings, QDir(image).filePath(databaseName), request.tools,
                  [&progress](qint64 rows) { progress.update(rows); });
    progress.start(QStringLiteral("abstract pages"), qint64(proceedings.papers.size()));
    writeAbstractPages(proceedings, QDir(image).filePath(QStringLiteral("conteudo/res")),
                       [&progress](int pages) { progress.update(pages); });
    progress.finish();
    writeSitePages(proceedings, QDir(image).filePath(QStringLiteral("site")));
    writeSettings(proceedings.congress, image);
    progress.start(QStringLiteral("word index"), 1);
    writeSearchIndex(image);
    progress.finish();
}
} // namespace

int makeImage(const ImageRequest &request, std::FILE *messages)
{
    Progress progress(stderr);
    const QString output = QDir::cleanPath(QDir(request.output).absolutePath());
    try {
        if (request.iso && request.runtime.isEmpty())
            fail(QStringLiteral("an ISO needs the program in the image: --iso goes without --data-only"));
        checkOutput(output);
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
        const QStringList &warnings = diagnostics.warnings();
        for (const QString &line : warnings.mid(0, request.errorLimit))
            print(messages, line);
        if (warnings.size() > request.errorLimit)
            print(messages, QStringLiteral("%1 more warning(s) not shown").arg(warnings.size() - request.errorLimit));
        for (const QString &line : diagnostics.errors())
            print(messages, line);
        if (diagnostics.errorCount() > 0) {
            print(messages, stopped ? QStringLiteral("stopped after %1 errors; nothing was written").arg(diagnostics.limit())
                                    : QStringLiteral("%1 error(s); nothing was written").arg(diagnostics.errorCount()));
            return MakeImageExit::dataErrors;
        }

        QDir().mkpath(QFileInfo(output).path());
        QTemporaryDir aside(output + QStringLiteral(".building-XXXXXX"));
        if (!aside.isValid())
            fail(QStringLiteral("cannot create a folder beside ") + output + QStringLiteral(": ") + aside.errorString());
        const QString image = aside.filePath(QStringLiteral("image"));
        QDir().mkpath(image);
        build(request, proceedings, image, progress);
        if (!request.runtime.isEmpty()) // a whole image; a build's data part is laid out by the build
            makeReadOnly(image);
        moveIntoPlace(image, output);
        if (request.iso)
            writeIso(request.isoTools, output, proceedings.congress.acronym, messages);
        return MakeImageExit::done;
    } catch (const std::exception &error) {
        progress.finish();
        print(messages, QStringLiteral("mirzo2012-make-image: ") + QString::fromUtf8(error.what()));
        return MakeImageExit::usageOrSystem;
    }
}
