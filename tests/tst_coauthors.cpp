// The agenda of an author names the author and lists the co-authors; choosing one, by a click or
// from the keyboard, shows that co-author's papers, name and co-authors.
#include "TestSupport.h"

#include "browser/UfrmMain.h"
#include "browser/pages/AuthorsPage.h"
#include "data/DataSet.h"
#include "data/UdtmMain.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QListWidget>

using TestSupport::clickNamed;
using TestSupport::named;

namespace {
QListWidget *coauthorsList()
{
    return qobject_cast<QListWidget *>(named(frmMain, QStringLiteral("lstCoautores")));
}

QStringList coauthorsShown()
{
    QStringList names;
    for (int row = 0; row < coauthorsList()->count(); ++row)
        names << coauthorsList()->item(row)->text();
    return names;
}

QString authorShown()
{
    return qobject_cast<QLabel *>(named(frmMain, QStringLiteral("lblAutorAgenda")))->text();
}

// The agenda of an author, as the authors list opens it.
void openAuthor(const QString &name)
{
    frmMain->authorsPage()->showList();
    DataSet &authors = *dtmMain->IBqryAutores;
    for (authors.first(); !authors.eof() && authors.text(QStringLiteral("NOME")) != name; authors.next()) {
    }
    QVERIFY2(!authors.eof(), qPrintable(name));
    TestSupport::act([] { QMetaObject::invokeMethod(frmMain->authorsPage(), "DBGrid1DblClick"); });
    QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAgenda));
}

QStringList agendaPapers()
{
    return TestSupport::rows(*dtmMain->IBqryAgenda, {QStringLiteral("ID_TRA")});
}
} // namespace

class CoauthorsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(TestSupport::openBrowserFixture()); }
    void cleanup() { QCOMPARE(TestSupport::closeBrowserFixture(), QStringList()); }

    void authorAndCoauthorsShown()
    {
        openAuthor(QStringLiteral("JÉSSICA CONCEIÇÃO"));
        QCOMPARE(authorShown(), QStringLiteral("Autor / Author: JÉSSICA CONCEIÇÃO"));
        QVERIFY(coauthorsList()->isVisible());
        QCOMPARE(coauthorsShown(), (QStringList {"JOSÉ LIMA", "JULIANA MOTA", "RENATA ALBUQUERQUE"}));
        // Named for screen readers: who, and where in the list.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(coauthorsList());
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Coautores / Co-authors"));
        QVERIFY(list->childCount() >= 3);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("JOSÉ LIMA, coautor 1 de 3 / co-author 1 of 3"));
        // Each written and told as the link it is.
        QCOMPARE(coauthorsList()->item(2)->toolTip(), QStringLiteral("Trabalhos de RENATA ALBUQUERQUE / Papers of RENATA ALBUQUERQUE"));
        QVERIFY(coauthorsList()->item(2)->font().underline());
        QCOMPARE(coauthorsList()->item(2)->foreground().color(), QColor(0x00, 0x00, 0x80));
        if (const QString shots = qEnvironmentVariable("MIRZO_SCREENSHOTS"); !shots.isEmpty())
            frmMain->grab().save(QDir(shots).filePath(QStringLiteral("author-coauthors.png")));
    }

    void clickOpensTheCoauthorsPapers()
    {
        openAuthor(QStringLiteral("JÉSSICA CONCEIÇÃO"));
        QListWidget *list = coauthorsList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAgenda));
        QCOMPARE(dtmMain->IBqryAutores->text(QStringLiteral("NOME")), QStringLiteral("JOSÉ LIMA"));
        QCOMPARE(authorShown(), QStringLiteral("Autor / Author: JOSÉ LIMA"));
        QCOMPARE(agendaPapers(), (QStringList {"7", "8"})); // the text rule: JOSÉ LIMA NETO's too
        QCOMPARE(coauthorsShown(), QStringList {"JÉSSICA CONCEIÇÃO"});
        // The way back is to the authors list, at the co-author now chosen.
        clickNamed(frmMain, QStringLiteral("btauthors"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAutores));
        QCOMPARE(dtmMain->IBqryAutores->text(QStringLiteral("NOME")), QStringLiteral("JOSÉ LIMA"));
    }

    void keyboardReachesAndOpensACoauthor()
    {
        openAuthor(QStringLiteral("ANA PAULA SOUZA"));
        QCOMPARE(coauthorsShown(), (QStringList {"HELENA BARROS", "PAULA SOUZA LIMA"}));
        // Tab reaches the list from the agenda's panels.
        QWidget *agenda = named(frmMain, QStringLiteral("dbctgAgenda"));
        agenda->setFocus();
        for (int i = 0; i < 40 && QApplication::focusWidget() != coauthorsList(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), coauthorsList());
        QTest::keyClick(coauthorsList(), Qt::Key_Right);
        QTest::keyClick(coauthorsList(), Qt::Key_Return);
        QCOMPARE(dtmMain->IBqryAutores->text(QStringLiteral("NOME")), QStringLiteral("PAULA SOUZA LIMA"));
        QCOMPARE(agendaPapers(), QStringList {"4"});
        QCOMPARE(coauthorsShown(), (QStringList {"ANA PAULA SOUZA", "HELENA BARROS"}));
    }

    // A session's agenda names no author and lists no co-authors.
    void sessionAgendaHasNone()
    {
        openAuthor(QStringLiteral("JÉSSICA CONCEIÇÃO"));
        TestSupport::act([] { frmMain->showAgenda(BrowserPage::AgendaOrigin::Sessions); });
        QVERIFY(coauthorsList()->isHidden());
        QVERIFY(named(frmMain, QStringLiteral("lblAutorAgenda"))->isHidden());
    }
};

MIRZO_TEST_MAIN(CoauthorsTest)
#include "tst_coauthors.moc"
