// The distributable image as built: the visitor sees only the program and its data at the root,
// every file is readable by every user and writable by none, and every ELF file finds each
// library it needs inside the image or among the base libraries every desktop has.
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QVersionNumber>

namespace {
QString image()
{
    return TestSupport::programImageDir();
}

bool isElf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF");
}

QStringList elfFiles()
{
    QStringList result;
    QDirIterator it(image(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isElf(path))
            result.append(path);
    }
    return result;
}

// The sonames packaging/BaseLibraries.txt leaves to the machine.
QSet<QString> baseLibraries()
{
    QFile file(QStringLiteral(BASE_LIBRARIES));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", BASE_LIBRARIES);
    QSet<QString> result;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(QLatin1Char('#'), 0, 0).trimmed();
        if (!line.isEmpty())
            result.insert(line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
    }
    return result;
}

struct Elf
{
    QStringList needed;
    QStringList rpath;
    QStringList runpath;
    bool debugSymbols = false;
};

// The dynamic section and the sections of an ELF file, as readelf shows them.
Elf readElf(const QString &path)
{
    QProcess readelf;
    readelf.start(QStringLiteral(READELF),
                  {QStringLiteral("--dynamic"), QStringLiteral("--section-headers"), QStringLiteral("--wide"), path});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        qFatal("readelf failed on %s", qPrintable(path));
    static const QRegularExpression entry(QStringLiteral("\\((NEEDED|RPATH|RUNPATH)\\)\\s+[^\\[]*\\[([^\\]]*)\\]"));
    Elf result;
    for (const QString &line : QString::fromUtf8(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(" .debug_info ")))
            result.debugSymbols = true;
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch())
            continue;
        const QString kind = match.captured(1);
        const QString value = match.captured(2);
        if (kind == QLatin1String("NEEDED"))
            result.needed.append(value);
        else if (kind == QLatin1String("RPATH"))
            result.rpath = value.split(QLatin1Char(':'));
        else
            result.runpath = value.split(QLatin1Char(':'));
    }
    return result;
}
} // namespace

class ImageTest : public QObject
{
    Q_OBJECT
private slots:
    void visitorSeesProgramAndData()
    {
        const QStringList root = QDir(image()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(root, (QStringList{QStringLiteral(".mirzo2012"), QStringLiteral("ORTUN_MIRZO2012.GDB"),
                                    QStringLiteral("ORTUN_MIRZO2012.catalogo"), QStringLiteral("ORTUN_MIRZO2012.palavras"),
                                    QStringLiteral("autorun"), QStringLiteral("conteudo"), QStringLiteral("figuras"), QStringLiteral("mirzo2012"),
                                    QStringLiteral("mirzo2012.ini"), QStringLiteral("runtime"), QStringLiteral("site")}));
        // The image folder is what organizers copy to a stick: it has the disc's autostart file.
        QFile autorun(image() + QStringLiteral("/autorun"));
        QFile source(QStringLiteral(AUTORUN));
        QVERIFY(autorun.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
        QCOMPARE(autorun.readAll(), source.readAll());
        // Nothing a FAT or exFAT stick cannot hold.
        QDirIterator it(image(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY2(!QFileInfo(it.next()).isSymLink(), qPrintable(it.filePath()));
    }

    // What a desktop starts needs nothing but the C library, of any version since 2012, so that
    // it can tell a visitor on an older machine what the program needs.
    void launcherNeedsOnlyAnOldCLibrary()
    {
        const QString launcher = image() + QStringLiteral("/mirzo2012");
        QCOMPARE(readElf(launcher).needed, QStringList{QStringLiteral("libc.so.6")});
        QProcess readelf;
        readelf.start(QStringLiteral(READELF), {QStringLiteral("--version-info"), QStringLiteral("--wide"), launcher});
        QVERIFY(readelf.waitForFinished(30000) && readelf.exitCode() == 0);
        static const QRegularExpression version(QStringLiteral("Name: GLIBC_([0-9.]+)"));
        const QString output = QString::fromUtf8(readelf.readAllStandardOutput());
        for (auto it = version.globalMatch(output); it.hasNext();) {
            const QVersionNumber needed = QVersionNumber::fromString(it.next().captured(1));
            QVERIFY2(needed <= QVersionNumber(2, 17), qPrintable(needed.toString()));
        }
        // The oldest C library that runs every file of the image, for the launcher to check.
        QFile requirements(image() + QStringLiteral("/runtime/requirements"));
        QVERIFY(requirements.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(requirements.readAll()).contains(QRegularExpression(QStringLiteral("\\nglibc 2\\.[0-9]+\\n"))));
    }

    void everyFileReadableByAllWritableByNone()
    {
        // Owner, group and others; not what the current user may do (root may write anything).
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions runnable = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QStringList wrong;
        QDirIterator it(image(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QFile::Permissions permissions = info.permissions() & mode;
            if (permissions != readOnly && permissions != runnable)
                wrong.append(QStringLiteral("%1 %2").arg(info.filePath()).arg(int(permissions), 0, 16));
            else if ((info.isDir() || (isElf(info.filePath()) && !info.fileName().contains(QLatin1String(".so"))))
                     && permissions != runnable)
                wrong.append(info.filePath() + QStringLiteral(" cannot be run or entered"));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QCOMPARE(QFileInfo(image() + QStringLiteral("/ORTUN_MIRZO2012.GDB")).permissions() & mode, readOnly);
        QCOMPARE(QFileInfo(image() + QStringLiteral("/mirzo2012")).permissions() & mode, runnable);
    }

    // Each needed library is found in the image's library folder or left to the machine on
    // purpose. The program's run path leads there; no bundled file has a run path of its own
    // that would hide the program's from what it loads (only the web engine's helper process,
    // a program of its own, has one, to the same folder). No file carries debug symbols.
    void everyNeededLibraryResolvesInsideTheImage()
    {
        const QString libraries = image() + QStringLiteral("/runtime/lib");
        const QString compat = image() + QStringLiteral("/runtime/compat/");
        const QSet<QString> base = baseLibraries();
        const QStringList files = elfFiles();
        QVERIFY(files.size() > 100);
        QStringList unresolved;
        QStringList runPaths;
        QStringList debugSymbols;
        for (const QString &file : files) {
            const Elf elf = readElf(file);
            if (elf.debugSymbols)
                debugSymbols.append(file);
            for (const QString &needed : elf.needed)
                if (!base.contains(needed) && !QFileInfo::exists(libraries + QLatin1Char('/') + needed)
                    && !QFileInfo::exists(compat + needed + QLatin1Char('/') + needed))
                    unresolved.append(QStringLiteral("%1 needs %2").arg(QDir(image()).relativeFilePath(file), needed));
            const QString relative = QDir(image()).relativeFilePath(file);
            const QStringList expected = relative == QLatin1String(".mirzo2012") ? QStringList{QStringLiteral("$ORIGIN/runtime/lib")}
                                         : relative.endsWith(QLatin1String("QtWebEngineProcess"))
                                             ? QStringList{QStringLiteral("$ORIGIN/../lib")}
                                             : QStringList{};
            if (elf.rpath != expected || !elf.runpath.isEmpty())
                runPaths.append(QStringLiteral("%1 RPATH=%2 RUNPATH=%3")
                                    .arg(relative, elf.rpath.join(QLatin1Char(':')), elf.runpath.join(QLatin1Char(':'))));
        }
        QVERIFY2(unresolved.isEmpty(), qPrintable(unresolved.join(QLatin1Char('\n'))));
        QVERIFY2(runPaths.isEmpty(), qPrintable(runPaths.join(QLatin1Char('\n'))));
        QVERIFY2(debugSymbols.isEmpty(), qPrintable(debugSymbols.join(QLatin1Char('\n'))));
    }

    // On a machine that has Qt and Firebird installed (this one), the program still loads its
    // own: every library it loads, its plugins and the database engine's included, comes from
    // the image or is a base library. (The probe that drives it, and Qt Test it needs, are the
    // test's.)
    void usesItsOwnLibrariesWhereTheMachineHasThem()
    {
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        options.environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        options.script = ProgramRun::searchByTitle(QStringLiteral("DE")) + QStringList{QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(image() + QStringLiteral("/mirzo2012"), options);
        QVERIFY2(result.finished && result.exitCode == 0 && result.boxes.isEmpty(), qPrintable(result.output));

        static const QRegularExpression initialized(QStringLiteral("calling init: (\\S+)"));
        const QSet<QString> base = baseLibraries();
        const QString inside = QDir(image()).canonicalPath() + QLatin1Char('/');
        QStringList loaded;
        QStringList foreign;
        // What the program loads, after the launcher that started it (the probe in the launcher
        // is this machine's).
        const QLatin1String started("transferring control: ");
        const QString programOutput = result.output.mid(result.output.lastIndexOf(started, result.output.lastIndexOf(started) - 1));
        for (auto it = initialized.globalMatch(programOutput); it.hasNext();) {
            const QString asLoaded = it.next().captured(1); // by the name it was asked for
            const QString name = QFileInfo(asLoaded).fileName();
            const QString path = QFileInfo(asLoaded).canonicalFilePath();
            loaded.append(path);
            const bool test = path == QFileInfo(ProgramRun::probeLibrary()).canonicalFilePath()
                              || name == QLatin1String("libQt6Test.so.6");
            // The C++ runtime is the newer of the machine's and the image's (the launcher's choice).
            const bool compat = QFileInfo::exists(inside + QStringLiteral("runtime/compat/") + name);
            if (!path.startsWith(inside) && !test && !compat && !base.contains(name))
                foreign.append(asLoaded);
        }
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('\n'))));
        for (const char *own : {"runtime/lib/libQt6Core.so.6", "runtime/plugins/sqldrivers/libqsqlibase.so",
                                "runtime/lib/libfbclient.so.2", "runtime/firebird/plugins/libEngine12.so"})
            QVERIFY2(loaded.contains(inside + QLatin1String(own)), own);
        // Qt PDF is loaded when a full paper is first opened, not before.
        for (const char *later : {"runtime/lib/libQt6Pdf.so.6", "runtime/lib/mirzo2012-pdfview.so"})
            QVERIFY2(!loaded.contains(inside + QLatin1String(later)), later);
    }

    // What a desktop lacks is carried: Qt with its web engine, Firebird, ICU, their licences.
    void carriesQtWebEngineAndFirebird()
    {
        for (const char *file : {"runtime/lib/libQt6WebEngineCore.so.6", "runtime/lib/libfbclient.so.2", "runtime/lib/libicuuc.so.72",
                                 "runtime/plugins/platforms/libqxcb.so", "runtime/plugins/platforms/libqwayland-generic.so",
                                 "runtime/plugins/sqldrivers/libqsqlibase.so", "runtime/libexec/QtWebEngineProcess",
                                 "runtime/resources/qtwebengine_resources.pak", "runtime/translations/qtwebengine_locales/pt-BR.pak",
                                 "runtime/firebird/firebird.conf", "runtime/firebird/plugins/libEngine12.so",
                                 "runtime/lib/mirzo2012-pdfview.so", "runtime/lib/libQt6Pdf.so.6",
                                 "runtime/firebird/intl/libfbintl.so", "runtime/firebird/firebird.msg",
                                 "runtime/licences/libqt6webenginecore6.copyright", "runtime/licences/libfbclient2.copyright",
                                 "runtime/licences/libicu72.copyright"})
            QVERIFY2(QFileInfo::exists(image() + QLatin1Char('/') + QLatin1String(file)), file);
    }
};

MIRZO_TEST_MAIN(ImageTest)

#include "tst_image.moc"
