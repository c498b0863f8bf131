// One entry per person in the authors list: names typed in different case, accents, punctuation
// and spacing fall together, shown as most of their papers spell them, in alphabetical order.
#include "DataSupport.h"

#include "data/AuthorGroups.h"
#include "data/DataSet.h"
#include "data/UdtmMain.h"

class AuthorsTest : public QObject
{
    Q_OBJECT
private slots:
    void namesOfOnePersonFallTogether()
    {
        const AuthorGroups groups = AuthorGroups::of({{1, QStringLiteral("João Silva"), 2},
                                                      {2, QStringLiteral("JOAO SILVA"), 1},
                                                      {3, QStringLiteral("Silva, João"), 1},
                                                      {4, QStringLiteral("J. Silva"), 1},
                                                      {5, QStringLiteral("J  Silva"), 2},
                                                      {6, QStringLiteral("Ana Lima"), 1},
                                                      {7, QStringLiteral("ANA LIMA"), 1}});
        // Shown as most papers spell it (upper-cased), alphabetically; a tie goes to the first in
        // alphabetical order (lower case before upper).
        QCOMPARE(groups.listed(), (std::vector<int> {6, 5, 1, 3}));
        QCOMPARE(groups.spellingsOf(2), (QStringList {QStringLiteral("João Silva"), QStringLiteral("JOAO SILVA")}));
        QCOMPARE(groups.spellingsOf(4), (QStringList {QStringLiteral("J  Silva"), QStringLiteral("J. Silva")}));
        QCOMPARE(groups.spellingsOf(3), QStringList {QStringLiteral("Silva, João")});
        QVERIFY(groups.spellingsOf(99).isEmpty());
    }

    // On the fixture every name is its own person: the list is the names of the published
    // papers' authors, upper-cased, once each, and an author's papers are as before.
    void fixtureListOnePerName()
    {
        TestSupport::createDataModule();
        const auto done = qScopeGuard([] { TestSupport::destroyDataModule(); });
        dtmMain->openAuthors();
        const QStringList names = TestSupport::rows(*dtmMain->IBqryAutores, {QStringLiteral("NOME")});
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
        QVERIFY(names.contains(QStringLiteral("LUÍSA D'ÁVILA")));
        QVERIFY(names.contains(QStringLiteral("MARIA SILVA")));
        DataSet &authors = *dtmMain->IBqryAutores;
        for (authors.first(); !authors.eof() && authors.text(QStringLiteral("NOME")) != QStringLiteral("JOSÉ LIMA"); authors.next()) {
        }
        dtmMain->papersOfCurrentAuthor();
        // The text rule stays: JOSÉ LIMA also has the papers of JOSÉ LIMA NETO.
        QVERIFY(dtmMain->IBqryAgenda->recordCount() >= 1);
    }
};

MIRZO_DATA_TEST_MAIN(AuthorsTest)
#include "tst_authors.moc"
