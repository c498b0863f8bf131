// The proceedings served by a Firebird server instead of the file beside the program: the same
// rows as embedded, a wrong password, and the server going away and coming back while the
// program runs.
#include "TestSupport.h"

#include "FirebirdServer.h"
#include "data/ProgramDirectory.h"
#include "ProgramRun.h"
#include "shell/Program.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"
#include "shell/itg.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
const QString password = QStringLiteral("mirzo2012-test");
const QString wrongPasswordMessage = QStringLiteral(
    "Your user name and password are not defined. Ask your database administrator to set up a Firebird login.");

// What the client says when the server is gone from under an attachment: it notices on the
// next request, writing it or reading the answer.
const QRegularExpression lostConnection(QStringLiteral("^Error (reading|writing) data (from|to) the connection\\.$"));

Queries::SearchCriteria byAuthor(const QString &author)
{
    Queries::SearchCriteria criteria;
    criteria.byAuthor = !author.isEmpty();
    criteria.author = author;
    return criteria;
}

// The papers a search finds, read the way the search page reads them.
QStringList searchRows(const Queries::SearchCriteria &criteria)
{
    const Queries::Composed query = Queries::search(criteria);
    TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, query.sql, query.params);
    return TestSupport::rows(*dtmMain->IBqryPesquisa, {QStringLiteral("ID_TRA"), QStringLiteral("TITULO"),
                                                        QStringLiteral("AUTORES"), QStringLiteral("NOME_CAT"),
                                                        QStringLiteral("NOME")});
}
} // namespace

class ServerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_database = m_server.dataDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        QVERIFY(QFile::copy(TestSupport::imageDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB"), m_database));
        TestSupport::copyImage(m_image.path());
        TestSupport::writeSettings(m_image.path(), m_server.attachName(m_database), QStringLiteral("SYSDBA"), password);
    }
    void init() { RecordingReporter::messages().clear(); }
    void cleanup()
    {
        m_program.reset();
        TestSupport::destroyAll();
        ProgramDirectory::setOverride({});
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    }

    void searchGivesTheEmbeddedRows_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        QTest::newRow("no criteria") << "" << "" << "";
        QTest::newRow("author in two names of one paper") << "PAULA SOUZA" << "" << "";
        QTest::newRow("apostrophe") << "D'ÁVILA" << "" << "";
        QTest::newRow("percent keeps its meaning") << "" << "30%" << "";
        QTest::newRow("underscore keeps its meaning") << "" << "SIS_2012" << "";
        QTest::newRow("category with accents") << "LIMA" << "" << "Educação, Saúde e Sociedade";
    }
    void searchGivesTheEmbeddedRows()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, category);
        Queries::SearchCriteria criteria = byAuthor(author);
        criteria.byTitle = !title.isEmpty();
        criteria.title = title;
        criteria.byCategory = !category.isEmpty();
        criteria.category = category;

        TestSupport::createDataModule();
        const QStringList embedded = searchRows(criteria);
        TestSupport::destroyAll();
        QVERIFY(!embedded.isEmpty());

        startProgram(m_image.path());
        QVERIFY(RecordingReporter::messages().isEmpty());
        QVERIFY(dtmMain->IBdbMain->connected());
        QCOMPARE(dtmMain->IBdbMain->databaseName(), m_server.attachName(m_database));
        QCOMPARE(searchRows(criteria), embedded);
    }

    // The real program: a search that counts what embedded counts, or the client's message at
    // start-up and at every opening; the program ends normally either way.
    void realProgram_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("count");
        QTest::newRow("right password") << password << QStringList{} << "3 registro(s) encontrado(s) - register(s) found";
        // Start-up, the categories reloaded when the browser window shows, two searches.
        QTest::newRow("wrong password") << "not-the-password" << QStringList(4, wrongPasswordMessage) << "";
    }
    void realProgram()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, boxes);
        QFETCH(QString, count);
        QTemporaryDir image;
        TestSupport::copyImage(image.path());
        TestSupport::writeSettings(image.path(), m_server.attachName(m_database), QStringLiteral("SYSDBA"), password);
        ProgramRun::Options options;
        options.environment = ProgramRun::visitorEnvironment();
        options.script = {QStringLiteral("click frmSplash/SpeedButton1"), QStringLiteral("click frmMain/SpeedButton3"),
                          QStringLiteral("type frmMain/edtAutor LIMA"),   QStringLiteral("click frmMain/SpeedButton6"),
                          QStringLiteral("click frmMain/SpeedButton6"),   QStringLiteral("print frmMain/lblResultado"),
                          QStringLiteral("close frmSplash")};
        const ProgramRun::Result result = ProgramRun::run(ProgramRun::installExecutable(image.path()), options);
        QVERIFY2(result.finished && !result.crashed && result.errors.isEmpty(), qPrintable(result.output));
        QCOMPARE(result.boxes, boxes);
        QCOMPARE(result.texts, QStringList{QStringLiteral("lblResultado=") + count});
        QVERIFY2(result.exitCode == 0, qPrintable(QStringLiteral("exit code %1\n").arg(result.exitCode) + result.output));
    }

    // Driven through the search page: the first search after the server went away shows the
    // client's error and keeps the count; once it is back the next search works again.
    void serverStoppedAndBackWithoutRestartingTheProgram()
    {
        startProgram(m_image.path());
        TestSupport::clickNamed(frmSplash, QStringLiteral("SpeedButton1"));
        TestSupport::clickNamed(frmMain, QStringLiteral("SpeedButton3"));
        QTest::keyClicks(TestSupport::named(frmMain, QStringLiteral("edtAutor")), QStringLiteral("LIMA"));
        const QString count = QStringLiteral("3 registro(s) encontrado(s) - register(s) found");
        QCOMPARE(searchOnThePage(), count);
        const QStringList before = TestSupport::rows(*dtmMain->IBqryPesquisa, {QStringLiteral("ID_TRA")});
        dtmMain->IBqryAutores->open(); // a list left open when the server goes
        QVERIFY(RecordingReporter::messages().isEmpty());

        m_server.stop();
        QCOMPARE(searchOnThePage(), count);
        QCOMPARE(RecordingReporter::messages().size(), 1);
        QVERIFY2(lostConnection.match(RecordingReporter::messages().last()).hasMatch(),
                 qPrintable(RecordingReporter::messages().last()));
        QVERIFY(!dtmMain->IBqryPesquisa->active());
        QVERIFY(!dtmMain->IBqryAutores->active());
        QVERIFY(frmSplash->isVisible() && frmMain->isVisible());

        // Still away: the next search tries to attach again, and says why it cannot.
        QCOMPARE(searchOnThePage(), count);
        QCOMPARE(RecordingReporter::messages().size(), 2);
        QCOMPARE(RecordingReporter::messages().last(),
                 QStringLiteral("Unable to complete network request to host \"127.0.0.1\". - Failed to establish a connection."));

        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        QCOMPARE(searchOnThePage(), count);
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryPesquisa, {QStringLiteral("ID_TRA")}), before);
        QCOMPARE(RecordingReporter::messages().size(), 2);
        QVERIFY(dtmMain->IBdbMain->connected());
    }

private:
    // "Iniciar busca / Start search"; returns the count message.
    static QString searchOnThePage()
    {
        TestSupport::clickNamed(frmMain, QStringLiteral("SpeedButton6"));
        return TestSupport::named(frmMain, QStringLiteral("lblResultado"))->property("text").toString();
    }

    // Creates the program's objects over an image and shows the start window, which attaches.
    void startProgram(const QString &image)
    {
        ProgramDirectory::setOverride(image);
        m_program = std::make_unique<Program>();
        m_program->create();
        frmSplash->show();
    }

    FirebirdServer m_server{password};
    QString m_database;
    QTemporaryDir m_image;
    std::unique_ptr<Program> m_program;
};

MIRZO_TEST_MAIN(ServerTest)

#include "tst_server.moc"
