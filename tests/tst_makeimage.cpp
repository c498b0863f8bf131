// mirzo2012-make-image: broken source folders, each problem reported with its place and nothing
// written; a good source folder made into a complete image; the CSV files read as RFC 4180 says;
// the demo image in build/cd made by the command, with the demo's rows.
#include "CsvTable.h"
#include "FullPapers.h"
#include "TestPdf.h"
#include "DatabaseWriter.h"
#include "ImageBuilder.h"
#include "resources/pictures.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStringEncoder>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "data/WordIndex.h"
#include "data/WordQuery.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>
#include <thread>

namespace {
using Files = QMap<QString, QByteArray>; // a null content removes the file

const QByteArray congressIni =
    "[congress]\n"
    "name=\"Congresso de Teste, primeira edição\"\n"
    "acronym=TESTE 2012\n"
    "place=\"Santa Rita do Mirzo, MG\"\n"
    "start=2012-10-15\n"
    "end=2012-10-17\n"
    "publisher=Universidade de Teste\n"
    "\n"
    "[index]\n"
    "title=Mensagem\n"
    "text=\"<p class=\\\"x\\\">Olá, \\\n"
    "congressistas.</p>\"\n"
    "\n"
    "[comissao]\n"
    "title=Comissões\n"
    "text=<p>Nomes</p>\n"
    "\n"
    "[patrocinadores]\n"
    "title=Apoio\n"
    "text=<p>Apoio</p>\n";

// A small source folder with nothing wrong in it: an apostrophe, accents, a quoted field with a
// comma, quotes and a blank line, a plain-text abstract file, an unpublished paper outside the
// sessions, a session without a start time and an empty session (a warning).
Files validSource()
{
    return {
        {QStringLiteral("categories.csv"), "id,name\n1,Ciências Agrárias\n2,Saúde\n"},
        {QStringLiteral("formats.csv"), "name,id\nComunicação oral,1\nPôster,2\n"},
        {QStringLiteral("rooms.csv"), "id,name\n1,Auditório\n2,Sala 1\n"},
        {QStringLiteral("authors.csv"), "id,name\n1,Ana D'Ávila\n2,João Silva\n3,Maria Souza\n"},
        {QStringLiteral("papers.csv"),
         "id,title,status,category,format,keywords,abstract_pt,abstract_en,abstract_file\n"
         "1,\"Água, solo e clima\",S,1,1,solo; água,\"Primeiro, com \"\"aspas\"\" & <tags>.\n\nSegundo.\",An abstract.,\n"
         "2,Saúde bucal,S,2,2,,,,resumo2.txt\n"
         "3,Não aceito,N,1,1,,Texto.,,\n"},
        {QStringLiteral("paper_authors.csv"), "paper,author,position\n1,1,1\n1,2,2\n2,3,1\n3,2,1\n"},
        {QStringLiteral("sessions.csv"),
         "id,name,day,start,end,room\n1,Sessão 1,2012-10-15,09:00,10:30,1\n2,Pôsteres,16/10/2012,,18:00,2\n3,Vazia,2012-10-17,,,1\n"},
        {QStringLiteral("session_papers.csv"), "session,paper,position\n1,1,1\n2,2,1\n"},
        {QStringLiteral("congress.ini"), congressIni},
        {QStringLiteral("abstracts/resumo2.txt"), "Resumo em texto simples.\n"},
    };
}

// Writes over what is there and leaves other files alone, so a test lays down validSource() first
// and then a few changes on top. An empty but not null content makes an empty file; only a null
// one removes it.
void writeSource(const QString &dir, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = dir + QLatin1Char('/') + it.key();
        if (it.value().isNull()) {
            QFile::remove(path);
            continue;
        }
        // The keys may hold folders, as abstracts/resumo2.txt does, and opening a file does not
        // create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(it.value()) != it.value().size())
            qFatal("cannot write %s", qPrintable(path));
    }
}

struct Run
{
    // Stays at -1 for a process that did not end normally, a value that none of the tests expects,
    // so a crash cannot pass for an exit code of the command.
    int exitCode = -1;
    QString output;
};

// Runs the command; the data part only (the program and its libraries are copied as the
// runtime test shows, without a copy of them for every case).
Run makeImage(QStringList arguments, bool dataOnly = true)
{
    // With no arguments at all the option is not added either, so that usage() can run the bare
    // command.
    if (dataOnly && !arguments.isEmpty())
        arguments.append(QStringLiteral("--data-only"));
    QProcess process;
    // Errors, warnings and notes end up in one text, whichever stream the command writes them to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(MAKE_IMAGE_EXECUTABLE), arguments);
    // A command that hangs stops the whole test program after two minutes, as qFatal() does not
    // return.
    if (!process.waitForFinished(120000))
        qFatal("mirzo2012-make-image did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// Gives paths relative to the folder, hidden entries and folders included. They are sorted because
// the iterator promises no order.
QStringList entries(const QString &dir)
{
    QStringList list;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        list.append(QDir(dir).relativeFilePath(it.next()));
    list.sort();
    return list;
}

// Every row of every relation the program reads, in key order, one text per row.
QStringList databaseRows(const QString &file)
{
    QStringList rows;
    {
        // The connection and its queries live in an inner block, so they are gone before
        // removeDatabase() is called. Qt warns and leaves queries broken when a connection is
        // removed while something still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("rows"));
        db.setDatabaseName(file);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
        const char *const queries[] = {
            "SELECT * FROM CAT_TRABALHOS ORDER BY ID_CTT",   "SELECT * FROM FORMA_TRABALHOS ORDER BY ID_FMT",
            "SELECT * FROM SALAS_LOCAIS ORDER BY SSL_CODIGO", "SELECT * FROM AUTORES ORDER BY ID_AUT",
            "SELECT * FROM TRABALHOS ORDER BY ID_TRA",        "SELECT * FROM TRAB_AUTOR ORDER BY ID_TRA, ID_AUT",
            "SELECT * FROM SESSAO ORDER BY ID_SES",           "SELECT * FROM TRABALHOS_SESSAO ORDER BY ID_TRA, ID_SES",
            "SELECT * FROM PROC_TRAB_AUTORES ORDER BY ID_TRA"};
        for (const char *sql : queries) {
            QSqlQuery query(db);
            if (!query.exec(QString::fromLatin1(sql)))
                qFatal("%s failed", sql);
            while (query.next()) {
                // The fourth word of the statement is the table, which starts each row: "SELECT *
                // FROM AUTORES ..." gives rows like "AUTORES|1|Ana D'Ávila". The statements must
                // keep that shape for this to work.
                QStringList values {QString::fromLatin1(sql).section(QLatin1Char(' '), 3, 3)};
                // A null is written out, so that it differs from an empty text, and the blanks
                // around a value are cut off. The digest in demoImage() is taken over these texts,
                // so a change of the format here changes it too.
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString().trimmed());
                rows.append(values.join(QLatin1Char('|')));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    return rows;
}

// The rows of a query on a database file, each its values joined with '|'.
QStringList queryRows(const QString &file, const QString &sql)
{
    // Unlike databaseRows(), this puts no table name in front, keeps blanks and turns a null into
    // an empty text. A paper with neither DOI nor pages reads "2|||en".
    QStringList rows;
    {
        // Has its own connection name, because adding a connection under a name in use replaces
        // the earlier one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("query-rows"));
        db.setDatabaseName(file);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
        QSqlQuery query(db);
        if (!query.exec(sql))
            qFatal("%s failed", qPrintable(sql));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("query-rows"));
    return rows;
}

// A file that cannot be read gives an empty text, so a test that looks for words in it fails
// there.
QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
} // namespace

class TestMakeImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void brokenSource_data();
    void brokenSource();
    void errorLimit();
    void goodSource();
    void referencesInThePages();
    void fullPapers();
    void authorNames();
    void replacesOnlyAnEarlierImage();
    void databaseNotReadOnly();
    void runtimeCopied();
    void iso();
    void usage();
    void csvCells_data();
    void csvCells();
    void demoImage();

    // The organizer's files and the machine's are never the image's.
    void organizerFilesKept_data();
    void organizerFilesKept();
    void outputLinkFollowed();
    void sourceLinks_data();
    void sourceLinks();
    void interrupted_data();
    void interrupted();
    void staleBuildingRemoved();
    void fullDisc();
    void mountPointOutput_data();
    void mountPointOutput();
    void wordIndexProgress();

    // Spreadsheets as organizers have them.
    void exportForms_data();
    void exportForms();

    // The congress's own face.
    void secondCongressFace();

private:
    QTemporaryDir m_lock;
};

void TestMakeImage::initTestCase()
{
    // The Firebird engine keeps its lock files in this folder. A value given from outside is left
    // alone; otherwise a private one is used. It is set before any database is opened, and the
    // commands started later inherit it.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(m_lock.path()));
}

void TestMakeImage::brokenSource_data()
{
    QTest::addColumn<Files>("change");
    QTest::addColumn<QString>("expected");

    const auto papers = [](const QByteArray &rows) {
        return Files {{QStringLiteral("papers.csv"), "id,title,status,category,format,abstract_pt,abstract_file\n"
                                                     "1,Água,S,1,1,Texto.,\n2,Saúde bucal,S,2,2,,resumo2.txt\n" + rows}};
    };
    QTest::newRow("missing column") << Files {{QStringLiteral("papers.csv"), "id,status,category,format\n1,S,1,1\n"}}
                                    << "papers.csv:1:1: missing column 'title'";
    // Column names are compared without regard to case, so ID repeats id. The place is that of the
    // second one: column 9 of the header.
    QTest::newRow("column named twice") << Files {{QStringLiteral("rooms.csv"), "id,name,ID\n1,A,1\n"}}
                                        << "rooms.csv:1:9: column 'ID' is named twice";
    // The null content makes writeSource() delete the file that validSource() had put there.
    QTest::newRow("missing file") << Files {{QStringLiteral("rooms.csv"), QByteArray()}} << "rooms.csv:1:1: the file is missing";
    QTest::newRow("duplicate id") << Files {{QStringLiteral("authors.csv"), "id,name\n1,Ana\n2,João\n3,Maria\n2,Outro\n"}}
                                  << "authors.csv:5:1: author id 2 is used twice (first on line 3)";
    QTest::newRow("id not a number") << Files {{QStringLiteral("categories.csv"), "id,name\n1,A\nx2,B\n"}}
                                     << "categories.csv:3:1: category id 'x2' is not a whole number from 1 up";
    QTest::newRow("unknown author") << Files {{QStringLiteral("paper_authors.csv"), "paper,author,position\n1,1,1\n2,3,1\n3,9,1\n"}}
                                    << "paper_authors.csv:4:3: author 9 is not in authors.csv";
    QTest::newRow("unknown paper") << Files {{QStringLiteral("session_papers.csv"), "session,paper,position\n1,1,1\n2,7,1\n"}}
                                   << "session_papers.csv:3:3: paper 7 is not in papers.csv";
    QTest::newRow("unknown category") << papers("3,Outro,N,5,1,Texto.,\n") << "papers.csv:4:11: category 5 is not in categories.csv";
    QTest::newRow("unknown format") << papers("3,Outro,N,1,4,Texto.,\n") << "papers.csv:4:13: format 4 is not in formats.csv";
    QTest::newRow("unknown session") << Files {{QStringLiteral("session_papers.csv"), "session,paper,position\n1,1,1\n4,2,1\n"}}
                                     << "session_papers.csv:3:1: session 4 is not in sessions.csv";
    // The empty start time still takes up its comma: "2,P,2012-10-16,,18:00,8" has the room at
    // column 23.
    QTest::newRow("unknown room") << Files {{QStringLiteral("sessions.csv"), "id,name,day,start,end,room\n1,S,2012-10-15,09:00,10:30,1\n2,P,2012-10-16,,18:00,8\n"}}
                                  << "sessions.csv:3:23: room 8 is not in rooms.csv";
    // The text has the right shape but names a month 13, so checking the pattern alone would let
    // it through.
    QTest::newRow("day not in the format") << Files {{QStringLiteral("sessions.csv"), "id,name,day,start,end,room\n1,S,2012-13-01,09:00,10:30,1\n2,P,2012-10-16,,18:00,2\n"}}
                                           << "sessions.csv:2:5: day '2012-13-01' is not a date written YYYY-MM-DD or DD/MM/YYYY";
    QTest::newRow("time not in the format") << Files {{QStringLiteral("sessions.csv"), "id,name,day,start,end,room\n1,S,2012-10-15,9h00,10:30,1\n2,P,2012-10-16,,18:00,2\n"}}
                                            << "sessions.csv:2:16: start time '9h00' is not written hh:mm (00:00 to 23:59)";
    // One character over the limit, so that a limit wrong by one shows up.
    QTest::newRow("text longer than its column") << Files {{QStringLiteral("formats.csv"), "id,name\n1,Comunicação oral\n2," + QByteArray(41, 'x') + "\n"}}
                                                 << "formats.csv:3:3: format name has 41 characters, more than the 40 it may have";
    // Each name fits its own column, and only the joined list is too long: 3 characters for Ana,
    // four times 150, and four separators of two characters make 611. Papers 2 and 3 keep their
    // authors, so that no other error comes first.
    QTest::newRow("author names too long together") << Files {{QStringLiteral("authors.csv"), "id,name\n1,Ana\n2," + QByteArray(150, 'j') + "\n3," + QByteArray(150, 'm') + "\n4," + QByteArray(150, 'n') + "\n5," + QByteArray(150, 'o') + "\n"},
                                                              {QStringLiteral("paper_authors.csv"), "paper,author,position\n1,1,1\n1,2,2\n1,3,3\n1,4,4\n1,5,5\n2,3,1\n3,2,1\n"}}
                                                    << "papers.csv:2:1: the author names of paper 1 make 611 characters";
    // The position is free this time. What is refused is the same paper twice in one session,
    // whatever the positions.
    QTest::newRow("paper in two places of one session") << Files {{QStringLiteral("session_papers.csv"), "session,paper,position\n1,1,1\n2,2,1\n1,1,2\n"}}
                                                        << "session_papers.csv:4:3: paper 1 is already in session 1 (line 2)";
    QTest::newRow("position taken in a session") << Files {{QStringLiteral("session_papers.csv"), "session,paper,position\n1,1,1\n1,2,1\n"}}
                                                 << "session_papers.csv:3:5: position 1 of session 1 is already taken (line 2)";
    QTest::newRow("published paper without authors") << Files {{QStringLiteral("paper_authors.csv"), "paper,author,position\n1,1,1\n3,2,1\n"}}
                                                     << "papers.csv:5:1: published paper 2 has no author in paper_authors.csv";
    QTest::newRow("abstract file missing") << Files {{QStringLiteral("abstracts/resumo2.txt"), QByteArray()}}
                                           << "papers.csv:5:24: abstract file 'resumo2.txt' is missing from the folder abstracts";
    QTest::newRow("abstract file outside its folder") << papers("3,Outro,N,1,1,,../segredo.txt\n")
                                                      << "papers.csv:4:16: abstract file '../segredo.txt' must be a file name in the folder abstracts";
    QTest::newRow("none of the encodings") << Files {{QStringLiteral("authors.csv"), "id,name\n1,Ana\n2,Jo\xe3o Silva\n3,Mar\x81ia\n"}}
                                           << "authors.csv:3:5: the file is not UTF-8 text (2 line(s) are not); save it as \"CSV UTF-8\" (Excel: File > Save As > CSV UTF-8";
    // The expected text runs on to "1 error(s)": a malformed row has to give one error and no
    // further ones about the cells that follow from it.
    QTest::newRow("quote inside a field") << Files {{QStringLiteral("rooms.csv"), "id,name\n1,Sala \"A\"\n2,B\n"}}
                                          << "rooms.csv:2:8: malformed CSV: a quote inside a field that is not quoted, or text after a closing quote\n1 error(s)";
    // The place is where the open quote stands, not the end of the file where it is noticed.
    QTest::newRow("quote never closed") << Files {{QStringLiteral("rooms.csv"), "id,name\n1,A\n2,\"Sala B\n"}}
                                        << "rooms.csv:3:3: a quoted field is never closed";
    QTest::newRow("wrong number of fields") << Files {{QStringLiteral("rooms.csv"), "id,name\n1,A\n2,B,extra\n"}}
                                            << "rooms.csv:3:1: the row has 3 field(s), the header names 2";
    QTest::newRow("status not a letter") << papers("3,Outro,Sim,1,1,Texto.,\n") << "papers.csv:4:9: status 'Sim' is none of S (published), N (not accepted) and P (pending)";
    QTest::newRow("abstract file too large") << Files {{QStringLiteral("abstracts/resumo2.txt"), QByteArray(6 * 1024 * 1024, 'a')}}
                                             << "papers.csv:5:24: abstract file 'resumo2.txt' has 6.0 MB, more than the 5.0 MB an abstract may have";
    // One byte over the limit. Rounded to one decimal both sizes read 5.0 MB, so the message looks
    // odd but is right.
    QTest::newRow("abstract text too large") << papers("3,Outro,N,1,1,\"" + QByteArray(5 * 1024 * 1024 + 1, 'a') + "\",\n")
                                             << "papers.csv:4:15: the abstracts of paper 3 have 5.0 MB, more than the 5.0 MB";
    QTest::newRow("status another letter") << papers("3,Outro,X,1,1,Texto.,\n") << "papers.csv:4:9: status 'X' is none of S";
    // The name is well formed and short enough; it is refused because the search page already has
    // an item that reads the same.
    QTest::newRow("reserved category name") << Files {{QStringLiteral("categories.csv"), "id,name\n1,A\n2,Todas/All\n"}}
                                            << "categories.csv:3:3: category name 'Todas/All' is the search page's own item";
    // The key has no line of its own to point at, so the place given is the start of the file.
    QTest::newRow("congress key missing") << Files {{QStringLiteral("congress.ini"), QByteArray(congressIni).replace("publisher=Universidade de Teste\n", "")}}
                                          << "congress.ini:1:1: [congress] publisher is missing";
    // The form DD/MM/YYYY is good for the days in sessions.csv but not for the dates in
    // congress.ini.
    QTest::newRow("congress date") << Files {{QStringLiteral("congress.ini"), QByteArray(congressIni).replace("end=2012-10-17", "end=17/10/2012")}}
                                   << "congress.ini:6:1: [congress] end '17/10/2012' is not a date written YYYY-MM-DD";
    // Papers 2 and 3 come first here and have empty references; each case adds its own row for
    // paper 1 at the end. The expected texts of these cases name only the message, without a
    // place.
    const QByteArray withReferences = "id,title,status,category,format,abstract_pt,abstract_file,doi,pages\n"
                                      "2,Saúde bucal,S,2,2,,resumo2.txt,,\n3,Não aceito,N,1,1,Texto.,,,\n";
    QTest::newRow("not a DOI") << Files {{QStringLiteral("papers.csv"), withReferences + "1,Água,S,1,1,Texto.,,doi 10/x,\n"}}
                               << "DOI 'doi 10/x' is not a DOI such as 10.1234/abc.2012.7";
    QTest::newRow("DOI with a brace") << Files {{QStringLiteral("papers.csv"), withReferences + "1,Água,S,1,1,Texto.,,10.5555/a{b},\n"}}
                                      << "DOI '10.5555/a{b}' is not a DOI";
    QTest::newRow("pages not a range") << Files {{QStringLiteral("papers.csv"), withReferences + "1,Água,S,1,1,Texto.,,,xvi-xx\n"}}
                                       << "pages 'xvi-xx' are not a page or a range such as 16-29";
    QTest::newRow("edition not a number") << Files {{QStringLiteral("congress.ini"), QByteArray(congressIni).replace("publisher=", "edition=III\npublisher=")}}
                                          << "[congress] edition 'III' is not a whole number such as 3";
    // In Qt's INI format a value with commas outside quotes is a list, not one text, so such a
    // text has to be reported rather than read in pieces.
    QTest::newRow("unquoted commas") << Files {{QStringLiteral("congress.ini"), QByteArray(congressIni).replace("text=<p>Nomes</p>", "text=<p>Nomes, mais nomes</p>")}}
                                     << "congress.ini:16:1: [comissao] text: a text with commas must be written in double quotes";
}

void TestMakeImage::brokenSource()
{
    QFETCH(Files, change);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    // The second call changes the valid folder in just the files of the case, so what the command
    // reports comes from that change.
    writeSource(source, change);
    const QString out = dir.filePath(QStringLiteral("out"));

    const Run run = makeImage({source, out});
    // The tests keep two failures apart: 1 for something wrong in the source folder, 2 for wrong
    // arguments, an OUT_DIR that cannot be used or a step that failed.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(source + QLatin1Char('/') + expected) || run.output.contains(expected), qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("nothing was written")), qPrintable(run.output));
    QVERIFY(!QFileInfo::exists(out));
    // With hidden entries listed too, this shows that no half-built folder was left beside
    // OUT_DIR.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList {QStringLiteral("source")});
}

void TestMakeImage::errorLimit()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    QByteArray authors = "id,name\n";
    // There are 150 bad rows but the report has to stop at 100, so the count below must be exact
    // and not merely large.
    for (int i = 0; i < 150; ++i)
        authors += "x,Nome\n";
    writeSource(source, validSource());
    writeSource(source, {{QStringLiteral("authors.csv"), authors}});
    const Run run = makeImage({source, dir.filePath(QStringLiteral("out"))});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output.count(QLatin1String(": author id 'x' is not a whole number")), 100);
    QVERIFY(run.output.contains(QLatin1String("stopped after 100 errors; nothing was written")));
}

void TestMakeImage::goodSource()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = makeImage({source, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.output.contains(source + QStringLiteral("/sessions.csv:4:1: warning: session 3 has no papers")), qPrintable(run.output));
    // Not a terminal: no progress bar.
    QVERIFY2(!run.output.contains(QLatin1Char('\r')), qPrintable(run.output));

    const QStringList files = entries(out);
    for (const char *file : {"ORTUN_MIRZO2012.GDB", "ORTUN_MIRZO2012.palavras", "ORTUN_MIRZO2012.catalogo", "mirzo2012.ini", "conteudo/res/trab_1.htm",
                             "conteudo/res/trab_2.htm", "site/index.htm", "site/comissao.htm",
                             "site/patrocinadores.htm", "site/style.css"})
        QVERIFY2(files.contains(QLatin1String(file)), file);
    // Paper 3 is not accepted: its title and abstract are on no page.
    QVERIFY(!files.contains(QLatin1String("conteudo/res/trab_3.htm")));
    QVERIFY(isReadOnly(out + QStringLiteral("/ORTUN_MIRZO2012.GDB")));

    QSettings ini(out + QStringLiteral("/mirzo2012.ini"), QSettings::IniFormat);
    // The sections of the pages, such as [index] and [comissao], are turned into HTML and do not
    // reach the program's settings. QSettings gives groups and keys sorted, so the order here is
    // alphabetical.
    QCOMPARE(ini.childGroups(), (QStringList {QStringLiteral("congress"), QStringLiteral("connection")}));
    ini.beginGroup(QStringLiteral("congress"));
    // The source names no timezone, yet the key is there: the command fills in America/Sao_Paulo,
    // as checked below.
    QCOMPARE(ini.childKeys(), (QStringList {QStringLiteral("acronym"), QStringLiteral("end"), QStringLiteral("name"),
                                            QStringLiteral("place"), QStringLiteral("publisher"), QStringLiteral("start"),
                                            QStringLiteral("timezone")}));
    QCOMPARE(ini.value(QStringLiteral("name")).toString(), QStringLiteral("Congresso de Teste, primeira edição"));
    QCOMPARE(ini.value(QStringLiteral("place")).toString(), QStringLiteral("Santa Rita do Mirzo, MG"));
    QCOMPARE(ini.value(QStringLiteral("start")).toString(), QStringLiteral("2012-10-15"));
    QCOMPARE(ini.value(QStringLiteral("timezone")).toString(), QStringLiteral("America/Sao_Paulo"));
    ini.endGroup();
    QCOMPARE(ini.value(QStringLiteral("connection/database")).toString(), QStringLiteral("ORTUN_MIRZO2012.GDB"));

    const QStringList rows = databaseRows(out + QStringLiteral("/ORTUN_MIRZO2012.GDB"));
    QVERIFY(rows.contains(QStringLiteral("AUTORES|1|Ana D'Ávila")));
    QVERIFY(rows.contains(QStringLiteral("FORMA_TRABALHOS|2|Pôster")));
    QVERIFY2(rows.contains(QStringLiteral("TRABALHOS|1|Água, solo e clima|1|1|S")), qPrintable(rows.join(QLatin1Char('\n'))));
    // The day is stored with its weekday in Portuguese, and a session without a start time holds a
    // null, not an empty text. The source wrote this day as 16/10/2012 and that of session 1 as
    // 2012-10-15; both forms end up alike.
    QVERIFY(rows.contains(QStringLiteral("SESSAO|2|Pôsteres|2|16/10/2012 - Terça-feira|NULL|18:00")));
    // The names are joined in the order of the column position, so Ana, at position 1, comes
    // before João, at 2.
    QVERIFY(rows.contains(QStringLiteral("PROC_TRAB_AUTORES|1|Água, solo e clima|Ana D'Ávila, João Silva|1|1|S")));

    const QString page = readAll(out + QStringLiteral("/conteudo/res/trab_1.htm"));
    QVERIFY(page.contains(QStringLiteral("<title>Água, solo e clima - TESTE 2012</title>")));
    // Text from the CSV files is escaped for HTML, down to the apostrophe of D'Ávila.
    QVERIFY(page.contains(QStringLiteral("<p class=\"autores\">Ana D&#x27;Ávila, João Silva</p>")));
    // The blank line in the CSV cell splits the abstract into two paragraphs, and a tag typed by
    // the author is shown as text instead of becoming part of the page.
    QVERIFY(page.contains(QLatin1String("<p>Primeiro, com &quot;aspas&quot; &amp; &lt;tags&gt;.</p>\n<p>Segundo.</p>")));
    QVERIFY(page.contains(QStringLiteral("<strong>Palavras-chave:</strong> solo; água.</p>")));
    QVERIFY(page.contains(QStringLiteral("15/10/2012 - Segunda-feira · 09:00 - 10:30 · Auditório<br>Sessão 1 (apresentação nº 1)")));
    QVERIFY(readAll(out + QStringLiteral("/conteudo/res/trab_2.htm")).contains(QLatin1String("<p>Resumo em texto simples.</p>")));
    // Paper 2 is in the session without a start time, so the page words it as during the day until
    // 18:00 instead of a range with one side empty.
    QVERIFY(readAll(out + QStringLiteral("/conteudo/res/trab_2.htm")).contains(QStringLiteral("ao longo do dia, até 18:00")));
    const QString site = readAll(out + QStringLiteral("/site/index.htm"));
    // Shows that the continued line of congress.ini was joined without a break, and that its
    // escaped quotes came out as plain ones.
    QVERIFY(site.contains(QStringLiteral("<p class=\"x\">Olá, congressistas.</p>")));
    QVERIFY(site.contains(QLatin1String("<a class=\"atual\" href=\"index.htm\">Mensagem</a>")));
}

// What references read: the DOI, pages and language in the database, the congress's edition,
// city and medium in the settings, and the citation meta tags and the DOI's link in the page.
void TestMakeImage::referencesInThePages()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    // Paper 1 gives its DOI as a web address and its pages with a long dash, the way they are
    // often pasted. Only paper 2 names a language.
    writeSource(source, {{QStringLiteral("papers.csv"),
                          "id,title,status,category,format,title_language,abstract_pt,abstract_file,doi,pages\n"
                          "1,\"Água, solo e clima\",S,1,1,,Texto.,,https://doi.org/10.5555/teste.1#a,16–29\n"
                          "2,Oral health,S,2,2,en,,resumo2.txt,,\n3,Não aceito,N,1,1,,Texto.,,,\n"},
                         {QStringLiteral("congress.ini"),
                          QByteArray(congressIni).replace("publisher=", "edition=1\ncity=Santa Rita do Mirzo\nmedium=1 pen drive\npublisher=")}});
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = makeImage({source, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    QSettings ini(out + QStringLiteral("/mirzo2012.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("congress/edition")).toString(), QStringLiteral("1"));
    QCOMPARE(ini.value(QStringLiteral("congress/city")).toString(), QStringLiteral("Santa Rita do Mirzo"));
    QCOMPARE(ini.value(QStringLiteral("congress/medium")).toString(), QStringLiteral("1 pen drive"));

    const QStringList references = queryRows(out + QStringLiteral("/ORTUN_MIRZO2012.GDB"),
                                             QStringLiteral("SELECT ID_TRA, DOI, PAGINAS, IDIOMA FROM TRAB_REFERENCIA ORDER BY ID_TRA"));
    // The address in front of the DOI is gone but its "#a" is kept, and the pages stay as written.
    // A paper that names no language gets pt. The empty fields are nulls or empty texts, which
    // queryRows() does not tell apart.
    QCOMPARE(references, (QStringList {QStringLiteral("1|10.5555/teste.1#a|16–29|pt"), QStringLiteral("2|||en"),
                                       QStringLiteral("3|||pt")}));

    const QString page = readAll(out + QStringLiteral("/conteudo/res/trab_1.htm"));
    // Only the head is searched, so a tag that had slipped into the body would not be counted.
    const QString head = page.section(QStringLiteral("</head>"), 0, 0);
    QStringList meta;
    static const QRegularExpression tag(QStringLiteral("<meta name=\"(citation_[a-z_]+)\" content=\"([^\"]*)\">"));
    for (auto it = tag.globalMatch(head); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        meta << m.captured(1) + QLatin1Char('=') + m.captured(2);
    }
    // The order is part of the check, with one citation_author for each author in the order of the
    // paper. The range 16–29 is split into a first and a last page.
    QCOMPARE(meta, (QStringList {"citation_title=Água, solo e clima", "citation_author=Ana D&#x27;Ávila",
                                 "citation_author=João Silva", "citation_conference_title=Congresso de Teste, primeira edição",
                                 "citation_inbook_title=Anais do Congresso de Teste, primeira edição",
                                 "citation_publication_date=2012/10/15", "citation_publisher=Universidade de Teste",
                                 "citation_language=pt", "citation_doi=10.5555/teste.1#a", "citation_firstpage=16",
                                 "citation_lastpage=29"}));
    // In a web address "#" begins a fragment, so the link needs it as %23, while the text the
    // reader sees keeps the DOI as it is.
    QVERIFY2(page.contains(QStringLiteral("<p class=\"doi\">DOI: <a href=\"https://doi.org/10.5555/teste.1%23a\">"
                                          "10.5555/teste.1#a</a></p>")), qPrintable(page));
    QVERIFY(!readAll(out + QStringLiteral("/conteudo/res/trab_2.htm")).contains(QLatin1String("citation_doi")));
}

// papers/<ID>.pdf: a good one copied, indexed and linked; one that is no PDF, one too large, one
// of an unknown paper refused; an unpublished paper's left out with a warning.
void TestMakeImage::fullPapers()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    // The two pages hold different words. The searches below look for one that is on the second
    // page, so an index of the first page alone would fail.
    const QByteArray good = TestPdf::withPages({QStringLiteral("Introdução sobre o solo."),
                                          QStringLiteral("A quimiotaxia das raízes explica o resultado.")});
    // One PDF of a published paper, one of a paper that was not accepted, and a file whose name is
    // no paper's. Only the first goes into the image; the others give warnings and do not stop the
    // run.
    writeSource(source, {{QStringLiteral("papers/1.pdf"), good}, {QStringLiteral("papers/3.pdf"), good},
                         {QStringLiteral("papers/notas.txt"), "x"}});
    const QString out = dir.filePath(QStringLiteral("out"));
    Run run = makeImage({source, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("papers/1.pdf: full paper of paper 1: 2 page(s), ")), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("papers/3.pdf:1:1: warning: paper 3 is not published: its full paper is left out")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("papers/notas.txt:1:1: warning: not a full paper")), qPrintable(run.output));
    QCOMPARE(readAll(out + QStringLiteral("/conteudo/res/trab_1.pdf")).toLatin1().size() > 0, true);
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/conteudo/res/trab_3.pdf")));
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/conteudo/res/trab_2.pdf")));
    const QString page = readAll(out + QStringLiteral("/conteudo/res/trab_1.htm"));
    QVERIFY(page.contains(QStringLiteral("<meta name=\"citation_pdf_url\" content=\"trab_1.pdf\">")));
    QVERIFY(page.contains(QStringLiteral("<a href=\"trab_1.pdf\">Artigo completo / Full paper (PDF)</a>")));

    // A word only the full paper holds finds its paper; one in an abstract too ranks that first.
    WordIndex index;
    index.open(out + QStringLiteral("/ORTUN_MIRZO2012.palavras"), WordIndexCheck::anyEdition());
    QVERIFY2(index.available(), qPrintable(index.unavailableReason()));
    QCOMPARE(index.search(WordQuery::parse(QStringLiteral("quimiotaxia"))), std::vector<int> {1});
    // In quotes the words must stand next to each other, so the index has to keep the places of
    // words within the full papers too.
    QCOMPARE(index.search(WordQuery::parse(QStringLiteral("\"quimiotaxia das raízes\""))), std::vector<int> {1});
    // Now paper 2 has the word in its abstract and paper 1 only in its PDF. The expected order, 2
    // before 1, cannot come from sorting by number.
    writeSource(source, {{QStringLiteral("abstracts/resumo2.txt"), "Resumo sobre quimiotaxia.\n"}});
    QCOMPARE(makeImage({source, out}).exitCode, 0);
    index.open(out + QStringLiteral("/ORTUN_MIRZO2012.palavras"), WordIndexCheck::anyEdition());
    QCOMPARE(index.search(WordQuery::parse(QStringLiteral("quimiotaxia"))), (std::vector<int> {2, 1}));
    index.close();

    // Lays down one bad file, expects the run to fail with the given message, and deletes the file
    // again, so that the next call starts from a good folder. It deletes only the first key, so
    // each call may pass a single file.
    const auto refused = [&](const Files &files, const QString &expected) {
        writeSource(source, files);
        const Run bad = makeImage({source, dir.filePath(QStringLiteral("bad"))});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.output.contains(expected), qPrintable(bad.output));
        writeSource(source, {{files.firstKey(), QByteArray()}});
    };
    refused({{QStringLiteral("papers/2.pdf"), "<html>not a pdf</html>"}},
            QStringLiteral("papers/2.pdf:1:1: full paper of paper 2 is not a PDF that can be read"));
    // The file begins as a PDF should, which shows that the first bytes are not enough and the
    // document has to open.
    refused({{QStringLiteral("papers/2.pdf"), "%PDF-1.4 damaged"}}, QStringLiteral("full paper of paper 2 is not a PDF that can be read"));
    refused({{QStringLiteral("papers/9.pdf"), good}}, QStringLiteral("papers/9.pdf:1:1: full paper of paper 9, which is not in papers.csv"));
    {
        QFile large(source + QStringLiteral("/papers/2.pdf"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        large.write("%PDF-");
        // One byte over the limit: the size is rounded up to 51 MB, so the message never says that
        // 50 MB is more than 50 MB. The block closes the file before the command reads it.
        QVERIFY(large.resize(FullPapers::largest + 1)); // sparse: nothing written beyond its start
    }
    const Run tooLarge = makeImage({source, dir.filePath(QStringLiteral("bad"))});
    QCOMPARE(tooLarge.exitCode, 1);
    QVERIFY2(tooLarge.output.contains(QStringLiteral("full paper of paper 2 has 51 MB, more than the 50 MB it may have")),
             qPrintable(tooLarge.output));
}

// The names that fold together and the near-duplicates are reported for the organizer to
// confirm; the column person merges names or keeps them apart, and goes into AUTOR_PESSOA.
void TestMakeImage::authorNames()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    // Authors 2 and 4 share a person and are merged without a question. Authors 3 and 5 have names
    // that fold together but different persons, so they stay apart. Authors 1 and 6 fold together
    // with nothing in the column, and author 7 has only the surname and initial in common with 3
    // and 5.
    writeSource(source, {{QStringLiteral("authors.csv"), "id,name,person\n1,Ana D'Ávila,\n2,João Silva,js\n3,Maria Souza,ms-a\n"
                                                          "4,J. Silva,js\n5,MARIA SOUZA,ms-b\n6,ANA D'AVILA,\n7,M. Souza,\n8,Ana Dávila,\n"},
                         {QStringLiteral("paper_authors.csv"),
                          "paper,author,position\n1,1,1\n1,2,2\n2,3,1\n3,2,1\n1,4,3\n2,5,2\n2,6,3\n1,7,4\n3,8,2\n"}});
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = makeImage({source, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // Author 8 folds with author 1 too, but has no published paper: the program does not list it.
    QStringList warnings = run.output.split(QLatin1Char('\n')).filter(QStringLiteral("authors.csv"));
    // Cuts off the path up to and including "authors.csv:", as the temporary folder differs at
    // each run. What is left starts with line and column.
    for (QString &line : warnings)
        line = line.section(QStringLiteral("authors.csv:"), 1);
    QCOMPARE(warnings, (QStringList {
        "2:1: warning: authors 1 and 6 are listed as one person, 'ANA D'AVILA': their names fold together ('ANA D'AVILA', "
        "'Ana D'Ávila'); to keep them apart, give them different values in the column person",
        "8:1: warning: author 7 ('M. SOUZA') and author 3 ('MARIA SOUZA') may be one person, with the same surname and "
        "initials; to list them as one, give them one value in the column person",
        "8:1: warning: author 7 ('M. SOUZA') and author 5 ('MARIA SOUZA') may be one person, with the same surname and "
        "initials; to list them as one, give them one value in the column person"}));

    const QStringList persons = queryRows(out + QStringLiteral("/ORTUN_MIRZO2012.GDB"),
                                          QStringLiteral("SELECT ID_AUT, PESSOA FROM AUTOR_PESSOA ORDER BY ID_AUT"));
    // Only authors with a value in the column get a row. The pair 1 and 6, joined because their
    // names fold together, is not written here.
    QCOMPARE(persons, (QStringList {"2|js", "3|ms-a", "4|js", "5|ms-b"}));
}

// Runs makeImage() of the library, returning its exit code and what it printed.
Run makeImageHere(const ImageRequest &request)
{
    // Calls the library in this process, without the command line, so a test can choose the tools,
    // the runtime folder and the progress stream. makeImage() with two such arguments is the
    // library's function, not the helper above.
    char *text = nullptr;
    size_t size = 0;
    std::FILE *messages = open_memstream(&text, &size);
    const int exitCode = makeImage(request, messages);
    // The memory stream sets the text and its size for good only when it is closed, so both are
    // read after this. The buffer then belongs to the caller and has to be freed.
    std::fclose(messages);
    const QString output = QString::fromUtf8(text, qsizetype(size));
    std::free(text);
    return {exitCode, output};
}

void TestMakeImage::databaseNotReadOnly()
{
    // A gfix that does nothing: the database stays read-write, which must never be shipped.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    ImageRequest request;
    request.source = source;
    request.output = dir.filePath(QStringLiteral("out"));
    // The second tool is the one that should make the database read-only. The command /bin/true
    // reports success and does nothing, so only a check of the database itself can notice.
    request.tools = {QStringLiteral(ISQL_FB), QStringLiteral("/bin/true")};
    const Run run = makeImageHere(request);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.contains(QLatin1String("ORTUN_MIRZO2012.GDB is not read-only")), qPrintable(run.output));
    QVERIFY(!QFileInfo::exists(request.output));
    // The failure comes late, after the database was built, and still nothing may be left behind,
    // neither OUT_DIR nor a hidden folder beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList {QStringLiteral("source")});
}

void TestMakeImage::runtimeCopied()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    writeSource(runtime, {{QStringLiteral("mirzo2012"), "#!/bin/sh\n"}, {QStringLiteral("runtime/lib/libx.so.1"), "x"}});
    // The mode is uneven on purpose of the check below: the group has no rights at all here, while
    // in the image everyone must be able to read and run the program.
    QFile::setPermissions(runtime + QStringLiteral("/mirzo2012"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    ImageRequest request;
    request.source = source;
    request.output = dir.filePath(QStringLiteral("out"));
    request.runtime = runtime;
    // The first tool is isql, which runs the SQL, and the second is gfix; databaseNotReadOnly()
    // replaces the second by position.
    request.tools = {QStringLiteral(ISQL_FB), QStringLiteral(GFIX)};
    const Run run = makeImageHere(request);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY(QFileInfo(request.output + QStringLiteral("/mirzo2012")).isExecutable());
    QCOMPARE(readAll(request.output + QStringLiteral("/runtime/lib/libx.so.1")), QStringLiteral("x"));
    QVERIFY(QFileInfo::exists(request.output + QStringLiteral("/ORTUN_MIRZO2012.GDB")));
    // As on a CD: readable by every user, written by none.
    const auto everyone = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto runnable = everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // Folders need the execute right to be entered, so conteudo/res is expected to be like the
    // program. Qt's flags for the current user are masked out before comparing, because they
    // repeat what the other classes already say and depend on who runs the test.
    for (const auto &[path, mode] : {std::pair {QStringLiteral("/ORTUN_MIRZO2012.GDB"), everyone},
                                     std::pair {QStringLiteral("/conteudo/res"), runnable},
                                     std::pair {QStringLiteral("/mirzo2012"), runnable},
                                     std::pair {QStringLiteral("/runtime/lib/libx.so.1"), everyone}})
        QCOMPARE(QFile::permissions(request.output + path) & ~QFileDevice::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);

    // The source is still good, so the failure is not the organizer's data and the exit code is 2,
    // not 1.
    request.runtime = dir.filePath(QStringLiteral("nowhere"));
    const Run missing = makeImageHere(request);
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.output.contains(QLatin1String("the program to put in the image is missing")), qPrintable(missing.output));
}

void TestMakeImage::iso()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    // A script of one line is enough for the program, because the ISO only stores it and nothing
    // here runs it.
    writeSource(runtime, {{QStringLiteral("mirzo2012"), "#!/bin/sh\n"}});
    ImageRequest request;
    request.source = source;
    request.output = dir.filePath(QStringLiteral("out"));
    request.runtime = runtime;
    request.iso = true;
    request.tools = {QStringLiteral(ISQL_FB), QStringLiteral(GFIX)};
    request.isoTools = {QStringLiteral(CMAKE_PROGRAM), QStringLiteral(ISO_SCRIPT), QStringLiteral(XORRISO), QStringLiteral(AUTORUN)};
    const Run run = makeImageHere(request);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    QProcess xorriso;
    xorriso.setProcessChannelMode(QProcess::MergedChannels);
    // Reads the finished ISO back with xorriso instead of trusting the exit code: its volume data,
    // then the list of regular files. The ISO lies beside the image, under the same name with
    // ".iso" added.
    xorriso.start(QStringLiteral(XORRISO), {QStringLiteral("-indev"), request.output + QStringLiteral(".iso"),
                                            QStringLiteral("-pvd_info"), QStringLiteral("-find"), QStringLiteral("/"),
                                            QStringLiteral("-type"), QStringLiteral("f")});
    QVERIFY(xorriso.waitForFinished(60000));
    const QString listing = QString::fromUtf8(xorriso.readAll());
    // The volume name is made from the acronym TESTE 2012, with the space turned into an
    // underscore.
    QVERIFY2(listing.contains(QLatin1String("Volume Id    : TESTE_2012")), qPrintable(listing));
    // The single quotes belong to the search: xorriso prints each path between them, so a longer
    // path with the same beginning does not match.
    for (const char *file : {"'/ORTUN_MIRZO2012.GDB'", "'/mirzo2012'", "'/autorun'", "'/conteudo/res/trab_1.htm'", "'/site/index.htm'"})
        QVERIFY2(listing.contains(QLatin1String(file)), file);

    // An ISO of an image without its program is refused before anything is written.
    request.runtime.clear();
    request.output = dir.filePath(QStringLiteral("data"));
    const Run dataOnly = makeImageHere(request);
    QCOMPARE(dataOnly.exitCode, 2);
    QVERIFY(!QFileInfo::exists(request.output));
}

void TestMakeImage::usage()
{
    QCOMPARE(makeImage({}).exitCode, 2);
    QCOMPARE(makeImage({QStringLiteral("a")}).exitCode, 2);
    // There are two folders this time, so it is the unknown option that is refused and not the
    // number of arguments.
    QCOMPARE(makeImage({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("--zip")}).exitCode, 2);
    QTemporaryDir dir;
    const Run run = makeImage({dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("out"))});
    // A source folder that is not there counts as a problem of the source, with a place like the
    // others, and so gives 1 where wrong usage gives 2.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.output.contains(QLatin1String("nowhere:1:1: the source folder does not exist")));
}

void TestMakeImage::csvCells_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place");

    QTest::newRow("plain") << QByteArray("id,name\n1,Ana\n2,Bia\n") << 1 << "Bia" << "3:3";
    QTest::newRow("columns in another order") << QByteArray("name,id\nAna,1\n") << 0 << "Ana" << "2:1";
    // The mark at the start is neither part of the first column's name, which would make id
    // unknown, nor counted in the place.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFid,name\r\n1,Ana\r\n") << 0 << "Ana" << "2:3";
    QTest::newRow("CRLF") << QByteArray("id,name\r\n1,Ana\r\n2,Bia\r\n") << 1 << "Bia" << "3:3";
    QTest::newRow("comma in quotes") << QByteArray("id,name\n1,\"Silva, Ana\"\n") << 0 << "Silva, Ana" << "2:3";
    QTest::newRow("quotes in quotes") << QByteArray("id,name\n1,\"Ana \"\"Bia\"\"\"\n") << 0 << "Ana \"Bia\"" << "2:3";
    QTest::newRow("line break in quotes") << QByteArray("id,name\n1,\"Ana\r\nBia\"\n2,Cid\n") << 1 << "Cid" << "4:3";
    QTest::newRow("accents before the cell") << QByteArray("name,id\nJoão,1\nÁgua,2\n") << 1 << "Água" << "3:1";
    QTest::newRow("blank lines and empty rows") << QByteArray("id,name\n\n1,Ana\n,\n") << 0 << "Ana" << "3:3";
    QTest::newRow("spaces kept") << QByteArray("id,name\n1, Ana \n") << 0 << " Ana " << "2:3";
    QTest::newRow("no final line break") << QByteArray("id,name\n1,Ana") << 0 << "Ana" << "2:3";
}

void TestMakeImage::csvCells()
{
    QFETCH(QByteArray, content);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, place);
    QTemporaryDir dir;
    writeSource(dir.path(), {{QStringLiteral("t.csv"), content}});
    Diagnostics diagnostics;
    // The cells come back in the order of the names asked for, not in that of the file; this is
    // why index 1 below is always the name, also for the file that begins with it.
    const auto table = CsvTable::read(dir.filePath(QStringLiteral("t.csv")), QStringLiteral("t.csv"),
                                      {{QStringLiteral("id"), QStringLiteral("name")}, {}}, diagnostics);
    QVERIFY2(table.has_value(), qPrintable(diagnostics.errors().join(QLatin1Char('\n'))));
    QCOMPARE(diagnostics.errorCount(), 0);
    // Checked before at(), which would end the test with an exception or a stop instead of a plain
    // failure.
    QVERIFY(table->rows().size() > size_t(row));
    const CsvTable::Cell &cell = table->rows().at(size_t(row))[1];
    QCOMPARE(cell.text, name);
    const SourcePlace at = table->place(cell);
    QCOMPARE(QStringLiteral("%1:%2").arg(at.line).arg(at.column), place);
}

void TestMakeImage::demoImage()
{
    // The demo image the program's tests use is the one the command made from content/. Its
    // database holds, row for row, what the hand-written SQL of the demo held before content/
    // became a source folder (the digest of every row, in key order, taken from that database);
    // a deliberate change of the demo's data changes this digest.
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made.gdb"));
    // The rows are read from a copy, so the engine never opens the image that the other tests
    // share.
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_IMAGE_DIR "/ORTUN_MIRZO2012.GDB"), made));
    QVERIFY(isReadOnly(made));
    const QStringList rows = databaseRows(made);
    // The bar in the pattern matters: without it the rows of TRABALHOS_SESSAO would be counted as
    // well.
    QCOMPARE(rows.filter(QRegularExpression(QStringLiteral("^TRABALHOS\\|"))).size(), 60);
    // The digest depends on the order of the statements in databaseRows() and on how it writes a
    // row, as well as on the data. A change there alters it although the demo has not changed.
    QCOMPARE(QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex(),
             QByteArray("e6d451128b0016d0886fc2fb86909ca05950d4807a1a54c860ad046ec67a1351"));
    QSettings ini(QStringLiteral(PROGRAM_IMAGE_DIR "/mirzo2012.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("congress/acronym")).toString(), QStringLiteral("MIRZO 2012"));
    QCOMPARE(ini.value(QStringLiteral("connection/database")).toString(), QStringLiteral("ORTUN_MIRZO2012.GDB"));
    // One page for each published paper (paper 38 is not accepted), none for the others.
    const QStringList published = rows.filter(QRegularExpression(QStringLiteral("^TRABALHOS\\|\\d+\\|.*\\|S$")));
    QCOMPARE(published.size(), 55);
    QCOMPARE(QDir(QStringLiteral(PROGRAM_IMAGE_DIR "/conteudo/res")).entryList({QStringLiteral("trab_*.htm")}, QDir::Files).size(), 55);
    QVERIFY(!QFileInfo::exists(QStringLiteral(PROGRAM_IMAGE_DIR "/conteudo/res/trab_38.htm")));
    QVERIFY(QFileInfo::exists(QStringLiteral(PROGRAM_IMAGE_DIR "/site/index.htm")));
}

namespace {
// Every entry below a folder with its bytes (folders and links by what they are), to show that
// a run left it as it was.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // The iterator lists links but does not go into them, so a link to a folder gives one entry
    // and cannot lead out of the folder or round in a circle.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // The link is asked for first, since isDir() follows links and would call a link to a
        // folder a folder. A change of a link's target therefore shows as well.
        QByteArray what = info.isSymLink() ? "link " + QFile::encodeName(info.symLinkTarget()) : info.isDir() ? QByteArray("folder") : QByteArray();
        if (what.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                what = "file " + file.readAll();
        }
        files.insert(QDir(dir).relativeFilePath(path), what);
    }
    return files;
}

QStringList buildingFolders(const QString &dir)
{
    // Finds the temporary folders of a run, whose names are that of OUT_DIR with ".building-" and
    // an ending that differs from run to run.
    return QDir(dir).entryList({QStringLiteral("*.building-*")}, QDir::AllEntries | QDir::Hidden);
}
} // namespace

void TestMakeImage::organizerFilesKept_data()
{
    // Where the organizer's files are, relative to a scratch folder, and the OUT_DIR given.
    QTest::addColumn<Files>("organizer");
    QTest::addColumn<QString>("sourceDir");
    QTest::addColumn<QString>("outDir");
    QTest::addColumn<QString>("expected");

    const Files documents {{QStringLiteral("docs/letter.txt"), "mine"}, {QStringLiteral("docs/sub/notes.odt"), "notes"}};
    QTest::newRow("a folder of documents") << documents << "source" << "docs" << "is neither empty nor an image made before";
    // The name of the settings file alone does not make the folder an image. The message lists
    // what was found, so the organizer sees which files stand in the way.
    QTest::newRow("a settings file by the program's name") << Files {{QStringLiteral("docs/mirzo2012.ini"), "x"}, {QStringLiteral("docs/letter.txt"), "mine"}}
                                                         << "source" << "docs" << "(letter.txt, mirzo2012.ini)";
    QTest::newRow("a database by the program's name") << Files {{QStringLiteral("docs/ORTUN_MIRZO2012.GDB"), "db"}, {QStringLiteral("docs/papers.xlsx"), "sheet"}}
                                                    << "source" << "docs" << "is neither empty nor an image made before";
    // Here the marker file itself is present but its content is not what the command writes, so
    // its mere presence must not allow the folder to be replaced.
    QTest::newRow("a marker that is not the command's") << Files {{QStringLiteral("docs/.mirzo2012-make-image"), "x\nletter.txt\n"}, {QStringLiteral("docs/letter.txt"), "mine"}}
                                                      << "source" << "docs" << "is neither empty nor an image made before";
    QTest::newRow("the source folder itself") << Files {} << "source" << "source" << "cannot go into its own source folder";
    QTest::newRow("inside the source folder") << Files {} << "source" << "source/image" << "cannot go inside its source folder";
    QTest::newRow("the source inside OUT_DIR") << Files {} << "work/source" << "work" << "is inside OUT_DIR";
    // OUT_DIR is given as "link", which points at "work". The names have nothing in common, so the
    // command has to compare the real paths.
    QTest::newRow("the source inside OUT_DIR, through a link") << Files {} << "work/source" << "link" << "is inside OUT_DIR";
}

void TestMakeImage::organizerFilesKept()
{
    QFETCH(Files, organizer);
    QFETCH(QString, sourceDir);
    QFETCH(QString, outDir);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(sourceDir);
    writeSource(source, validSource());
    writeSource(dir.path(), organizer);
    QFile::link(dir.filePath(QStringLiteral("work")), dir.filePath(QStringLiteral("link")));
    // Taken after the last preparation, the link included, so any difference later comes from the
    // run. In the cases without a folder "work" the link points at nothing, which does no harm.
    const auto before = snapshot(dir.path());
    const Run run = makeImage({source, dir.filePath(outDir)});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.contains(expected), qPrintable(run.output));
    // Compares contents and not only names: a refused run must not have written to, moved or
    // deleted anything, in OUT_DIR or beside it.
    QCOMPARE(snapshot(dir.path()), before);
}

void TestMakeImage::replacesOnlyAnEarlierImage()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString out = dir.filePath(QStringLiteral("out"));
    QCOMPARE(makeImage({source, out}).exitCode, 0);
    QVERIFY(QFileInfo(out + QStringLiteral("/.mirzo2012-make-image")).isFile());
    // Read-only, as the build lays out an image for a CD.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), out});
    // The changed abstract is how the test recognises the new image; otherwise an old one left in
    // place would look just the same.
    writeSource(source, {{QStringLiteral("abstracts/resumo2.txt"), "Outro resumo.\n"}});
    const Run again = makeImage({source, out});
    QVERIFY2(again.exitCode == 0, qPrintable(again.output));
    // Neither the folder the new image was built in nor the one it replaced may remain, although
    // the earlier image had lost its write permissions.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList {QStringLiteral("out"), QStringLiteral("source")}));
    QVERIFY(readAll(out + QStringLiteral("/conteudo/res/trab_2.htm")).contains(QLatin1String("Outro resumo.")));

    // A file the organizer added inside the earlier image keeps the whole of it.
    writeSource(out, {{QStringLiteral("site/extra/programa.pdf"), "%PDF"}});
    const auto before = snapshot(dir.path());
    const Run added = makeImage({source, out});
    QCOMPARE(added.exitCode, 2);
    // Both the added folder and the file in it are named, since the command wrote neither of them.
    QVERIFY2(added.output.contains(QLatin1String("holds files it did not write (site/extra/, site/extra/programa.pdf)")), qPrintable(added.output));
    QCOMPARE(snapshot(dir.path()), before);
}

void TestMakeImage::outputLinkFollowed()
{
    // OUT_DIR a link to a stick's folder: the image lands there, the link stays a link.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString stick = dir.filePath(QStringLiteral("stick/image"));
    QVERIFY(QDir().mkpath(stick));
    const QString link = dir.filePath(QStringLiteral("out"));
    QVERIFY(QFile::link(stick, link));
    // The two runs take different ways: the first finds an empty folder behind the link, the
    // second an image to replace. Putting the result in place by renaming over the link itself
    // would turn it into a folder, which the check of isSymLink() would show.
    for (int run = 0; run < 2; ++run) { // made, then replaced
        const Run made = makeImage({source, link});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo::exists(stick + QStringLiteral("/ORTUN_MIRZO2012.GDB")));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList {QStringLiteral("out"), QStringLiteral("source"), QStringLiteral("stick")}));
    // The work beside the target must be cleared away as well: the folder that holds the real
    // image has to end with nothing but the image.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("stick"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList {QStringLiteral("image")});
    // For a link to nothing the command does not create the target but refuses, as with any other
    // OUT_DIR it cannot use.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("dangling"))));
    const Run dangling = makeImage({source, dir.filePath(QStringLiteral("dangling"))});
    QCOMPARE(dangling.exitCode, 2);
    QVERIFY2(dangling.output.contains(QLatin1String("which does not exist")), qPrintable(dangling.output));
}

void TestMakeImage::sourceLinks_data()
{
    // A link in the source folder (name -> target; a target in "inside/" is in the folder).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected"); // empty: accepted

    QTest::newRow("abstract to a system file") << "abstracts/resumo2.txt" << "/etc/passwd" << "papers.csv:5:24: the file abstracts/resumo2.txt is a link to /etc/passwd, outside the source folder";
    QTest::newRow("picture to a system file") << "pictures/logo.png" << "/etc/hostname" << "pictures/logo.png:1:1: the file pictures/logo.png is a link to /etc/hostname";
    QTest::newRow("CSV file outside") << "rooms.csv" << "@outside/rooms.csv" << "rooms.csv:1:1: the file rooms.csv is a link to";
    // The file itself is an ordinary one; it is the folder above it that leads outside. Looking at
    // the last part of the path alone would miss this.
    QTest::newRow("folder of abstracts outside") << "abstracts" << "@outside" << "the file abstracts/resumo2.txt is a link to";
    QTest::newRow("CSV file to a folder") << "rooms.csv" << "@inside" << "rooms.csv:1:1: the file rooms.csv is not a regular file";
    QTest::newRow("link to nothing") << "pictures/gone.png" << "@nowhere" << "pictures/gone.png:1:1: the file pictures/gone.png is a link to nothing";
    // A link is allowed as long as it ends inside the source folder, and then its target is read
    // like any other file.
    QTest::newRow("link inside the folder") << "abstracts/resumo2.txt" << "@inside/resumo.txt" << "";
}

void TestMakeImage::sourceLinks()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    writeSource(source, {{QStringLiteral("inside/resumo.txt"), "Resumo de dentro.\n"}});
    writeSource(dir.path(), {{QStringLiteral("outside/rooms.csv"), "id,name\n1,A\n2,B\n"},
                             {QStringLiteral("outside/resumo2.txt"), "Resumo de fora.\n"}});
    // The temporary folder is known only now, so the table of cases writes it as a word with "@".
    // The paths under /etc have none and stay as they are.
    target.replace(QStringLiteral("@inside"), source + QStringLiteral("/inside"));
    target.replace(QStringLiteral("@outside"), dir.filePath(QStringLiteral("outside")));
    target.replace(QStringLiteral("@nowhere"), dir.filePath(QStringLiteral("nowhere")));
    const QString link = source + QLatin1Char('/') + name;
    // The name may be a folder, as for "abstracts", or a file. The first line removes a folder and
    // does nothing for a file, the next one removes a file; the link can only be made once the
    // name is free.
    QDir(source + QLatin1Char('/') + name).removeRecursively();
    QFile::remove(link);
    QDir().mkpath(QFileInfo(link).path());
    QVERIFY(QFile::link(target, link));
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = makeImage({source, out});
    if (expected.isEmpty()) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // The text comes from the link's target, so the page shows that the link was followed and
        // not just tolerated.
        QVERIFY(readAll(out + QStringLiteral("/conteudo/res/trab_2.htm")).contains(QLatin1String("Resumo de dentro.")));
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(expected), qPrintable(run.output));
    QVERIFY(!QFileInfo::exists(out));
}

void TestMakeImage::interrupted_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP, the terminal closed") << int(SIGHUP);
}

void TestMakeImage::interrupted()
{
    // A signal while the database is being made: the building folder goes, an earlier image stays.
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString out = dir.filePath(QStringLiteral("out"));
    QCOMPARE(makeImage({source, out}).exitCode, 0);
    // Taken from the finished first image; the interrupted run is for the same OUT_DIR and must
    // leave these bytes as they are.
    const auto earlier = snapshot(out);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Started directly and not through makeImage(), which waits for the end and gives no process
    // to send a signal to.
    process.start(QStringLiteral(MAKE_IMAGE_EXECUTABLE), {source, out, QStringLiteral("--data-only")});
    QVERIFY(process.waitForStarted());
    // The building folder is the sign that the work has begun. The loop also ends when the process
    // does, so that a run that failed early is reported by the next check and not by a long wait.
    QTRY_VERIFY_WITH_TIMEOUT(!buildingFolders(dir.path()).isEmpty() || process.state() == QProcess::NotRunning, 30000);
    QVERIFY2(process.state() == QProcess::Running, "the run ended before it could be interrupted");
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    const QString output = QString::fromUtf8(process.readAll());
    // The command ends by itself with the number a shell would report: 130 for SIGINT, 143 for
    // SIGTERM and 129 for SIGHUP.
    QCOMPARE(process.exitCode(), 128 + signal);
    QVERIFY2(output.contains(QLatin1String("mirzo2012-make-image: interrupted (SIG")), qPrintable(output));
    // The clearing up must not add errors of its own, for example about files that a stopped step
    // no longer finds.
    QVERIFY2(!output.contains(QLatin1String("cannot")), qPrintable(output));
    QCOMPARE(buildingFolders(dir.path()), QStringList {});
    QCOMPARE(snapshot(out), earlier);
}

void TestMakeImage::staleBuildingRemoved()
{
    // The building folder of a killed run (its process gone) is removed by the next run; one of
    // a run still going, and a folder that only looks like one, are not.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForFinished());
    const QByteArray deadPid = QByteArray::number(gone.processId());
    // A run marks its building folder with a file that holds its process number. "Living" carries
    // the number of this test, which is surely running, and "Theirs" matches the pattern by name
    // but has no such file, so neither may be touched.
    writeSource(dir.path(), {{QStringLiteral("out.building-Killed/.mirzo2012-make-image-run"), deadPid + "\n"},
                             {QStringLiteral("out.building-Killed/image/ORTUN_MIRZO2012.GDB"), QByteArray(100000, 'x')},
                             {QStringLiteral("out.building-Living/.mirzo2012-make-image-run"), QByteArray::number(qint64(getpid())) + "\n"},
                             {QStringLiteral("out.building-Theirs/letter.txt"), "mine"}});
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), dir.filePath(QStringLiteral("out.building-Killed/image"))});
    const Run run = makeImageHere({source, dir.filePath(QStringLiteral("out")), false, {}, {QStringLiteral(ISQL_FB), QStringLiteral(GFIX)}, {}});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // "Killed" had its write permissions taken away inside, so removing it means restoring them
    // first. The run's own building folder must be gone too.
    QCOMPARE(buildingFolders(dir.path()), (QStringList {QStringLiteral("out.building-Living"), QStringLiteral("out.building-Theirs")}));
}

void TestMakeImage::fullDisc()
{
    // OUT_DIR on a file system of 1 MB: said so, with what it needs, and nothing left there.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString small = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(small));
    QProcess bwrap;
    bwrap.setProcessChannelMode(QProcess::MergedChannels);
    // bwrap gives the command a small file system in memory, with the size applying to the tmpfs
    // named after it. In the shell line $0 is the command, $1 the source and $2 the small folder;
    // the exit code is printed first and then whatever is left in that folder.
    bwrap.start(QStringLiteral("bwrap"), {QStringLiteral("--dev-bind"), QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("--size"),
                                           QStringLiteral("1048576"), QStringLiteral("--tmpfs"), small, QStringLiteral("sh"), QStringLiteral("-c"),
                                           QStringLiteral("\"$0\" \"$1\" \"$2\"/out --data-only; echo exit $?; ls -A \"$2\""),
                                           QStringLiteral(MAKE_IMAGE_EXECUTABLE), source, small});
    QVERIFY(bwrap.waitForFinished(120000));
    const QString output = QString::fromUtf8(bwrap.readAll());
    QVERIFY2(output.contains(QStringLiteral("mirzo2012-make-image: no space left on %1 (needs about ").arg(small)), qPrintable(output));
    // The list of the folder is printed after the exit code. The output can only end with "exit 2"
    // if that list is empty, so this one check covers both.
    QVERIFY2(output.trimmed().endsWith(QLatin1String("exit 2")), qPrintable(output));
}

namespace {
// How a spreadsheet program writes a sheet as text.
struct ExportForm
{
    char separator = ',';
    // These labels are the test's own: exported() compares them one by one and writes Windows-1252
    // for any it does not know.
    const char *encoding = "UTF-8"; // or "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "windows-1252"
    QByteArray lineEnd = "\n";
    int emptyColumns = 0;           // empty columns right of the data, as a selection wider than it
    bool excelTimes = false;        // days and times as Excel's date-times: 15/10/2012 00:00, 9:00, 10:30:00
};
} // namespace
Q_DECLARE_METATYPE(ExportForm)

namespace {
// The records of a plain CSV text (commas, quotes doubled, line breaks inside quotes).
QList<QStringList> records(const QString &csv)
{
    // Starts with one empty record, which the first field is added to. This reads only the plain
    // files of validSource(), so it is kept apart from the CSV reader under test and cannot share
    // a mistake with it.
    QList<QStringList> rows {{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        // Inside quotes a doubled quote stands for one: the second is added to the field and the
        // index moves past it. It has to be tested before the single quote, which would otherwise
        // end the quoted part. So "com ""aspas""" in the file gives com "aspas".
        if (quoted && c == QLatin1Char('"') && i + 1 < csv.size() && csv.at(i + 1) == QLatin1Char('"'))
            field += csv.at(++i);
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char(','))
            rows.last().append(std::exchange(field, {}));
        else if (!quoted && c == QLatin1Char('\n')) {
            rows.last().append(std::exchange(field, {}));
            rows.append(QStringList {});
        } else
            field += c;
    }
    // Picks up a last record without a line break at its end. When the text does end with one, the
    // loop has already opened a new record, which stays empty and is dropped below.
    if (!field.isEmpty() || !rows.last().isEmpty())
        rows.last().append(field);
    if (rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// A plain CSV file of the source written again as the spreadsheet program writes it: a field
// quoted when it holds the separator, a quote or a line break, which is written as the line end.
QByteArray exported(const QString &name, const QByteArray &plain, const ExportForm &form)
{
    QString text;
    const QString separator(QLatin1Char(form.separator));
    const QString lineEnd = QString::fromLatin1(form.lineEnd);
    const QList<QStringList> rows = records(QString::fromUtf8(plain));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList fields = rows.at(r);
        // The header row is left out. Session 1 becomes 15/10/2012 00:00, 9:00 and 10:30:00. The
        // day of session 2, already written as 16/10/2012, does not parse and stays, as do the
        // empty times.
        if (form.excelTimes && name == QLatin1String("sessions.csv") && r > 0) {
            if (const QDate day = QDate::fromString(fields[2], QStringLiteral("yyyy-MM-dd")); day.isValid())
                fields[2] = day.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00");
            const QTime start = QTime::fromString(fields[3], QStringLiteral("hh:mm"));
            fields[3] = start.isValid() ? start.toString(QStringLiteral("h:mm")) : fields[3];
            fields[4] = fields[4].isEmpty() ? fields[4] : fields[4] + QStringLiteral(":00");
        }
        // Also applied to the header, so that its empty names have to be accepted along with the
        // empty cells under them.
        for (int i = 0; i < form.emptyColumns; ++i)
            fields.append(QString());
        for (QString &field : fields) {
            // Depends on the separator of the form: with a semicolon, "Água, solo e clima" needs
            // no quotes and is written without them, as a spreadsheet would do.
            if (field.contains(separator) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))) {
                // The quotes inside are doubled before the outer ones are added; the other way
                // round the outer ones would be doubled too.
                field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                field.replace(QLatin1Char('\n'), lineEnd);
                field = QLatin1Char('"') + field + QLatin1Char('"');
            }
        }
        text += fields.join(separator) + lineEnd;
    }
    const QByteArray encoding(form.encoding);
    if (encoding == "UTF-8")
        return text.toUtf8();
    if (encoding == "UTF-8 BOM")
        return "\xEF\xBB\xBF" + text.toUtf8();
    // The encoder writes no byte-order mark of its own here, so the two bytes for UTF-16 are put
    // in front by hand in the next step. Windows-1252 has no such mark.
    QStringEncoder encoder(encoding == "UTF-16LE" ? "UTF-16LE" : encoding == "UTF-16BE" ? "UTF-16BE" : "windows-1252");
    const QByteArray bytes = encoder(text);
    return encoding == "UTF-16LE" ? "\xFF\xFE" + bytes : encoding == "UTF-16BE" ? "\xFE\xFF" + bytes : bytes;
}
} // namespace

void TestMakeImage::mountPointOutput_data()
{
    // What the stick holds before the run: an earlier image or not, then the organizer's files
    // and folders; the exit code and what the run says.
    QTest::addColumn<bool>("earlierImage");
    QTest::addColumn<Files>("organizer");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");

    QTest::newRow("an empty stick") << false << Files {} << QStringList {} << 0 << "the image takes";
    QTest::newRow("an earlier image") << true << Files {} << QStringList {} << 0 << "the image takes";
    // Many file systems have this folder at their root. It is not the organizer's and not the
    // image's, and an empty one must neither block the run nor be removed.
    QTest::newRow("an empty lost+found, kept") << true << Files {} << QStringList {QStringLiteral("lost+found")} << 0 << "the image takes";
    QTest::newRow("the organizer's file") << false << Files {{QStringLiteral("letter.txt"), "mine"}} << QStringList {} << 2
                                          << "is neither empty nor an image made before by mirzo2012-make-image (letter.txt)";
    QTest::newRow("a file added to an earlier image") << true << Files {{QStringLiteral("site/extra/programa.pdf"), "%PDF"}}
                                                      << QStringList {} << 2 << "holds files it did not write (site/extra/, site/extra/programa.pdf)";
}

void TestMakeImage::mountPointOutput()
{
    // OUT_DIR is the root of a file system (a stick, here a bind mount of the folder "stick"):
    // it cannot be renamed, so the image is built inside it and moved into place there.
    QFETCH(bool, earlierImage);
    QFETCH(Files, organizer);
    QFETCH(QStringList, folders);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(source, validSource());
    const QString stick = dir.filePath(QStringLiteral("stick"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(stick) && QDir().mkpath(out));
    // Made by a plain run on the folder itself, before it is mounted, so the marker and files of
    // an earlier image are real ones.
    if (earlierImage)
        QCOMPARE(makeImage({source, stick}).exitCode, 0);
    writeSource(stick, organizer);
    for (const QString &folder : folders)
        QVERIFY(QDir(stick).mkpath(folder));
    // Changed after the earlier image was made, so the text on the page later tells the new image
    // from the old.
    writeSource(source, {{QStringLiteral("abstracts/resumo2.txt"), "Outro resumo.\n"}});
    const auto before = snapshot(stick);

    QProcess bwrap;
    bwrap.setProcessChannelMode(QProcess::MergedChannels);
    // The mount exists only for the processes started by bwrap. They see the stick at OUT_DIR,
    // while for this test "out" stays an empty folder and the results are read under "stick".
    bwrap.start(QStringLiteral("bwrap"), {QStringLiteral("--dev-bind"), QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("--bind"), stick, out,
                                           QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" \"$2\" --data-only; echo exit $?"),
                                           QStringLiteral(MAKE_IMAGE_EXECUTABLE), source, out});
    if (!bwrap.waitForStarted(10000))
        QSKIP("no bwrap here to mount a folder as OUT_DIR");
    QVERIFY(bwrap.waitForFinished(120000));
    const QString output = QString::fromUtf8(bwrap.readAll());
    // The shell prints "exit" and the code whatever the command did, and itself ends with 0. A
    // failure without that word thus means that bwrap never got as far as running it, so the test
    // is skipped and not failed.
    if (bwrap.exitCode() != 0 && !output.contains(QLatin1String("exit ")))
        QSKIP(qPrintable(QStringLiteral("bwrap cannot mount here: ") + output));
    QVERIFY2(output.trimmed().endsWith(QStringLiteral("exit %1").arg(exitCode)), qPrintable(output));
    QVERIFY2(output.contains(expected), qPrintable(output));
    if (exitCode != 0) {
        QCOMPARE(snapshot(stick), before);
        return;
    }
    // The image on the stick, nothing of the run's left there or beside it.
    QVERIFY(QFileInfo(stick + QStringLiteral("/.mirzo2012-make-image")).isFile());
    QVERIFY(readAll(stick + QStringLiteral("/conteudo/res/trab_2.htm")).contains(QLatin1String("Outro resumo.")));
    QStringList present = QDir(stick).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        // Takes the kept folder out of the list, which fails if it is gone. What remains is
        // compared with the image alone.
        QVERIFY2(present.removeOne(folder), qPrintable(folder));
        QVERIFY(QDir(stick + QLatin1Char('/') + folder).isEmpty());
    }
    // Sorted again by plain character order, in which capitals come before small letters; the
    // order QDir gives ignores case, and the list below would not match it.
    present.sort();
    QCOMPARE(present, (QStringList {QStringLiteral(".mirzo2012-make-image"), QStringLiteral("ORTUN_MIRZO2012.GDB"),
                                    QStringLiteral("ORTUN_MIRZO2012.catalogo"), QStringLiteral("ORTUN_MIRZO2012.palavras"), QStringLiteral("conteudo"), QStringLiteral("figuras"),
                                    QStringLiteral("mirzo2012.ini"), QStringLiteral("site")}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList {QStringLiteral("out"), QStringLiteral("source"), QStringLiteral("stick")}));
    // Seen from outside the mount this folder is untouched. A file here would mean that something
    // was written beside the mounted file system.
    QVERIFY(QDir(out).isEmpty());
}

void TestMakeImage::wordIndexProgress()
{
    // The progress bars on a terminal (a pseudo-terminal here): the word index's counts the
    // papers it indexes, from none to all of them, and its bar fills.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // The other side of a pseudo-terminal can be opened only after these two calls. Where there is
    // none the test is skipped, since the bars are not drawn into an ordinary file.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        QSKIP("no pseudo-terminal here");
    std::FILE *terminal = std::fopen(ptsname(master), "w");
    QVERIFY(terminal);
    QByteArray drawn;
    // Reads all the while the image is being made. A pseudo-terminal holds little, so without a
    // reader the drawing would block and the run would not end. The loop stops when read() gives
    // an error or nothing, once the writing side is closed.
    std::thread reader([&drawn, master] {
        char buffer[4096];
        for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
            drawn.append(buffer, got);
    });
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    Files papers = validSource();
    QByteArray rows = papers.value(QStringLiteral("papers.csv"));
    QByteArray links = papers.value(QStringLiteral("paper_authors.csv"));
    constexpr int added = 1200; // more than a few of the runs of papers the index is made in
    // The numbers start at 10, clear of papers 1 to 3. Each new paper is published and has author
    // 1, because a published paper without an author would be an error.
    for (int id = 10; id < 10 + added; ++id) {
        rows += QByteArray::number(id) + ",Trabalho número " + QByteArray::number(id) + ",S,1,1,,Resumo " + QByteArray::number(id) + ".,,\n";
        links += QByteArray::number(id) + ",1,1\n";
    }
    papers.insert(QStringLiteral("papers.csv"), rows);
    papers.insert(QStringLiteral("paper_authors.csv"), links);
    writeSource(source, papers);
    ImageRequest request;
    request.source = source;
    request.output = dir.filePath(QStringLiteral("out"));
    request.tools = {QStringLiteral(ISQL_FB), QStringLiteral(GFIX)};
    request.progress = terminal;
    const Run run = makeImageHere(request);
    std::fclose(terminal); // the reader sees the end once no side is open
    // The order counts: closing the terminal ends the reader's loop, joining makes its text
    // complete and free to read here, and the master is closed only when nobody reads it. The
    // first check of the result comes after this, as a failed one returns, and a thread not yet
    // joined would end the program.
    reader.join();
    ::close(master);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    // The two are the published papers of validSource(); the third is not accepted and not
    // indexed. The total shown must be 1202.
    const int indexed = added + 2;
    QList<int> counts;
    QString last;
    static const QRegularExpression bar(QStringLiteral("^word index +\\[([#.]{30})\\] (\\d+)/(\\d+)"));
    // A bar is drawn again over itself with a carriage return, so the text is split at those as
    // well as at line breaks. Lines of the other bars do not match the pattern and are passed
    // over.
    for (const QString &line : QString::fromUtf8(drawn).split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = bar.match(line);
        if (!match.hasMatch())
            continue;
        QCOMPARE(match.captured(3).toInt(), indexed);
        counts.append(match.captured(2).toInt());
        last = match.captured(1);
    }
    // A first and a last count at least, so that a bar drawn once at the end does not pass. The
    // counts in between are only required not to go back.
    QVERIFY2(counts.size() >= 2, drawn.constData());
    QCOMPARE(counts.first(), 0);
    QCOMPARE(counts.last(), indexed);
    QVERIFY2(std::is_sorted(counts.begin(), counts.end()), drawn.constData());
    QCOMPARE(last, QString(30, QLatin1Char('#')));
}

void TestMakeImage::exportForms_data()
{
    QTest::addColumn<ExportForm>("form");
    // Empty for plain UTF-8 with commas, where the command has nothing to say about how it read
    // the file.
    QTest::addColumn<QString>("note"); // how the report names the form; empty for none

    QTest::newRow("Excel, CSV UTF-8, Portuguese") << ExportForm {';', "UTF-8 BOM", "\r\n"} << "read as UTF-8 with a byte-order mark, fields separated by semicolon";
    QTest::newRow("Excel, CSV, Portuguese (Windows-1252)") << ExportForm {';', "windows-1252", "\r\n"} << "read as Windows-1252, fields separated by semicolon";
    QTest::newRow("Excel, Unicode text") << ExportForm {'\t', "UTF-16LE", "\r\n"} << "read as UTF-16 LE, fields separated by tab";
    QTest::newRow("UTF-16 big-endian, tabs") << ExportForm {'\t', "UTF-16BE", "\n"} << "read as UTF-16 BE, fields separated by tab";
    QTest::newRow("LibreOffice, Text CSV") << ExportForm {',', "UTF-8", "\n"} << "";
    // Here a carriage return alone ends the line, also inside the quoted abstract, so a reader
    // that waits for a line feed would see a single row.
    QTest::newRow("old Mac, CR line ends") << ExportForm {',', "UTF-8", "\r"} << "";
    // The three extra columns have empty names. Taken as they are, they would be columns named
    // twice.
    QTest::newRow("empty columns right of the data") << ExportForm {';', "windows-1252", "\r\n", 3} << "read as Windows-1252";
    QTest::newRow("Excel's date-times and times") << ExportForm {';', "UTF-8 BOM", "\r\n", 0, true} << "read as UTF-8";
}

void TestMakeImage::exportForms()
{
    // Every CSV file of the valid source written in the form: the same image as from the plain files.
    QFETCH(ExportForm, form);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QString source = dir.filePath(QStringLiteral("source"));
    writeSource(plain, validSource());
    Files files = validSource();
    // Only the tables are written again; congress.ini and the abstract file stay as they are,
    // since they do not come from a spreadsheet.
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it.key().endsWith(QLatin1String(".csv")))
            it.value() = exported(it.key(), it.value(), form);
    writeSource(source, files);
    const Run reference = makeImage({plain, dir.filePath(QStringLiteral("plain-out"))});
    QVERIFY2(reference.exitCode == 0, qPrintable(reference.output));
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = makeImage({source, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // With a note the report must name the file together with the form it was read in; without one
    // there must be no such line at all.
    for (const char *file : {"papers.csv", "sessions.csv", "authors.csv"})
        QVERIFY2(note.isEmpty() ? !run.output.contains(QStringLiteral("%1: read as").arg(QLatin1String(file)))
                                : run.output.contains(QStringLiteral("%1/%2: %3").arg(source, QLatin1String(file), note)),
                 qPrintable(run.output));
    // The command must not mention columns in any form, be it the empty ones or one it did not
    // recognise.
    QVERIFY2(!run.output.contains(QLatin1String("column")), qPrintable(run.output));
    // The strongest check: every row of the tables read is the same as from the plain files, so
    // accents, dates, times and empty cells were understood alike.
    QCOMPARE(databaseRows(out + QStringLiteral("/ORTUN_MIRZO2012.GDB")),
             databaseRows(dir.filePath(QStringLiteral("plain-out/ORTUN_MIRZO2012.GDB"))));
    // The paragraphs of an inline abstract, whatever the line ends.
    QVERIFY(readAll(out + QStringLiteral("/conteudo/res/trab_1.htm"))
                .contains(QLatin1String("<p>Primeiro, com &quot;aspas&quot; &amp; &lt;tags&gt;.</p>\n<p>Segundo.</p>")));
}

void TestMakeImage::secondCongressFace()
{
    // Another congress, its name, dates across a month end, place, colour and logo: its pictures
    // differ from the demo's where the event is named, and nowhere in the program's own captions.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    Files files = validSource();
    QByteArray ini = congressIni;
    // Each replacement needs the exact text of congressIni. A piece that is no longer there is
    // left alone silently, and the second congress would keep that part of the first.
    ini.replace("name=\"Congresso de Teste, primeira edição\"", "name=\"SIMPÓSIO 2013 - Simpósio Nacional de Águas do Cerrado\"")
        .replace("acronym=TESTE 2012", "acronym=SIMPÓSIO 2013")
        .replace("place=\"Santa Rita do Mirzo, MG\"", "place=\"Goiânia, GO\"")
        .replace("start=2012-10-15", "start=2013-05-30").replace("end=2012-10-17", "end=2013-06-02");
    ini += "\n[pictures]\ntitle_en=National Symposium on Cerrado Waters\ncolour=#2E6DB4\nlogo=marca/logo.png\n";
    files.insert(QStringLiteral("congress.ini"), ini);
    // The sessions move along with the congress, to days from 30 May to 2 June.
    files.insert(QStringLiteral("sessions.csv"), "id,name,day,start,end,room\n1,Sessão 1,30/05/2013,09:00,10:30,1\n"
                                                 "2,Pôsteres,01/06/2013,,18:00,2\n3,Vazia,02/06/2013,,,1\n");
    QImage logo(240, 160, QImage::Format_ARGB32);
    logo.fill(QColor(0x2E, 0x6D, 0xB4));
    {
        // The painter lives in an inner block, so that it has finished with the picture before
        // this is saved.
        QPainter painter(&logo);
        painter.setBrush(QColor(0xF2, 0xB1, 0x34));
        painter.drawEllipse(QRectF(60, 20, 120, 120));
    }
    writeSource(source, files);
    QVERIFY(QDir().mkpath(source + QStringLiteral("/marca")));
    QVERIFY(logo.save(source + QStringLiteral("/marca/logo.png")));
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = makeImage({source, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QSettings ini2(out + QStringLiteral("/mirzo2012.ini"), QSettings::IniFormat);
    QCOMPARE(ini2.value(QStringLiteral("congress/acronym")).toString(), QStringLiteral("SIMPÓSIO 2013"));

    // Only for looking at the results: when this folder exists, the pictures are saved there too.
    // The test itself does not depend on it.
    const QString shots = QStringLiteral("/work/wt/shots");
    for (const char *name : {"menu.png", "logo.png", "aviso.jpg"}) {
        const QImage demo(QStringLiteral(PROGRAM_IMAGE_DIR "/figuras/") + QLatin1String(name));
        const QImage other(out + QStringLiteral("/figuras/") + QLatin1String(name));
        QVERIFY2(!demo.isNull() && !other.isNull(), name);
        QCOMPARE(other.size(), demo.size());
        // Both are brought to one format without transparency first, so that a difference means
        // different colours and not another way of storing them.
        QVERIFY2(demo.convertToFormat(QImage::Format_RGB32) != other.convertToFormat(QImage::Format_RGB32), name);
        if (QFileInfo(shots).isDir())
            other.save(shots + QStringLiteral("/second-congress-") + QLatin1String(name));
    }
    const QImage demo = QImage(QStringLiteral(PROGRAM_IMAGE_DIR "/figuras/menu.png")).convertToFormat(QImage::Format_RGB32);
    const QImage other = QImage(out + QStringLiteral("/figuras/menu.png")).convertToFormat(QImage::Format_RGB32);
    // Compares pixel by pixel and takes in the last row and column, since bottom() and right() of
    // a QRect still lie inside it. The two pictures must have the same size, as the loop above has
    // checked.
    const auto same = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (demo.pixel(x, y) != other.pixel(x, y))
                    return false;
        return true;
    };
    // The program's captions: the menu's entries (inside their coloured bars' edges) and
    // "ANAIS · PROCEEDINGS CD-ROM" on the top band.
    for (const pictures::MenuEntry &entry : pictures::startMenuEntries())
        QVERIFY2(same(entry.rect.translated(0, 1).adjusted(6, 1, -1, -4)), entry.button);
    // The areas are in pixels of menu.png and follow its layout: when that moves, these numbers
    // have to move with it, or the check would compare a part that holds the event's own text.
    QVERIFY(same(QRect(20, 4, 200, 22)));
    // The event's name, dates and place.
    QVERIFY(!same(QRect(30, 400, 730, 140)));
}

QTEST_MAIN(TestMakeImage) // the congress's pictures are drawn
#include "tst_makeimage.moc"
