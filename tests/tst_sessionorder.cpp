// A day's sessions read by key, in the order the sessions' statement gave them once, are the
// statement's rows in its order; a day whose rows the keys cannot stand for is left to it.
#include "DataSupport.h"

#include "data/ConnectionSettings.h"
#include "data/DataSet.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Removes the former module first, so no order read from an earlier image can carry over, and
// leaves the connection open for the caller.
void openModule(const QString &image)
{
    TestSupport::destroyDataModule();
    TestSupport::createDataModule(image);
    dtmMain->IBdbMain->open();
}

// Both ways of reading are compared on these same fields. ID_SES is among them, so two sessions
// with equal start and room still count as different rows and a swap between them shows.
const QStringList shownFields {QStringLiteral("NOME_SESSAO"), QStringLiteral("SSL_CODIGO"), QStringLiteral("SSL_DESCRICAO"),
                               QStringLiteral("ID_SES"),      QStringLiteral("HINICIAL"),   QStringLiteral("HFINAL"),
                               QStringLiteral("DIA"),         QStringLiteral("Horario")};

// The day's list as the program shows it, and whether it was read by key.
std::pair<QStringList, bool> shownSessions()
{
    // Works on the current row of the day list, so the caller has to move there first. Going to
    // the last row makes sure all rows are fetched before they are copied.
    dtmMain->sessionsOfCurrentDay();
    DataSet &sessions = *dtmMain->IBqrySessao;
    sessions.last();
    return {TestSupport::rows(sessions, shownFields), sessions.keyed()};
}

// Runs the plain statement in the very data set the program uses, replacing its list. The rows and
// the keyed flag of shownSessions() must therefore be taken before this is called.
QStringList statementsSessions(const QString &day)
{
    DataSet &sessions = *dtmMain->IBqrySessao;
    sessions.close();
    sessions.setSql(Queries::sessionsOfDay(day));
    sessions.open();
    sessions.last();
    return TestSupport::rows(sessions, shownFields);
}

// The foreign key rests on the primary key and has to be dropped before it. With both gone, an
// edit can insert a second row with the same key.
const QString dropSessionKey = QStringLiteral("ALTER TABLE TRABALHOS_SESSAO DROP CONSTRAINT FK_TRABALHOS_SESSAO_SESSAO;\n"
                                              "ALTER TABLE SESSAO DROP CONSTRAINT PK_SESSAO;\n");
const QString dropRoomKey = QStringLiteral("ALTER TABLE SESSAO DROP CONSTRAINT FK_SESSAO_SALA;\n"
                                           "ALTER TABLE SALAS_LOCAIS DROP CONSTRAINT PK_SALAS_LOCAIS;\n");

} // namespace

// Compares two readings of each day: the list the program shows, which may be fetched by key in a
// remembered order, and the rows of the sessions' statement itself. The data rows edit a copy of
// the fixture to create ties, odd room names and repeated keys. Besides equal rows, the test
// checks which way was taken, so a program that always fell back to the statement would fail.
class SessionOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    // The fixture's days: the 15th (sessions 1 in room 1, 2 and 3 in room 2), the 16th (4 in room
    // 3 with no start, 5 in room 2 with an empty one), the 17th (6 in room 2). Each edit is made
    // on a copy; the days named are those the statement must answer for.
    void dayListIsTheStatements_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("leftToStatement");
        // Gives all three sessions of the 15th one start time, so that the start no longer decides
        // their order and the later sort fields have to.
        const QString sameStart = QStringLiteral("UPDATE SESSAO SET HINICIAL = '14:00' WHERE ID_SES IN (1, 2, 3);\n");
        QTest::newRow("as made") << QString() << QStringList();
        QTest::newRow("equal start and room")
            << sameStart + QStringLiteral("UPDATE SESSAO SET SSL_CODIGO = 2 WHERE ID_SES = 1;") << QStringList();
        // Session 4 joins the 15th, whose rooms now differ only in case and trailing blanks.
        // Session 5 stays on the 16th, so there are still three days.
        QTest::newRow("rooms apart by case, accents and trailing blanks")
            << sameStart
                   + QStringLiteral("UPDATE SALAS_LOCAIS SET SSL_DESCRICAO = 'sala a' WHERE SSL_CODIGO = 1;\n"
                                    "UPDATE SALAS_LOCAIS SET SSL_DESCRICAO = 'Sala A  ' WHERE SSL_CODIGO = 2;\n"
                                    "UPDATE SALAS_LOCAIS SET SSL_DESCRICAO = 'Sala A' WHERE SSL_CODIGO = 3;\n"
                                    "UPDATE SESSAO SET SSL_CODIGO = 3, DIA = '15/10/2012 - Segunda-feira' WHERE ID_SES = 4;\n"
                                    "INSERT INTO SALAS_LOCAIS (SSL_CODIGO, SSL_DESCRICAO) VALUES (7, 'Sala É');\n"
                                    "INSERT INTO SALAS_LOCAIS (SSL_CODIGO, SSL_DESCRICAO) VALUES (8, NULL);\n"
                                    "UPDATE SESSAO SET SSL_CODIGO = 7, HINICIAL = '08:30' WHERE ID_SES = 5;\n"
                                    "UPDATE SESSAO SET SSL_CODIGO = 8, HINICIAL = '10:00' WHERE ID_SES = 6;")
            << QStringList();
        // SQL comparison ignores trailing blanks, so session 3 must stay on the 15th and the day
        // must not appear twice.
        QTest::newRow("a day written with a trailing blank")
            << QStringLiteral("UPDATE SESSAO SET DIA = DIA || '  ' WHERE ID_SES = 3;") << QStringList();
        QTest::newRow("a session with no room")
            << QStringLiteral("ALTER TABLE SESSAO DROP CONSTRAINT FK_SESSAO_SALA;\n"
                              "UPDATE SESSAO SET SSL_CODIGO = 99 WHERE ID_SES = 1;")
            << QStringList();
        // Session 1 now joins two rooms and yields two rows for one key. Only the 15th uses room
        // 1, so the other days are still read by key.
        QTest::newRow("a room's key twice")
            << dropRoomKey + QStringLiteral("INSERT INTO SALAS_LOCAIS (SSL_CODIGO, SSL_DESCRICAO) VALUES (1, 'Sala 3 - Bloco B');")
            << QStringList {QStringLiteral("15/10/2012")};
        QTest::newRow("a room twice, alike")
            << dropRoomKey + QStringLiteral("INSERT INTO SALAS_LOCAIS (SSL_CODIGO, SSL_DESCRICAO) VALUES (3, 'Sala 1 - Bloco A');")
            << QStringList {QStringLiteral("16/10/2012")};
        QTest::newRow("a session's key twice in a day")
            << dropSessionKey
                   + QStringLiteral("INSERT INTO SESSAO (ID_SES, NOME_SESSAO, SSL_CODIGO, DIA, HINICIAL, HFINAL)\n"
                                    "  VALUES (6, 'Outra mesa', 1, '17/10/2012 - Quarta-feira (Dia D''Ouro)', '09:00', '10:00');")
            << QStringList {QStringLiteral("17/10/2012")};
        // Key 3 now occurs on the 15th and on the 17th but only once within each, so both days can
        // still be read by key.
        QTest::newRow("a session's key on two days")
            << dropSessionKey
                   + QStringLiteral("INSERT INTO SESSAO (ID_SES, NOME_SESSAO, SSL_CODIGO, DIA, HINICIAL, HFINAL)\n"
                                    "  VALUES (3, 'Outra mesa', 1, '17/10/2012 - Quarta-feira (Dia D''Ouro)', '09:00', '10:00');")
            << QStringList();
    }
    void dayListIsTheStatements()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, leftToStatement);
        QTemporaryDir dir;
        const QString image = TestSupport::editedImage(dir.filePath(QStringLiteral("image")), change);
        // Each day read when first shown, then every day read ahead on an attachment of its own.
        for (const bool ahead : {false, true}) {
            // Opened anew for each pass, so the pass that reads ahead cannot profit from an order
            // the first one already read.
            openModule(image);
            DataSet &days = *dtmMain->IBqryDiaSessao;
            dtmMain->openSessionDays();
            days.last();
            QCOMPARE(days.recordCount(), 3);
            if (ahead) {
                dtmMain->readSessionOrderAhead();
                // A day shown while it is read is the statement's; the first keyed one, once read.
                days.first();
                // A day left to the statement never becomes keyed, and waiting on it would run
                // into the timeout. If the list names 15/10/2012 and that day comes first, the
                // wait is made on the next day.
                if (leftToStatement.contains(days.text(QStringLiteral("DIA")).left(10)))
                    days.next();
                // Shows the day again and again, for up to 20 seconds, until the order read ahead
                // is in use.
                QTRY_VERIFY_WITH_TIMEOUT(shownSessions().second, 20000);
            }
            for (int day = 0; day < days.recordCount(); ++day) {
                days.moveTo(day);
                const QString text = days.text(QStringLiteral("DIA"));
                const auto [shown, keyed] = shownSessions();
                QCOMPARE(shown, statementsSessions(text));
                // Two empty lists would also be equal, so each day must show something.
                QVERIFY(!shown.isEmpty());
                // The first ten characters of a day's text are its date, as in "15/10/2012 -
                // Segunda-feira", and that is how the data rows name the days.
                QCOMPARE(keyed, !leftToStatement.contains(text.left(10)));
            }
        }
    }

    // The order is the connected database's: connecting to another one reads it anew.
    void orderIsTheConnectedDatabases()
    {
        QTemporaryDir dir;
        // Moving session 2 to 23:00 changes the list of the 15th, so an order kept from the other
        // database would give itself away.
        const QString image = TestSupport::editedImage(dir.filePath(QStringLiteral("image")),
                                                       QStringLiteral("UPDATE SESSAO SET HINICIAL = '23:00' WHERE ID_SES = 2;"));
        openModule(TestSupport::imageDir());
        std::vector<QStringList> listed;
        for (const QString &folder : {TestSupport::imageDir(), image}) {
            // The transaction is ended before its connection closes. The folder is switched next,
            // because the settings loaded afterwards are read from it.
            dtmMain->IBtrsMain->makeInactive();
            dtmMain->IBdbMain->close();
            ProgramDirectory::setOverride(folder);
            dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
            dtmMain->openSessionDays();
            dtmMain->IBqryDiaSessao->first();
            const QString day = dtmMain->IBqryDiaSessao->text(QStringLiteral("DIA"));
            // The second showing follows a run of the plain statement in the same data set, so the
            // program has to put its keyed list back and still give the same rows.
            for (int shown = 0; shown < 2; ++shown) {
                const auto [sessions, keyed] = shownSessions();
                QVERIFY(keyed);
                QCOMPARE(sessions, statementsSessions(day));
            }
            listed.push_back(statementsSessions(day));
        }
        // Makes sure the two databases really differ on this day; otherwise the checks above would
        // pass with a stale order too.
        QVERIFY(listed.front() != listed.back());
    }
};

MIRZO_DATA_TEST_MAIN(SessionOrderTest)

#include "tst_sessionorder.moc"
