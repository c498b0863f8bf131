// The search catalog an image keeps beside its word index: read instead of the database when it
// was made from the database at hand and folded as the program folds, and the same catalog.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/DatabaseHeader.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/SearchCatalog.h"
#include "data/SearchCatalogFile.h"
#include "data/UdtmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

using Ids = QList<int>;
using Prepare = std::function<void(const QString &catalog)>;
Q_DECLARE_METATYPE(Prepare)

namespace {
const QString catalogName = QStringLiteral("/ORTUN_MIRZO2012.catalogo");

void openModule(const QString &image)
{
    TestSupport::destroyDataModule();
    TestSupport::createDataModule(image);
    dtmMain->IBdbMain->open();
    dtmMain->readSearchCatalogAhead(); // as the start window does once painted
}

Queries::SearchCriteria byAuthor(const QString &name)
{
    return {true, name, false, {}, false, {}, false, {}};
}

// What the fixture's database is, as its word index records it.
WordIndexIdentity fixtureIdentity(std::optional<DatabaseHeader::Stamp> stamp)
{
    return WordIndexIdentity::of(stamp, dtmMain->IBqryPesquisa->readKeys(Queries::searchKeys({}, false)));
}

void overwrite(const QString &file, qint64 at, const QByteArray &bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::ReadWrite) && out.seek(at < 0 ? out.size() + at : at));
    QCOMPARE(out.write(bytes), bytes.size());
}

// Where the catalog's first folded text stands: after the layout's name and byte order.
constexpr qint64 foldingSampleAt = 16 + 4 + 4;
} // namespace

class CatalogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { openModule(TestSupport::imageDir()); }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    // The image's catalog is the one the searches use, and it finds what the database's would.
    void storedCatalogIsTheDatabases_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Ids>("expected");
        const QString none;
        QTest::newRow("no criteria") << none << none << Ids{1, 13, 5, 7, 9, 4, 6, 3, 8, 2};
        QTest::newRow("accents ignored") << "JESSICA CONCEICAO" << none << Ids{13, 7};
        QTest::newRow("several names") << "LIMA" << none << Ids{7, 4, 8};
        QTest::newRow("wildcards") << "JOS_ LIMA N%" << none << Ids{8};
        QTest::newRow("accented title word") << none << "AVALIAÇÃO" << Ids{5};
        QTest::newRow("both") << "JOSÉ LIMA" << "EDUCA" << Ids{7, 8};
    }
    void storedCatalogIsTheDatabases()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(Ids, expected);
        QVERIFY(dtmMain->searchCatalog().stored());
        const Queries::SearchCriteria criteria {!author.isNull(), author, !title.isNull(), title, false, {}, false, {}};
        QCOMPARE(TestSupport::searched(criteria), expected);
        const SearchCatalog read = SearchCatalog::read(*dtmMain->IBtrsMain, dtmMain->wordIndex());
        const std::vector<int> found = read.papers(criteria, std::nullopt);
        QCOMPARE(Ids(found.begin(), found.end()), expected);
        QCOMPARE(dtmMain->searchCatalog().papers(criteria, std::nullopt), found);
        QCOMPARE(dtmMain->searchCatalog().authorCount(), read.authorCount());
        QCOMPARE(dtmMain->searchCatalog().memory(), read.memory());
    }

    // A catalog file the program cannot vouch for is not read: the catalog comes from the
    // database, and the searches find what the database holds.
    void refusedCatalogFile_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<Ids>("ricardo"); // his one paper, 9
        const Ids his {9};
        const auto rewritten = [](const std::function<WordIndexIdentity()> &identity) {
            return Prepare([identity](const QString &file) {
                SearchCatalogFile::write(dtmMain->searchCatalog(), identity(), file);
            });
        };
        QTest::newRow("missing") << Prepare([](const QString &file) { QVERIFY(QFile::remove(file)); }) << his;
        QTest::newRow("empty") << Prepare([](const QString &file) { QVERIFY(QFile::resize(file, 0)); }) << his;
        QTest::newRow("a byte short") << Prepare([](const QString &file) { QVERIFY(QFile::resize(file, QFileInfo(file).size() - 1)); })
                                      << his;
        QTest::newRow("a byte more") << Prepare([](const QString &file) { overwrite(file, QFileInfo(file).size(), "x"); }) << his;
        QTest::newRow("folded otherwise") << Prepare([](const QString &file) { overwrite(file, foldingSampleAt + 4, "a"); }) << his;
        QTest::newRow("a paper beyond the papers") << Prepare([](const QString &file) { overwrite(file, -4, "\xff\xff\xff\x7f"); })
                                                   << his;
        QTest::newRow("a folder") << Prepare([](const QString &file) { QVERIFY(QFile::remove(file) && QDir().mkdir(file)); }) << his;
        QTest::newRow("of other papers") << rewritten([] { return WordIndexIdentity::of(std::nullopt, {1, 2, 3}); }) << his;
        QTest::newRow("of another database file") << rewritten([] {
            return fixtureIdentity(DatabaseHeader::Stamp {0x1234, 5});
        }) << his;
        // Since the catalog was made, paper 9 was withdrawn.
        QTest::newRow("the database changed since") << Prepare([](const QString &file) {
            TestSupport::alterDatabase(QFileInfo(file).path() + QStringLiteral("/ORTUN_MIRZO2012.GDB"),
                                       QStringLiteral("UPDATE TRABALHOS SET STATUS = 'N' WHERE ID_TRA = 9;"));
        }) << Ids{};
    }
    void refusedCatalogFile()
    {
        QFETCH(Prepare, prepare);
        QFETCH(Ids, ricardo);
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("image")));
        QFile::setPermissions(image + catalogName, QFile::ReadOwner | QFile::WriteOwner);
        prepare(image + catalogName);
        openModule(image);
        QCOMPARE(TestSupport::searched(byAuthor(QStringLiteral("RICARDO"))), ricardo);
        QCOMPARE(TestSupport::searched(byAuthor(QStringLiteral("LIMA"))), (Ids{7, 4, 8}));
        QVERIFY(!dtmMain->searchCatalog().stored());
        openModule(TestSupport::imageDir());
    }

    // Without a word index or a catalog file the catalog is read from the database and its
    // papers put in title order here: the searches list what the engine's own SQL lists, in
    // its order.
    void readWithoutIndexInTheEnginesOrder_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        const QString none;
        QTest::newRow("no criteria") << none << none << none;
        QTest::newRow("author") << "LIMA" << none << none;
        QTest::newRow("title") << none << "EDUCA" << none;
        QTest::newRow("category") << none << none << "Educação, Saúde e Sociedade";
        QTest::newRow("all three") << "SOUZA" << "SIS" << "Educação, Saúde e Sociedade";
    }
    void readWithoutIndexInTheEnginesOrder()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, category);
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("image")));
        QVERIFY(QFile::remove(image + catalogName) && QFile::remove(image + QStringLiteral("/ORTUN_MIRZO2012.palavras")));
        openModule(image);
        const Queries::SearchCriteria criteria {!author.isNull(), author, !title.isNull(), title,
                                                !category.isNull(), category, false, {}};
        const std::vector<int> engine = dtmMain->IBqryPesquisa->readKeys(Queries::searchKeys(criteria, true));
        QVERIFY(!engine.empty());
        QCOMPARE(TestSupport::searched(criteria), Ids(engine.begin(), engine.end()));
        QVERIFY(!dtmMain->searchCatalog().stored());
        QVERIFY(!dtmMain->wordIndex().knowsTitleOrder());
        openModule(TestSupport::imageDir());
    }

    // Every paper by title, kept for the list opened again, is the engine's list of the database
    // connected to, also once the data module connects to another (here an edited copy).
    void allByTitleIsTheConnectedDatabases()
    {
        QTemporaryDir dir;
        const QString image = TestSupport::editedImage(dir.filePath(QStringLiteral("image")),
                                                       QStringLiteral("UPDATE TRABALHOS SET TITULO = 'A' || TITULO WHERE ID_TRA = 9;\n"
                                                                      "UPDATE TRABALHOS SET STATUS = 'N' WHERE ID_TRA = 1;"));
        const auto done = qScopeGuard([] { openModule(TestSupport::imageDir()); });
        std::vector<std::vector<int>> listed;
        for (const QString &folder : {TestSupport::imageDir(), image}) {
            dtmMain->IBtrsMain->makeInactive();
            dtmMain->IBdbMain->close();
            ProgramDirectory::setOverride(folder);
            dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
            dtmMain->readSearchCatalogAhead();
            dtmMain->searchCatalog(); // read: the list is the catalog's
            const std::vector<int> engine = dtmMain->IBqryPesquisa->readKeys(Queries::searchKeys({}, true));
            for (int opened = 0; opened < 2; ++opened) {
                dtmMain->allByTitle();
                QCOMPARE(dtmMain->IBqryPesquisa->keys(), engine);
            }
            listed.push_back(engine);
        }
        QVERIFY(listed.front() != listed.back());
    }

    // The agenda's order the catalog tells is the engine's; where titles may sort as equal and
    // the places in the sessions would order them otherwise, it tells none, and the engine's
    // statement orders the agenda. Papers 1 and 2 are in one session, 2 first.
    void agendaOrderIsTheEngines_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("told");
        const QString sameTitle = QStringLiteral("UPDATE TRABALHOS SET TITULO = (SELECT TITULO FROM TRABALHOS WHERE ID_TRA = 1) WHERE ID_TRA = 2;");
        QTest::newRow("as made") << QString() << true;
        QTest::newRow("equal titles, the second paper first in the session") << sameTitle << false;
        QTest::newRow("equal titles, in the order of the session")
            << sameTitle + QStringLiteral("UPDATE TRABALHOS_SESSAO SET ID_POS = 3 - ID_POS WHERE ID_SES = 1;") << true;
        QTest::newRow("equal titles, a place null") << sameTitle + QStringLiteral("UPDATE TRABALHOS_SESSAO SET ID_POS = NULL WHERE ID_TRA = 1;")
                                                    << true;
        QTest::newRow("titles equal but for case and trailing blanks")
            << QStringLiteral("UPDATE TRABALHOS SET TITULO = (SELECT UPPER(TITULO) || '  ' FROM TRABALHOS WHERE ID_TRA = 1) WHERE ID_TRA = 2;")
            << false;
        QTest::newRow("a title holding a character the collation passes over")
            << QStringLiteral("UPDATE TRABALHOS SET TITULO = (SELECT TITULO || _UTF8 x'E2808B' FROM TRABALHOS WHERE ID_TRA = 1) WHERE ID_TRA = 2;")
            << false;
        QTest::newRow("a paper twice at one place")
            << QStringLiteral("INSERT INTO TRABALHOS_SESSAO (ID_TRA, ID_SES, ID_POS) VALUES (1, 2, 2);") << false;
    }
    void agendaOrderIsTheEngines()
    {
        QFETCH(QString, change);
        QFETCH(bool, told);
        QTemporaryDir dir;
        const QString image = TestSupport::editedImage(dir.filePath(QStringLiteral("image")), change);
        openModule(image);
        const auto done = qScopeGuard([] { openModule(TestSupport::imageDir()); });
        const std::vector<int> papers = dtmMain->IBqryPesquisa->readKeys(Queries::searchKeys({}, false));
        const QVariantList keys(papers.begin(), papers.end());
        const auto engine = dtmMain->IBqryAgenda->readKeysAndParts({Queries::agendaKeysOfPapers(int(keys.size())), keys, std::nullopt});

        std::vector<SearchCatalog::AgendaRow> links;
        QSqlQuery query(dtmMain->IBdbMain->handle());
        QVERIFY(query.prepare(Queries::sessionLinksOfPapers(int(keys.size()))));
        for (const QVariant &key : keys)
            query.addBindValue(key);
        QVERIFY(query.exec());
        while (query.next())
            links.push_back({query.value(0).toInt(), query.value(1).toInt(),
                             query.value(2).isNull() ? std::nullopt : std::optional<int>(query.value(2).toInt())});
        const auto ordered = dtmMain->searchCatalog().inAgendaOrder(links);
        QCOMPARE(ordered.has_value(), told);
        if (ordered) {
            std::pair<std::vector<int>, std::vector<int>> catalog;
            for (const SearchCatalog::AgendaRow &row : *ordered) {
                catalog.first.push_back(row.paper);
                catalog.second.push_back(row.session);
            }
            QCOMPARE(catalog, engine);
        }
        // The agenda is the engine's either way.
        dtmMain->agendaOfPaperKeys(papers);
        QCOMPARE(dtmMain->IBqryAgenda->keys(), engine.first);
    }

    // Read apart (the papers, the links and the names at once, each on an attachment of its own
    // through the client's own interface), the catalog is the one read in the data module's
    // transaction through Qt's driver: the same papers in the engine's title order with the same
    // categories and folded titles, the same authors with the same papers. Also on copies edited
    // as an organizer may, and with the title order made here.
    void readApartIsTheOneRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("withIndex"); // whether the word index (which knows the title order) stays
        QTest::newRow("as made") << QString() << true;
        QTest::newRow("title order made here") << QString() << false;
        QTest::newRow("gaps in the keys") << QStringLiteral("DELETE FROM TRAB_AUTOR WHERE ID_AUT IN (2, 5) OR ID_TRA = 3;\n"
                                                            "DELETE FROM AUTORES WHERE ID_AUT IN (2, 5);\n"
                                                            "UPDATE TRABALHOS SET STATUS = 'N' WHERE ID_TRA = 4;")
                                          << false;
        // The first author's rows stored after the others under the highest key, and a new one
        // under the lowest stored where the deleted one stood.
        QTest::newRow("keys moved") << QStringLiteral("INSERT INTO AUTORES (ID_AUT, NOME) SELECT 1000, NOME FROM AUTORES WHERE ID_AUT = 1;\n"
                                                      "UPDATE TRAB_AUTOR SET ID_AUT = 1000 WHERE ID_AUT = 1;\n"
                                                      "DELETE FROM AUTORES WHERE ID_AUT = 1;\n"
                                                      "INSERT INTO AUTORES (ID_AUT, NOME) VALUES (0, 'ÁLVARO DA CONCEIÇÃO');\n"
                                                      "INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (2, 0, 9);")
                                    << false;
    }
    void readApartIsTheOneRead()
    {
        QFETCH(QString, change);
        QFETCH(bool, withIndex);
        QTemporaryDir dir;
        const QString image = TestSupport::editedImage(dir.filePath(QStringLiteral("image")), change);
        if (!withIndex)
            QVERIFY(QFile::remove(image + QStringLiteral("/ORTUN_MIRZO2012.palavras")));
        openModule(image);
        const auto done = qScopeGuard([] { openModule(TestSupport::imageDir()); });
        QCOMPARE(dtmMain->wordIndex().knowsTitleOrder(), withIndex);
        const SearchCatalog apart = SearchCatalog::readApart(dtmMain->IBdbMain->connectionName(), dtmMain->wordIndex());
        const SearchCatalog inOne = SearchCatalog::read(*dtmMain->IBtrsMain, dtmMain->wordIndex());
        const WordIndexIdentity identity = WordIndexIdentity::of(std::nullopt, {});
        SearchCatalogFile::write(apart, identity, dir.filePath(QStringLiteral("apart")));
        SearchCatalogFile::write(inOne, identity, dir.filePath(QStringLiteral("one")));
        QCOMPARE(TestSupport::contents(dir.filePath(QStringLiteral("apart"))), TestSupport::contents(dir.filePath(QStringLiteral("one"))));
        QCOMPARE(apart.memory(), inOne.memory());
        QCOMPARE(apart.papers({}, std::nullopt), dtmMain->IBqryPesquisa->readKeys(Queries::searchKeys({}, true)));
        const std::vector<int> lima = dtmMain->IBqryPesquisa->readKeys(Queries::searchKeys(byAuthor(QStringLiteral("LIMA")), true));
        QVERIFY(!lima.empty());
        QCOMPARE(apart.papers(byAuthor(QStringLiteral("LIMA")), std::nullopt), lima);
    }

    // A read apart fails as a whole when any of its parts does, with the client's message: here
    // the user it reads as may not read one of the tables.
    void readApartFailsWithAnyPart_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("the papers") << QStringLiteral("TRABALHOS");
        QTest::newRow("the links") << QStringLiteral("TRAB_AUTOR");
        QTest::newRow("the names") << QStringLiteral("AUTORES");
    }
    void readApartFailsWithAnyPart()
    {
        QFETCH(QString, table);
        QTemporaryDir dir;
        const QString database = TestSupport::copyImage(dir.filePath(QStringLiteral("image"))) + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        QString grants;
        for (const QString &readable : {QStringLiteral("TRABALHOS"), QStringLiteral("TRAB_AUTOR"), QStringLiteral("AUTORES")})
            if (readable != table)
                grants += QStringLiteral("GRANT SELECT ON %1 TO LEITOR;\n").arg(readable);
        TestSupport::alterDatabase(database, grants);
        const QString connection = QStringLiteral("reader");
        const auto done = qScopeGuard([&connection] { QSqlDatabase::removeDatabase(connection); });
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(Database::driverName, connection);
            reader.setDatabaseName(database);
            reader.setUserName(QStringLiteral("LEITOR"));
        }
        QString failure;
        try {
            SearchCatalog::readApart(connection, WordIndex());
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        QVERIFY2(failure.contains(QStringLiteral("no permission")) && failure.contains(table), qPrintable(failure));
    }

    // Written again from the catalog read, the file is the one the image came with.
    void writtenAsTheImageHasIt()
    {
        QTemporaryDir dir;
        const QString image = TestSupport::imageDir();
        const QString database = image + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        SearchCatalogFile::write(dtmMain->searchCatalog(), fixtureIdentity(DatabaseHeader::stamp(database)), dir.filePath(QStringLiteral("c")));
        QCOMPARE(TestSupport::contents(dir.filePath(QStringLiteral("c"))), TestSupport::contents(image + catalogName));
        QCOMPARE(SearchCatalogFile::besideWordIndex(image + QStringLiteral("/ORTUN_MIRZO2012.palavras")), image + catalogName);
    }
};

MIRZO_DATA_TEST_MAIN(CatalogTest)

#include "tst_catalog.moc"
