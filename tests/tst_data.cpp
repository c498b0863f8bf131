// The data layer over the fixture database: reading rules, errors, record counts, fixed queries.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Reads one SQL expression through a data set of one field. RDB$DATABASE has exactly one row, so
// the expression gives one value, and the alias must be the field's name for the data set to find
// the column. The expression is put into the statement as it stands, quotes and all.
QString singleValue(const FieldDef &field, const QString &expression)
{
    DataSet dataSet(QStringLiteral("IBqryProbe"), {field}, *dtmMain->IBtrsMain);
    dataSet.setSql(QStringLiteral("select %1 as %2 from RDB$DATABASE").arg(expression, field.name));
    dataSet.open();
    return dataSet.text(field.name);
}

// Hashes the whole content, so a change of a single byte anywhere in the database file, its header
// included, gives another value.
QByteArray checksum(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A copy of the fixture's database in `dir`, in the mode given to gfix; empty on failure.
QString copyDatabase(const QString &dir, const QString &mode)
{
    // The name is the default one of ConnectionSettings, so making `dir` the program directory is
    // enough for a test to connect to the copy.
    const QString database = dir + QStringLiteral("/ORTUN_MIRZO2012.GDB");
    // QFile::copy() does not overwrite, so `dir` must not hold a database yet; the callers pass a
    // fresh temporary folder.
    if (!QFile::copy(TestSupport::imageDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB"), database))
        return {};
    // The copy takes over the permissions of the source, which may forbid writing, and gfix has to
    // write the mode into the file.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    QProcess gfix;
    gfix.start(QStringLiteral(GFIX), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-mode"), mode, database});
    // The exit code is looked at only once the process has ended. A gfix that cannot start, or
    // takes over a minute, gives the empty result too.
    return gfix.waitForFinished(60000) && gfix.exitCode() == 0 ? database : QString();
}
} // namespace

// These tests share one connected data module and its data sets, and leave them as they happen to
// be. A test that needs a closed data set therefore closes it first.
class DataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::createDataModule(); }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }
    void readingRules_data()
    {
        QTest::addColumn<bool>("integer");
        // Counts for text fields only; the integer rows give 0, which is not used.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // A null reads as empty text, for a text field and an integer alike, so callers cannot
        // tell a null from an empty string by text().
        QTest::newRow("null text") << false << 10 << "cast(null as varchar(10))" << "";
        QTest::newRow("null integer") << true << 0 << "cast(null as integer)" << "";
        QTest::newRow("negative integer") << true << 0 << "-42" << "-42";
        QTest::newRow("integer") << true << 0 << "2012" << "2012";
        // The engine fills char(6) up with blanks, so 'ab' arrives as six characters and the
        // padding has to be dropped on reading. Leading blanks are data and stay.
        QTest::newRow("char loses trailing blanks") << false << 6 << "cast('ab' as char(6))" << "ab";
        QTest::newRow("char loses trailing controls") << false << 6 << "cast('ab' || ascii_char(9) || ascii_char(10) as char(6))" << "ab";
        QTest::newRow("char keeps leading blanks") << false << 6 << "cast('  ab' as char(6))" << "  ab";
        // A varchar is not padded, so blanks at its end were stored as such and are kept.
        QTest::newRow("varchar as stored") << false << 6 << "cast('ab  ' as varchar(6))" << "ab  ";
        QTest::newRow("varchar keeps controls") << false << 6 << "cast('ab' || ascii_char(9) as varchar(6))" << "ab\t";
        QTest::newRow("accents") << false << 20 << "cast('D''Ávila ção' as varchar(20))" << "D'Ávila ção";
        // The size is an inclusive limit on the data, not on the column: three characters fit a
        // field of 3 although the column is declared as 10.
        QTest::newRow("exactly the field size") << false << 3 << "cast('abc' as varchar(10))" << "abc";
    }
    void readingRules()
    {
        QFETCH(bool, integer);
        QFETCH(int, size);
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        const FieldDef field = integer ? FieldDef::integer(QStringLiteral("V")) : FieldDef::text(QStringLiteral("V"), size);
        QCOMPARE(singleValue(field, expression), expected);
    }

    // A field's size counts characters, as the engine does: a letter outside the basic plane
    // (an emoji, two UTF-16 units) counts once.
    void lengthsInCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        const QString emoji = QStringLiteral("😀");
        // Sixty emoji are 120 UTF-16 units, so a check by QString::size() would wrongly refuse
        // them in a field of 100.
        QTest::newRow("60 emoji in 100") << emoji.repeated(60) << 100 << true;
        QTest::newRow("100 emoji in 100") << emoji.repeated(100) << 100 << true;
        QTest::newRow("101 emoji in 100") << emoji.repeated(101) << 100 << false;
        // Five characters, but seven UTF-16 units, as the first and the last take two each.
        QTest::newRow("emoji and letters") << QStringLiteral("𝄞ção😀") << 5 << true;
        // In UTF-8 these take 200 bytes, so the row fails if bytes are counted instead of
        // characters.
        QTest::newRow("100 accented letters in 100") << QStringLiteral("é").repeated(100) << 100 << true;
        QTest::newRow("101 letters in 100") << QStringLiteral("a").repeated(101) << 100 << false;
    }
    void lengthsInCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(bool, fits);
        DataSet dataSet(QStringLiteral("IBqryProbe"), {FieldDef::text(QStringLiteral("NOME_CAT"), size)}, *dtmMain->IBtrsMain);
        // The cast is wide enough for 101 characters, so the engine accepts the value and the
        // field's own size is what decides.
        dataSet.setSql(QStringLiteral("select cast(? as varchar(200)) as NOME_CAT from RDB$DATABASE"), {text});
        if (fits) {
            dataSet.open();
            QCOMPARE(dataSet.text(QStringLiteral("NOME_CAT")), text);
        } else {
            // Opening already fetches the first row, so the value that is too long is met there
            // and not in a later read.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, dataSet.open());
        }
    }

    void sizeMismatchWhenRead()
    {
        DataSet dataSet(QStringLiteral("IBqryProbe"), {FieldDef::text(QStringLiteral("TITULO"), 10)}, *dtmMain->IBtrsMain);
        dataSet.setSql(QStringLiteral("select TITULO from TRABALHOS order by ID_TRA"));
        try {
            dataSet.open();
            // Reads on to the end, so a title that is too long is found in whichever row it
            // stands. The failure below is reached only if neither call threw.
            dataSet.last();
            QFAIL("a title longer than its field was read");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("Size Mismatch - Field TITULO size is too small for data"));
        }
    }

    void missingColumnRefusesToOpen()
    {
        DataSet &agenda = *dtmMain->IBqryAgenda;
        // Offers columns for the agenda's other fields, some of them as constants, and leaves out
        // TITULO, so that it is the one named in the message.
        agenda.setSql(QStringLiteral("select SSL_CODIGO, SSL_DESCRICAO, ID_SES, 1 as ID_TRA, DIA, HINICIAL, HFINAL, "
                                     "1 as ID_POS, 'c' as NOME_CAT, 'f' as NOME, 'a' as AUTORES, NOME_SESSAO "
                                     "from SESSAO S join SALAS_LOCAIS L using (SSL_CODIGO)"));
        try {
            agenda.open();
            QFAIL("opened without a TITULO column");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("IBqryAgenda: Field 'TITULO' not found"));
        }
        // A refused open must leave the data set closed and without rows, not half open.
        QVERIFY(!agenda.active());
        QCOMPARE(agenda.recordCount(), 0);
    }

    void columnsMatchWithoutRegardToCase()
    {
        DataSet dataSet(QStringLiteral("IBqryProbe"), {FieldDef::text(QStringLiteral("NOME"), 40)}, *dtmMain->IBtrsMain);
        // The quoted alias stays in lower case, where the engine would turn an unquoted one into
        // capitals. The column is "nome", the field NOME and the lookup "Nome", and the three must
        // meet.
        dataSet.setSql(QStringLiteral("select NOME as \"nome\", ID_FMT from FORMA_TRABALHOS order by ID_FMT"));
        dataSet.open();
        QCOMPARE(dataSet.text(QStringLiteral("Nome")), QStringLiteral("Comunicação oral"));
        QCOMPARE(dataSet.fieldIndex(QStringLiteral("ID_FMT")), -1); // columns beyond the list stay hidden
    }

    void recordCountIsRowsFetchedSoFar()
    {
        DataSet &papers = *dtmMain->IBqryPesquisa;
        papers.close();
        papers.setSql(Queries::allByTitle());
        papers.open();
        // Opening reads one row and each step forward one more. The count is the full ten only
        // after last() has gone to the end, so it cannot serve as a total before that.
        QCOMPARE(papers.recordCount(), 1);
        papers.next();
        QCOMPARE(papers.recordCount(), 2);
        papers.last();
        QCOMPARE(papers.recordCount(), 10);
        QVERIFY(papers.eof());
        // Going back does not drop rows already read, so the count stays at ten.
        papers.first();
        QCOMPARE(papers.recordCount(), 10);
        QCOMPARE(papers.text(QStringLiteral("ID_TRA")), QStringLiteral("1"));
        QVERIFY(papers.bof());
        // Stepping beyond either end keeps the row: prior() on the first row stays at 0 and,
        // below, next() on the last stays at 9.
        papers.prior();
        QCOMPARE(papers.recNo(), 0);
        papers.last();
        papers.next();
        QVERIFY(papers.eof());
        QCOMPARE(papers.recNo(), 9);
    }

    void currentChangedNotifications()
    {
        DataSet &papers = *dtmMain->IBqryPesquisa;
        // Closed before the spy exists, so the notification of closing a data set left open by an
        // earlier test is not counted.
        papers.close();
        papers.setSql(Queries::allByTitle());
        QSignalSpy spy(&papers, &DataSet::currentChanged);
        papers.open();
        QCOMPARE(spy.count(), 1); // opening notifies
        papers.next();
        papers.next();
        QCOMPARE(spy.count(), 3);
        papers.last();
        papers.last();
        QCOMPARE(spy.count(), 4); // no move, no notification
        // The text is the same as before and the data set closes all the same; the close gives the
        // fifth notification.
        papers.setSql(Queries::allByTitle()); // a new text closes it
        QVERIFY(!papers.active());
        QCOMPARE(spy.count(), 5);
    }

    void openingAnOpenDataSetKeepsItsRows()
    {
        DataSet &authors = *dtmMain->IBqryAutores;
        authors.open();
        authors.last();
        // Stands on row 15 of 0 to 16, neither the first nor the last, so a query run again by the
        // second open() would show as a changed row.
        authors.prior();
        const int row = authors.recNo();
        const QString name = authors.text(QStringLiteral("NOME"));
        authors.open();
        QCOMPARE(authors.recNo(), row);
        QCOMPARE(authors.text(QStringLiteral("NOME")), name);
        QCOMPARE(authors.recordCount(), 17);
    }

    void fixedQueries_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        // JÉSSICA before JOÃO needs É to sort as E; by character code É comes after O. JOSÉ LIMA
        // and JOSÉ LIMA NETO are two authors and are both listed.
        QTest::newRow("authors of published papers, once, upper-cased, in order")
            << "IBqryAutores" << "NOME"
            << QStringList{"ANA PAULA SOUZA", "BEATRIZ NOGUEIRA", "FERNANDA COSTA", "HELENA BARROS", "JÉSSICA CONCEIÇÃO",
                           "JOÃO PEREIRA SANTOS", "JOSÉ LIMA", "JOSÉ LIMA NETO", "JULIANA MOTA", "LUÍSA D'ÁVILA", "MARCOS VINÍCIUS TEIXEIRA",
                           "MARIA SILVA", "PATRÍCIA RAMOS", "PAULA SOUZA LIMA", "RENATA ALBUQUERQUE",
                           "RICARDO GOMES", "TIAGO FONSECA"};
        QTest::newRow("each day once") << "IBqryDiaSessao" << "DIA"
                                       << QStringList{"15/10/2012 - Segunda-feira", "16/10/2012 - Terça-feira",
                                                      "17/10/2012 - Quarta-feira (Dia D'Ouro)"};
        // Not in alphabetical order: the expected order puts "Educação" before "Ciências Exatas".
        QTest::newRow("categories") << "IBqryCategoria" << "NOME_CAT"
                                    << QStringList{"Ciências Agrárias e Ambientais", "Educação, Saúde e Sociedade",
                                                   "Ciências Exatas"};
    }
    void fixedQueries()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        // Found by object name, so the names in the table must be those the data module gives its
        // data sets.
        auto *set = dtmMain->findChild<DataSet *>(dataSet);
        QVERIFY(set);
        // An earlier test may have left it open, and open() on an open data set would keep the old
        // rows and position.
        set->close();
        set->open();
        set->last();
        QCOMPARE(TestSupport::rows(*set, {field}), expected);
    }

    void calculatedHorario()
    {
        DataSet &sessions = *dtmMain->IBqrySessao;
        TdtmMain::runFetchingAll(sessions,
                                 Queries::sessionsOfDay(QStringLiteral("16/10/2012 - Terça-feira")).sql,
                                 Queries::sessionsOfDay(QStringLiteral("16/10/2012 - Terça-feira")).params);
        // rows() joins the fields with "|", so "4| - 12:00" is session 4 with the Horario " -
        // 12:00". With nothing before the dash, the separator is still written.
        QCOMPARE(TestSupport::rows(sessions, {QStringLiteral("ID_SES"), QStringLiteral("Horario")}),
                 (QStringList{"4| - 12:00", "5| - 17:00"}));
    }

    void transactionEndClosesEveryDataSet()
    {
        dtmMain->IBqryAutores->open();
        dtmMain->IBqryDiaSessao->open();
        QVERIFY(dtmMain->IBtrsMain->active());
        // The data sets read inside this transaction, so ending it must close them as well. None
        // reopens by itself; the open() below starts the transaction again as a side effect.
        dtmMain->IBtrsMain->makeInactive();
        QVERIFY(!dtmMain->IBqryAutores->active());
        QVERIFY(!dtmMain->IBqryDiaSessao->active());
        dtmMain->IBqryAutores->open(); // starts it again
        QVERIFY(dtmMain->IBtrsMain->active());
    }

    void paramsRefusedWhileOpen()
    {
        // The refusal depends on an open connection, so that is made sure of first.
        QVERIFY(dtmMain->IBdbMain->connected());
        try {
            dtmMain->IBdbMain->setParams({});
            QFAIL("parameters changed while connected");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("Cannot perform operation -- DB is currently open"));
        }
        // The refused call must leave the earlier list in place, not an emptied one.
        QCOMPARE(dtmMain->IBdbMain->params(), (QStringList{"user_name=SYSDBA", "password=bluefinch"}));
    }
};

// These tests need different databases and program directories, so each makes the data module it
// needs, if any, instead of sharing one.
class ConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after a failed test too, so neither a connection nor a program directory leaks into the
    // next one. Some tests make no module or have destroyed theirs already, so destroyDataModule()
    // is also called with nothing to destroy.
    void cleanup()
    {
        TestSupport::destroyDataModule();
        ProgramDirectory::setOverride({});
    }

    void attachName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("programDirectory");
        QTest::addColumn<bool>("local");
        const QString cd = QStringLiteral("/cd/");
        QTest::newRow("bare name beside the program") << "ORTUN_MIRZO2012.GDB" << "/cd/ORTUN_MIRZO2012.GDB" << cd << true;
        QTest::newRow("absolute path as given") << "/data/x.gdb" << "/data/x.gdb" << cd << true;
        QTest::newRow("folder below the program") << "data/p.gdb" << "/cd/data/p.gdb" << cd << true;
        // The ".." is worked out and not merely appended: "/media/cd/" with "../up.gdb" gives
        // "/media/up.gdb".
        QTest::newRow("folder above the program") << "../up.gdb" << "/media/up.gdb" << "/media/cd/" << true;
        QTest::newRow("dot folder") << "./x.gdb" << "/cd/x.gdb" << cd << true;
        // A colon also separates a server from its path. Here the name starts with a slash, so the
        // colon belongs to a folder and the database stays local.
        QTest::newRow("program folder with a colon")
            << "ORTUN_MIRZO2012.GDB" << "/m/MIRZO:2012/ORTUN_MIRZO2012.GDB" << "/m/MIRZO:2012/" << true;
        QTest::newRow("absolute path with a colon") << "/m/a:b/x.gdb" << "/m/a:b/x.gdb" << cd << true;
        // Text before the colon that is not a path makes it a server. Such a name is passed on as
        // given, without the program directory in front.
        QTest::newRow("server") << "127.0.0.1:/srv/x.gdb" << "127.0.0.1:/srv/x.gdb" << cd << false;
        QTest::newRow("server and port") << "host/3051:/srv/x.gdb" << "host/3051:/srv/x.gdb" << cd << false;
        QTest::newRow("server by address form") << "inet://host/srv/x.gdb" << "inet://host/srv/x.gdb" << cd << false;
    }
    void attachName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(QString, programDirectory);
        QFETCH(bool, local);
        ConnectionSettings settings;
        settings.databaseName = name;
        QCOMPARE(settings.attachName(programDirectory), expected);
        // Asked of the resolved name, not of the one typed in the settings.
        QCOMPARE(ConnectionSettings::isLocal(expected), local);
    }

    void settingsFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        // In the order the test compares them: database, user, password.
        const QStringList defaults{"ORTUN_MIRZO2012.GDB", "SYSDBA", ""};
        QTest::newRow("all three") << QByteArray("[connection]\ndatabase=a.gdb\nuser=U\npassword=p\n")
                                   << QStringList{"a.gdb", "U", "p"};
        QTest::newRow("empty file") << QByteArray() << defaults;
        // Bytes that are no settings at all must neither stop the program nor leave half-read
        // values; the defaults apply.
        QTest::newRow("garbage") << QByteArray("\x01\x02 ]][[ = =\n\xff\xfe") << defaults;
        QTest::newRow("other group") << QByteArray("[other]\ndatabase=a.gdb\n") << defaults;
        // A key with nothing after the equals sign counts as absent, so it cannot blank out the
        // database or the user.
        QTest::newRow("empty values keep defaults") << QByteArray("[connection]\ndatabase=\nuser=\n") << defaults;
    }
    void settingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("mirzo2012.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out what is still buffered, so load() sees the whole content.
        file.close();
        const ConnectionSettings settings = ConnectionSettings::load(file.fileName());
        QCOMPARE((QStringList{settings.databaseName, settings.userName, settings.password}), expected);
    }

    void missingSettingsFileKeepsDefaults()
    {
        const ConnectionSettings settings = ConnectionSettings::load(QStringLiteral("/nonexistent/mirzo2012.ini"));
        QCOMPARE(settings.databaseName, QStringLiteral("ORTUN_MIRZO2012.GDB"));
        QCOMPARE(settings.userName, QStringLiteral("SYSDBA"));
    }

    void bareNameResolvesBesideTheProgramFromAnotherDirectory()
    {
        QTemporaryDir elsewhere;
        const QString previous = QDir::currentPath();
        // The working directory holds no database, so a name resolved against it instead of the
        // program's folder could not connect.
        QDir::setCurrent(elsewhere.path());
        TestSupport::createDataModule();
        // Put back before the checks: a failed check leaves the function at once, and later tests
        // would then run in a folder that has been removed.
        QDir::setCurrent(previous);
        QVERIFY(dtmMain->IBdbMain->connected());
        QCOMPARE(dtmMain->IBdbMain->databaseName(), TestSupport::imageDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB"));
    }

    void runLeavesTheDatabaseByteIdentical()
    {
        const QString database = TestSupport::imageDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        const QByteArray before = checksum(database);
        TestSupport::createDataModule();
        for (DataSet *set : {dtmMain->IBqryAutores, dtmMain->IBqryDiaSessao, dtmMain->IBqryCategoria}) {
            set->open();
            set->last();
        }
        // Leaves a fully read data set and a running transaction for the shutdown that follows.
        TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, Queries::allByTitle());
        TestSupport::destroyDataModule(); // with data sets still open
        QCOMPARE(checksum(database), before);
    }

    // The engine writes into a database in read-write mode on every attach (its header's counters),
    // whatever the transaction: such a database is read through a copy in the lock folder, removed
    // when the connection closes, and no run changes a byte of the file itself.
    // The days are listed in the order of the calendar whatever text they are written in: a
    // congress across a month end, days in ISO form or with words around the date.
    void sessionDaysInDateOrder_data()
    {
        // Day i of the list is written to session i + 1, so the order given is that of the session
        // numbers and not of the dates.
        QTest::addColumn<QStringList>("days");     // the days of the fixture's sessions 1 to 6
        QTest::addColumn<QStringList>("expected");
        // As plain text "01/06/2013" comes before "30/05/2013", so sorting by text would fail
        // here. The repeated days must also be listed once.
        QTest::newRow("across a month end")
            << QStringList {"30/05/2013 - Quinta-feira", "01/06/2013 - Sábado", "30/05/2013 - Quinta-feira",
                            "02/06/2013 - Domingo", "31/05/2013 - Sexta-feira", "01/06/2013 - Sábado"}
            << QStringList {"30/05/2013 - Quinta-feira", "31/05/2013 - Sexta-feira", "01/06/2013 - Sábado", "02/06/2013 - Domingo"};
        QTest::newRow("across a year end")
            << QStringList {"02/01/2013", "31/12/2012", "31/12/2012", "01/01/2013", "02/01/2013", "01/01/2013"}
            << QStringList {"31/12/2012", "01/01/2013", "02/01/2013"};
        // The date is found inside the text and in either form: "Dia 1 - 30/05/2013" comes before
        // "2013-06-02", though by text the digit would go first. "Encerramento" has no date and
        // goes to the end.
        QTest::newRow("other forms, a day without a date last")
            << QStringList {"Encerramento", "2013-06-02", "Dia 1 - 30/05/2013", "2013-06-02", "Encerramento", "Dia 1 - 30/05/2013"}
            << QStringList {"Dia 1 - 30/05/2013", "2013-06-02", "Encerramento"};
    }
    void sessionDaysInDateOrder()
    {
        QFETCH(QStringList, days);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The copy must be in read-write mode, as the updates below could not be made in a
        // read-only database.
        const QString database = copyDatabase(dir.path(), QStringLiteral("read_write"));
        QVERIFY(!database.isEmpty());
        QString sql;
        for (int i = 0; i < days.size(); ++i)
            sql += QStringLiteral("UPDATE SESSAO SET DIA = '%1' WHERE ID_SES = %2;\n").arg(days.at(i)).arg(i + 1);
        TestSupport::isql(database, sql + QStringLiteral("COMMIT"));
        // Has to come before the settings are loaded, since both the settings file and the bare
        // database name are looked for in the program directory.
        ProgramDirectory::setOverride(dir.path());
        dtmMain = new TdtmMain;
        dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
        dtmMain->openSessionDays();
        const QStringList listed = TestSupport::rows(*dtmMain->IBqryDiaSessao, {QStringLiteral("DIA")});
        // Destroyed before the comparison because the temporary folder goes when this function
        // ends, ahead of cleanup(); the connection should not outlive its file.
        TestSupport::destroyDataModule();
        QCOMPARE(listed, expected);
    }

    void databaseModes_data()
    {
        QTest::addColumn<QString>("mode");
        // How many copies in the lock folder are expected while the connection is open.
        QTest::addColumn<int>("copies");
        QTest::newRow("read-only, as shipped") << "read_only" << 0;
        QTest::newRow("read-write") << "read_write" << 1;
    }
    void databaseModes()
    {
        QFETCH(QString, mode);
        QFETCH(int, copies);
        QTemporaryDir dir;
        const QString database = copyDatabase(dir.path(), mode);
        QVERIFY(!database.isEmpty());
        const QByteArray before = checksum(database);
        const QDir lockFolder(qEnvironmentVariable("FIREBIRD_LOCK"));
        // The folder is this user's, which the other tests running at the same time share: only
        // this process's own copies count.
        const QStringList copyNames {QStringLiteral("mirzo2012-copy-%1-*").arg(QCoreApplication::applicationPid())};
        QVERIFY(!lockFolder.path().isEmpty());

        ProgramDirectory::setOverride(dir.path());
        dtmMain = new TdtmMain;
        dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
        TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, Queries::allByTitle());
        QCOMPARE(dtmMain->IBqryPesquisa->recordCount(), 10);
        // Counted while connected, as the copy exists only that long. The count after
        // destroyDataModule() must be zero in both modes.
        QCOMPARE(lockFolder.entryList(copyNames, QDir::Files).size(), copies);
        TestSupport::destroyDataModule();
        // Holds for the read-write mode as well, because the engine's writes went into the copy.
        QCOMPARE(checksum(database), before);
        QCOMPARE(lockFolder.entryList(copyNames, QDir::Files), QStringList());
    }

    void unreadableDatabases_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Empty content stands for no file at all: the test then skips writing one.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text file") << QByteArray("this is not a database\n");
    }
    void unreadableDatabases()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        if (!content.isEmpty()) {
            QFile file(dir.filePath(QStringLiteral("ORTUN_MIRZO2012.GDB")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ProgramDirectory::setOverride(dir.path());
        dtmMain = new TdtmMain;
        try {
            dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
            QFAIL("attached to an unreadable database");
        } catch (const DatabaseError &error) {
            QVERIFY(!error.message().isEmpty());
        }
        // A failed attach must not leave the connection marked as open, or the data set below
        // would not try to attach again.
        QVERIFY(!dtmMain->IBdbMain->connected());
        // Opening a data set later attaches again, and fails the same way.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dtmMain->IBqryAutores->open());
        QVERIFY(!dtmMain->IBqryAutores->active());
    }
};

// Runs both classes in one process, one after the other, as they use the same global data module:
// DataTest destroys its own before ConnectionTest makes any.
int main(int argc, char *argv[])
{
    // Comes before any attachment, so that the engine finds its lock folder already prepared when
    // the first test connects.
    EngineEnvironment::preparePrivateLockDirectory();
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        DataTest test;
        // qExec() returns the number of failures. Combining the results with "or" keeps the status
        // nonzero if either class failed, for example 2 and 0 give 2, and the second class runs
        // even after failures in the first.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        ConnectionTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_data.moc"
