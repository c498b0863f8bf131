// The image's search catalog and word index against a database served by a Firebird server,
// whose file the program cannot stamp, edited after they were made: taken only while the tables
// they were read from are unchanged, as the database's triggers count them; otherwise the
// catalog is read from the database and the index refused as made from another edition. A
// database that counts nothing (made before the count, or by other tools) is judged by its
// papers alone, as it always was.
#include "DataSupport.h"

#include "FirebirdServer.h"
#include "data/ConnectionSettings.h"
#include "data/DataSet.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/SearchCatalog.h"
#include "data/SearchCatalogFile.h"
#include "data/UdtmMain.h"
#include "data/WordIndex.h"
#include "data/WordIndexBuilder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

using Ids = QList<int>;

namespace {
const QString password = QStringLiteral("mirzo2012-test");
const QString databaseName = QStringLiteral("/ORTUN_MIRZO2012.GDB");

// The word index and the search catalog of an image, written from a database as the image
// maker writes them.
void writeIndexAndCatalog(const QString &image, const QString &database)
{
    const QString index = image + QStringLiteral("/ORTUN_MIRZO2012.palavras");
    buildWordIndex(database, image + QStringLiteral("/conteudo/res"), index);
    SearchCatalogFile::write(database, SearchCatalogFile::besideWordIndex(index));
}

} // namespace

class EditedTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        // The fixture's image as the maker makes it: the persons kept, with the triggers that
        // count the changes, and the index and catalog written after.
        TestSupport::copyImage(m_made.path());
        TestSupport::keepPersons(m_made.path() + databaseName);
        writeIndexAndCatalog(m_made.path(), m_made.path() + databaseName);
    }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    void takenOnlyWhileUnchanged_data()
    {
        QTest::addColumn<bool>("counting");  // the image made with the count, else as before it
        QTest::addColumn<QString>("change"); // made on the server's database after the image
        QTest::addColumn<bool>("remade");    // the index and catalog written again after it
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("words");
        QTest::addColumn<Ids>("expected");
        QTest::addColumn<bool>("catalogTaken");
        QTest::addColumn<bool>("indexTaken");
        const QString none;
        const QString renamed = QStringLiteral("UPDATE AUTORES SET NOME = 'Ricardo Alves' WHERE ID_AUT = 9;");
        const QString retitled = QStringLiteral("UPDATE TRABALHOS SET TITULO = 'Manejo de solos lateríticos no Cerrado' WHERE ID_TRA = 9;");
        QTest::newRow("unchanged") << true << none << false << "RICARDO" << none << none << "networks" << Ids{9} << true << true;
        QTest::newRow("an author renamed") << true << renamed << false << "ALVES" << none << none << none << Ids{9} << false << true;
        QTest::newRow("a title changed") << true << retitled << false << none << "LATERÍTICOS" << none << none << Ids{9} << false << false;
        QTest::newRow("an author added to a paper")
            << true << QStringLiteral("INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (5, 9, 2);") << false << "RICARDO" << none
            << none << none << Ids{5, 9} << false << true;
        QTest::newRow("a paper moved to another category")
            << true << QStringLiteral("UPDATE TRABALHOS SET ID_CTT = 2 WHERE ID_TRA = 9;") << false << "RICARDO" << none
            << QStringLiteral("Educação, Saúde e Sociedade") << none << Ids{9} << false << false;
        // The catalog holds the papers' categories by key; their names are the database's.
        QTest::newRow("a category renamed")
            << true << QStringLiteral("UPDATE CAT_TRABALHOS SET NOME_CAT = 'Ciências da Terra' WHERE ID_CTT = 1;") << false
            << "RICARDO" << none << QStringLiteral("Ciências da Terra") << "networks" << Ids{9} << true << true;
        QTest::newRow("a trigger made inactive")
            << true << QStringLiteral("ALTER TRIGGER AUTOR_LISTA_AUTORES INACTIVE;") << false << "RICARDO" << none << none << none
            << Ids{9} << false << true;
        QTest::newRow("renamed, then both written again") << true << renamed << true << "ALVES" << none << none << none << Ids{9} << true
                                                          << true;
        QTest::newRow("retitled, then both written again")
            << true << retitled << true << none << none << none << "lateríticos" << Ids{9} << true << true;
        QTest::newRow("an image made before the count") << false << none << false << "RICARDO" << none << none << "networks" << Ids{9}
                                                        << true << true;
    }
    void takenOnlyWhileUnchanged()
    {
        QFETCH(bool, counting);
        QFETCH(QString, change);
        QFETCH(bool, remade);
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, category);
        QFETCH(QString, words);
        QFETCH(Ids, expected);
        QFETCH(bool, catalogTaken);
        QFETCH(bool, indexTaken);

        // The program's folder holds the index and the catalog; the server, the database.
        QTemporaryDir image;
        TestSupport::copyImage(image.path(), counting ? m_made.path() : TestSupport::imageDir());
        const QString served = m_server.dataDir() + QStringLiteral("/%1").arg(++m_served) + databaseName;
        QVERIFY(QDir().mkpath(QFileInfo(served).path()) && QFile::rename(image.path() + databaseName, served));
        if (!change.isEmpty())
            TestSupport::alterDatabase(served, change);
        if (remade)
            writeIndexAndCatalog(image.path(), served);
        TestSupport::writeSettings(image.path(), m_server.attachName(served), QStringLiteral("SYSDBA"), password);

        ProgramDirectory::setOverride(image.path());
        const auto done = qScopeGuard([] {
            TestSupport::destroyDataModule();
            ProgramDirectory::setOverride({});
        });
        dtmMain = new TdtmMain;
        dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
        QVERIFY(!ConnectionSettings::isLocal(dtmMain->IBdbMain->databaseName()));
        dtmMain->readSearchCatalogAhead(); // as the start window does once painted
        const Queries::SearchCriteria criteria {!author.isNull(), author, !title.isNull(), title, !category.isNull(), category,
                                                !words.isNull(), words};
        QCOMPARE(TestSupport::searched(criteria), expected);
        QCOMPARE(dtmMain->searchCatalog().stored(), catalogTaken);
        QCOMPARE(dtmMain->wordIndex().state() == WordIndex::State::Belongs, indexTaken);

        // The co-authors the catalog gives are the links the engine reads, for each author and
        // for a person of several names.
        std::vector<std::vector<int>> asked;
        for (const int author : dtmMain->IBqryAgenda->readKeys({QStringLiteral("SELECT ID_AUT FROM AUTORES"), {}, std::nullopt}))
            asked.push_back({author});
        asked.push_back({5, 9});
        for (const std::vector<int> &authors : asked) {
            std::vector<int> engine = dtmMain->IBqryAgenda->readKeys(Queries::coauthors(authors));
            std::sort(engine.begin(), engine.end());
            QCOMPARE(dtmMain->searchCatalog().coauthors(authors), engine);
        }
    }

private:
    FirebirdServer m_server {password};
    QTemporaryDir m_made;
    int m_served = 0;
};

MIRZO_DATA_TEST_MAIN(EditedTest)

#include "tst_edited.moc"
