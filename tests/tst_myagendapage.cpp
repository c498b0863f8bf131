// The visitor's agenda in the browser window: the star on the abstract page, the agenda page with
// a clash and a gap, unstarring, forgetting, a damaged file reported, the agenda kept from one
// window to the next; the Now page by the test's clock; the entries that lead there.
#include "TestSupport.h"

#include "browser/UfrmMain.h"
#include "browser/ContentViewer.h"
#include "browser/VisitorFiles.h"
#include "browser/pages/AbstractPage.h"
#include "browser/pages/MyAgendaPage.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "browser/widgets/RowStars.h"
#include "data/AgendaStore.h"
#include "data/NowSchedule.h"
#include "data/UdtmMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace TestSupport;

namespace {

// Every row of a tree, children indented by two spaces, columns joined by " | ".
QStringList rowsOf(QTreeWidget *tree)
{
    // Walks the tree depth first, so a row comes right before its own children, as on screen. The
    // lambda is held in a std::function because it has to call itself by name.
    QStringList rows;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        QStringList texts;
        for (int c = 0; c < item->columnCount(); ++c)
            texts << item->text(c);
        // Only empty columns at the end are dropped. An empty first column stays: a paper without
        // a time, one level deep, reads "   | ★ Title", which is two spaces of indent, the empty
        // text and then the separator.
        while (!texts.isEmpty() && texts.constLast().isEmpty())
            texts.removeLast();
        rows << QString(depth * 2, QLatin1Char(' ')) + texts.join(QStringLiteral(" | "));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return rows;
}

QString text(const QString &name)
{
    // The name must be that of a QLabel in the open window, because the result of the cast is used
    // without a check.
    return qobject_cast<QLabel *>(named(frmMain, name))->text();
}

// A picture of the window into the folder MIRZO_SHOTS names, when it names one.
void shoot(const QString &file)
{
    // With the variable unset the folder is empty and no picture is taken. The result of save() is
    // not looked at, so a picture that cannot be written does not fail a test.
    const QString folder = qEnvironmentVariable("MIRZO_SHOTS");
    if (!folder.isEmpty())
        frmMain->grab().save(QDir(folder).filePath(file));
}

} // namespace

// Each test gets a fresh browser window from init() and loses it, the test clock and the agenda
// folder in cleanup(). What joins the tests is global: frmMain, dtmMain, the store's folder and
// the clock. A test that changes the folder must therefore put it back itself, while the clock is
// put back for it.
class MyAgendaPageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

    QString agendaFile() const
    {
        // The name is made from the congress of the open data module, so this can be called only
        // while the fixture is open. A test that closes it first has to write the file name out.
        return QDir(AgendaStore::folder()).filePath(AgendaStore::fileName(dtmMain->congress()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        // Set before init() opens the first window, so that the stores the windows make work in
        // the temporary folder from the start.
        AgendaStore::setFolder(m_data.filePath(QStringLiteral("mirzo2012")));
    }
    void init()
    {
        QVERIFY(openBrowserFixture());
        // One size for every test, so that the rows, columns and pictures do not depend on the
        // size a window happens to open with.
        frmMain->resize(980, 643);
    }
    void cleanup()
    {
        // Done here and not at the end of a test, because cleanup() also runs after a failed check
        // has left the test early. An empty function brings the system's clock back.
        NowSchedule::setClock({});
        const QStringList boxes = closeBrowserFixture();
        // Text returned on closing fails the test and becomes its message. After a failure already
        // recorded this is let pass, so that the first cause is the one reported.
        QVERIFY2(boxes.isEmpty() || QTest::currentTestFailed(), qPrintable(boxes.join(u'\n')));
        // Comes after the window is closed, and gives the next test an empty agenda: a star kept
        // by one test would otherwise be read by the store of the next.
        QDir(AgendaStore::folder()).removeRecursively();
    }

    void entriesLeadToTheAgendaAndNow_data()
    {
        // Pages travel as int. QFETCH asks for exactly the type the column was declared with,
        // hence the int() around each page in the rows and in the comparison.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("to");
        QTest::newRow("menu: my agenda") << int(TfrmMain::tbsPrincipal) << "btMenuMinhaAgenda" << int(TfrmMain::tbMinhaAgenda);
        QTest::newRow("menu label: now") << int(TfrmMain::tbsPrincipal) << "lblMenuAgora" << int(TfrmMain::tbAgora);
        QTest::newRow("days: now") << int(TfrmMain::tbSessao) << "btDiasAgora" << int(TfrmMain::tbAgora);
        QTest::newRow("days: my agenda") << int(TfrmMain::tbSessao) << "btDiasMinhaAgenda" << int(TfrmMain::tbMinhaAgenda);
        QTest::newRow("now: my agenda") << int(TfrmMain::tbAgora) << "btMinhaAgendaDoAgora" << int(TfrmMain::tbMinhaAgenda);
        QTest::newRow("agenda: now") << int(TfrmMain::tbMinhaAgenda) << "btAgoraDaAgenda" << int(TfrmMain::tbAgora);
        QTest::newRow("agenda: menu") << int(TfrmMain::tbMinhaAgenda) << "SpeedButton21" << int(TfrmMain::tbsPrincipal);
    }
    void entriesLeadToTheAgendaAndNow()
    {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, to);
        // Goes straight to the starting page, so each row tests one entry alone and not the way
        // that leads to it.
        frmMain->showPage(from);
        clickNamed(frmMain, button);
        QCOMPARE(frmMain->currentPage(), to);
        QVERIFY(!QFileInfo::exists(agendaFile())); // looking writes nothing
    }

    // Every list of papers: a click on another row's star stars that paper and opens nothing; on
    // the current row * and Ctrl+D and the bar's button toggle it, and the button says which paper.
    void starsOnEveryList_data()
    {
        // Four lists share two grids: the first two rows use DBCtrlGrid2, the last two
        // dbctgAgenda, each with its own button. The list's name chooses how the data is loaded
        // below and also names the picture.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("button");
        QTest::newRow("search result") << "search" << "DBCtrlGrid2" << "btEstrelaLista";
        QTest::newRow("all by title") << "titles" << "DBCtrlGrid2" << "btEstrelaLista";
        QTest::newRow("an author's papers") << "author" << "dbctgAgenda" << "btEstrelaAgenda";
        QTest::newRow("a session's papers") << "session" << "dbctgAgenda" << "btEstrelaAgenda";
    }
    void starsOnEveryList()
    {
        QFETCH(QString, list);
        QFETCH(QString, grid);
        QFETCH(QString, button);
        if (list == QLatin1String("search")) {
            Queries::SearchCriteria criteria;
            criteria.byTitle = true;
            // The search has to bring at least two papers, which is checked below for every list.
            // A narrower title could leave only one row and no other star to click.
            criteria.title = QStringLiteral("E");
            dtmMain->search(criteria);
            frmMain->showPapersList(BrowserPage::PapersListBack::ToSearch);
        } else if (list == QLatin1String("titles")) {
            dtmMain->allByTitle();
            frmMain->showPapersList(BrowserPage::PapersListBack::None);
        } else if (list == QLatin1String("author")) {
            dtmMain->openAuthors();
            DataSet &authors = *dtmMain->IBqryAutores;
            // The loop header has no step; the body moves the cursor. It stops on the author, or
            // at the end of the set if the name is not there, and the papers are then read for the
            // row it stopped on.
            for (authors.first(); !authors.eof() && authors.text(QStringLiteral("NOME")) != QStringLiteral("JOÃO PEREIRA SANTOS");)
                authors.next(); // two papers, in two sessions
            dtmMain->papersOfCurrentAuthor();
            frmMain->showAgenda(BrowserPage::AgendaOrigin::Authors);
        } else {
            dtmMain->openSessionDays();
            dtmMain->sessionsOfCurrentDay();
            // The order matters: days, then the sessions of the current day, then the papers of
            // the current session. The cursor has to be on the wanted session before its papers
            // are asked for.
            dtmMain->IBqrySessao->moveTo(1);
            dtmMain->papersOfCurrentSession();
            frmMain->showAgenda(BrowserPage::AgendaOrigin::Sessions);
        }
        const int page = frmMain->currentPage();
        auto *rows = qobject_cast<DBCtrlGrid *>(named(frmMain, grid));
        auto *star = qobject_cast<QAbstractButton *>(named(frmMain, button));
        DataSet &set = *rows->dataSource()->dataSet();
        // Row 0 stays current while the star of row 1 is clicked, so one row would not be enough.
        QVERIFY(set.recordCount() >= 2);
        set.first();
        const QString current = set.text(QStringLiteral("ID_TRA"));
        const QString second = set.textAt(1, QStringLiteral("ID_TRA"));
        AgendaStore &agenda = dtmMain->myAgenda();
        // The agenda starts empty, so the button must say "not in my agenda", followed by the
        // title of the current row.
        QCOMPARE(star->accessibleName(), QStringLiteral("Fora da minha agenda / Not in my agenda: ") + set.text(QStringLiteral("TITULO")));

        // Row 1 is not current, so the click goes to the grid itself, at the centre of the star's
        // rectangle in the grid's own coordinates.
        QTest::mouseClick(rows, Qt::LeftButton, {}, RowStars::starRect(rows->panelRect(1)).center());
        QVERIFY(agenda.contains(second));
        QCOMPARE(set.recNo(), 0);              // the row stays where it was
        QCOMPARE(frmMain->currentPage(), page); // and no abstract opened
        shoot(QStringLiteral("stars-") + list + QStringLiteral(".png"));

        rows->setFocus();
        // Four ways to toggle follow on the same paper: * puts it in, Ctrl+D takes it out, the
        // button puts it in, and the click on its own star takes it out. Each check expects the
        // opposite of the one before, so a way that does nothing is noticed.
        QTest::keyClick(rows, Qt::Key_Asterisk);
        QVERIFY(agenda.contains(current));
        QCOMPARE(star->accessibleName(), QStringLiteral("Na minha agenda / In my agenda: ") + set.text(QStringLiteral("TITULO")));
        QTest::keyClick(rows, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!agenda.contains(current));
        star->click();
        QVERIFY(agenda.contains(current));
        // The current row's star lies on its panel's controls.
        const QPoint onPanel = rows->currentPanel()->mapFrom(rows, RowStars::starRect(rows->panelRect(0)).center());
        // The star's place is known in the grid's coordinates, but mouseClick() takes the point in
        // those of the widget it is sent to, here the current panel. That is why it was mapped
        // first.
        QTest::mouseClick(rows->currentPanel(), Qt::LeftButton, {}, onPanel);
        QVERIFY(!agenda.contains(current));
        QCOMPARE(frmMain->currentPage(), page);
        // Four toggles leave the current paper out, and only the one starred by the first click
        // remains: none of them touched the other row.
        QCOMPARE(agenda.papers(), QStringList{second});
        agenda.forget();
    }

    // A double click on a star toggles it once, as its first click does, and opens nothing:
    // on another row's panel and on the current row's controls alike.
    void doubleClickOnAStarTogglesItOnce_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("another row's star") << 1;
        QTest::newRow("the current row's star, on its controls") << 0;
    }
    void doubleClickOnAStarTogglesItOnce()
    {
        QFETCH(int, row);
        dtmMain->allByTitle();
        frmMain->showPapersList(BrowserPage::PapersListBack::None);
        auto *rows = qobject_cast<DBCtrlGrid *>(named(frmMain, QStringLiteral("DBCtrlGrid2")));
        DataSet &set = *rows->dataSource()->dataSet();
        const QString paper = set.textAt(row, QStringLiteral("ID_TRA"));
        // Row 0 is the current row and its star is covered by the panel's controls, so the panel
        // gets the events. For row 1 the grid gets them.
        QWidget *target = row == 0 ? rows->currentPanel() : static_cast<QWidget *>(rows);
        const QPoint at = target->mapFrom(rows, RowStars::starRect(rows->panelRect(row)).center());
        // A real double click reaches a widget as press, release, double click, release. The three
        // calls play that sequence, so a handler that toggles on both the press and the double
        // click is caught.
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        // One toggle leaves exactly this paper in the agenda; a second would take it out again and
        // leave the list empty.
        QCOMPARE(dtmMain->myAgenda().papers(), QStringList{paper});
        QCOMPARE(set.recNo(), 0);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        dtmMain->myAgenda().forget();
    }

    // The star says which paper and whether it is starred; the agenda is kept for the next window.
    void starOnTheAbstractPageKeptForTheNextRun()
    {
        frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList);
        auto *star = qobject_cast<QAbstractButton *>(named(frmMain, QStringLiteral("btEstrela")));
        QCOMPARE(star->accessibleName(),
                 QStringLiteral("Fora da minha agenda / Not in my agenda: Agroecologia e segurança alimentar no semiárido baiano"));
        clickNamed(frmMain, QStringLiteral("btEstrela"));
        QCOMPARE(star->accessibleName(),
                 QStringLiteral("Na minha agenda / In my agenda: Agroecologia e segurança alimentar no semiárido baiano"));
        QVERIFY(star->isChecked());
        // The file is there while the window is still open: a star is written when it is given,
        // not on closing.
        QVERIFY(QFileInfo::exists(agendaFile()));
        // Another window, another data module: the star is still there.
        closeBrowserFixture();
        // The folder is removed only in cleanup(), so the new window's store finds the file
        // written by the first.
        QVERIFY(openBrowserFixture());
        frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::Agenda);
        // The pointer from before belongs to the window that was closed; the button has to be
        // looked up again in the new one.
        star = qobject_cast<QAbstractButton *>(named(frmMain, QStringLiteral("btEstrela")));
        QVERIFY(star->isChecked());
        clickNamed(frmMain, QStringLiteral("btEstrela"));
        QVERIFY(!dtmMain->myAgenda().contains(QStringLiteral("1")));
        // A paper that is not published has no star to give.
        frmMain->openAbstract(QStringLiteral("11"), BrowserPage::AbstractOrigin::PapersList);
        // Same window, same button: opening another abstract changes its state, so the pointer is
        // still the right one.
        QVERIFY(!star->isEnabled());
    }

    // Papers 1 (Sala 2) and 4 (Auditório) at 14:00 clash, each naming the other; four hours are free
    // after the opening lecture; the poster session clashes with nothing; paper 9 is in no session.
    void agendaWithAClashAndAGap()
    {
        // Starred in another order than the one shown. The plan sorts by day, time and room, so 4
        // (Auditório) comes before 1 (Sala 2), though both start at 14:00.
        for (const char *id : {"13", "1", "4", "3", "9"})
            dtmMain->myAgenda().setStarred(QString::fromLatin1(id), true);
        frmMain->showPage(TfrmMain::tbMinhaAgenda);
        auto *list = qobject_cast<QTreeWidget *>(named(frmMain, QStringLiteral("lvwMinhaAgenda")));
        const QStringList rows = rowsOf(list);
        // Day headings stand at the left, papers and free time one level in, clashes one level
        // below their paper. The free time is the end of the lecture to the next start: 10:00 to
        // 14:00, 240 minutes, written "4 h 00".
        const QStringList expected{
            "15/10/2012 - Segunda-feira",
            "  08:30 - 10:00 | ★ Água e desafios da pesquisa interdisciplinar no Brasil | Conferência de abertura | Auditório Principal",
            "  Livre / Free | 10:00 - 14:00 (4 h 00)",
            "  ⚠ 14:00 - 15:30 | ★ Modelo SIS_2012 de vigilância em saúde escolar | Comunicações orais II - Educação e saúde | Auditório Principal",
            "    Conflito / Clash | com / with: Agroecologia e segurança alimentar no semiárido baiano | Comunicações orais I - "
            "Agroecologia e pós-colheita, Sala 2 - Bloco B, 15/10/2012 14:00 - 15:30",
            "  ⚠ 14:00 - 15:30 | ★ Agroecologia e segurança alimentar no semiárido baiano | Comunicações orais I - Agroecologia e "
            "pós-colheita | Sala 2 - Bloco B",
            "    Conflito / Clash | com / with: Modelo SIS_2012 de vigilância em saúde escolar | Comunicações orais II - Educação e "
            "saúde, Auditório Principal, 15/10/2012 14:00 - 15:30",
            "16/10/2012 - Terça-feira",
            "  até 12:00 / until 12:00 | ★ Os 30 anos da extensão rural no Recôncavo | Sessão de pôsteres I | Sala 1 - Bloco A",
            "Fora da programação / Not in the programme",
            "   | ★ Manejo de solos degradados no Cerrado"};
        QCOMPARE(rows, expected);
        // The second number counts papers that clash, not pairs: 1 against 4 is one clash and
        // gives 2.
        QCOMPARE(text(QStringLiteral("lblMinhaAgenda1")),
                 QStringLiteral("Minha agenda / My agenda: 5 trabalho(s), 2 em conflito / paper(s), 2 clashing"));
        QVERIFY(text(QStringLiteral("lblOndeAgenda")).endsWith(QDir::toNativeSeparators(agendaFile())));
        shoot(QStringLiteral("my-agenda-clash.png"));

        // Unstarring the current row takes the clash away from the other paper too.
        list->setCurrentItem(list->topLevelItem(0)->child(2));
        // Child 2 of the first day is paper 4: the lecture is 0 and the free time 1. Clash lines
        // are children of their paper and do not shift the count.
        clickNamed(frmMain, QStringLiteral("btTirarDaAgenda"));
        QVERIFY(!dtmMain->myAgenda().contains(QStringLiteral("4")));
        QVERIFY(!rowsOf(list).join(u'\n').contains(QStringLiteral("Conflito")));

        clickNamed(frmMain, QStringLiteral("btEsquecerAgenda"));
        QVERIFY(!QFileInfo::exists(agendaFile()));
        QCOMPARE(rowsOf(list), QStringList{"Nenhum trabalho na agenda / No paper in the agenda"});
    }

    // A click on a paper's title, or Enter on its row, opens its abstract, once, with the way back
    // to the agenda at that row; a clash's title opens the other paper; a click elsewhere on the row
    // only selects it (for Unstar), and a day's heading opens nothing.
    void rowOpensItsAbstract_data()
    {
        // An empty "opened" means that nothing may open. The column matters only for clicks; Enter
        // acts on the whole row.
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("opened");
        const QString paper1 = QStringLiteral("★ Agroecologia e segurança alimentar no semiárido baiano");
        const QString clash1 = QStringLiteral("com / with: Agroecologia e segurança alimentar no semiárido baiano");
        QTest::newRow("click on a title") << paper1 << 1 << false << "1";
        QTest::newRow("Enter on a row") << paper1 << 0 << true << "1";
        QTest::newRow("click on a clash's title") << clash1 << 1 << false << "1";
        QTest::newRow("click on the time") << paper1 << 0 << false << "";
        QTest::newRow("click on a day") << "15/10/2012 - Segunda-feira" << 0 << false << "";
        QTest::newRow("Enter on a day") << "15/10/2012 - Segunda-feira" << 0 << true << "";
    }
    void rowOpensItsAbstract()
    {
        QFETCH(QString, row);
        QFETCH(int, column);
        QFETCH(bool, enter);
        QFETCH(QString, opened);
        // Both papers are needed: the clash line that names paper 1 stands under paper 4, and
        // exists only while both are starred.
        for (const char *id : {"1", "4"})
            dtmMain->myAgenda().setStarred(QString::fromLatin1(id), true);
        frmMain->showPage(TfrmMain::tbMinhaAgenda);
        auto *list = qobject_cast<QTreeWidget *>(named(frmMain, QStringLiteral("lvwMinhaAgenda")));
        // Headings have their text in column 0, titles and clashes in column 1, so both are
        // searched, at every depth. The match is exact, which keeps "★ title" apart from "com /
        // with: title"; more than one hit would make the test ambiguous.
        const QList<QTreeWidgetItem *> found = list->findItems(row, Qt::MatchExactly | Qt::MatchRecursive, 0)
                                               + list->findItems(row, Qt::MatchExactly | Qt::MatchRecursive, 1);
        QCOMPARE(found.size(), 1);
        QTreeWidgetItem *item = found.constFirst();
        int opens = 0;
        // Counts the requests instead of looking only at the page reached: a click answered twice
        // would end on the same page, but give 2 here.
        connect(frmMain->myAgendaPage(), &BrowserPage::abstractRequested, this, [&opens] { ++opens; });
        if (enter) {
            list->setCurrentItem(item);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            // The item's rectangle spans the whole row, in viewport coordinates, and is cut down
            // to one column. The left edge must be set before the width: with a row of 0 to 899
            // and a column at 200, 300 wide, this gives 200 to 499. The other way round, moving
            // the left edge would shrink it to 200 to 299.
            QRect cell = list->visualItemRect(item);
            cell.setLeft(list->header()->sectionViewportPosition(column));
            cell.setWidth(list->header()->sectionSize(column));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        }
        if (opened.isEmpty()) {
            QCOMPARE(opens, 0);
            QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbMinhaAgenda));
            // Asked only after a click. For Enter the test itself made the row current, so the
            // check would prove nothing.
            if (!enter)
                QCOMPARE(list->currentItem(), item);
            return;
        }
        QCOMPARE(opens, 1);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPdf));
        // The slash before and the ending after the id make the match exact: "/trab_1.htm" does
        // not fit the page of paper 11.
        QVERIFY(frmMain->abstractPage()->wbResumo()->requestedPath().endsWith(QStringLiteral("/trab_") + opened + QStringLiteral(".htm")));
        QCOMPARE(qobject_cast<QAbstractButton *>(named(frmMain, QStringLiteral("btEstrela")))->accessibleName(),
                 QStringLiteral("Na minha agenda / In my agenda: Agroecologia e segurança alimentar no semiárido baiano"));
        // isVisibleTo() tells whether the button would show with the window shown, so the answer
        // does not depend on the window being on screen.
        QVERIFY(!named(frmMain, QStringLiteral("bttitle"))->isVisibleTo(frmMain));
        QVERIFY(!named(frmMain, QStringLiteral("btsessiona"))->isVisibleTo(frmMain));
        shoot(QStringLiteral("abstract-from-my-agenda.png"));
        clickNamed(frmMain, QStringLiteral("btVoltarMinhaAgenda"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbMinhaAgenda));
        QVERIFY(list->currentItem());
        // The text has the star and no "com / with", so the current row is the paper's own. This
        // holds also when the abstract was opened from the clash line under paper 4.
        QCOMPARE(list->currentItem()->text(1), QStringLiteral("★ Agroecologia e segurança alimentar no semiárido baiano"));
    }

    // The whole agenda as one calendar, named for it, in the organizers' case, one event per
    // session a starred paper is in; the same UIDs as any other export of those papers.
    void exportTheAgenda()
    {
        QString suggested;
        const QString target = m_data.filePath(QStringLiteral("agenda.ics"));
        // Stands in for the save dialog: it notes the name the program suggests and answers with
        // the test's own path, so the two can be checked apart.
        VisitorFiles::setSaveChooser([&](QWidget *, const QString &, const QString &name, const QString &) {
            suggested = name;
            return target;
        });
        for (const char *id : {"1", "6"})
            dtmMain->myAgenda().setStarred(QString::fromLatin1(id), true);
        frmMain->showPage(TfrmMain::tbMinhaAgenda);
        clickNamed(frmMain, QStringLiteral("btExportarMinhaAgenda"));
        // The chooser holds references to locals of this test and is set globally, so it must be
        // taken away before they go out of scope.
        VisitorFiles::setSaveChooser({});
        QCOMPARE(suggested, QStringLiteral("mirzo2012_minha-agenda.ics"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // iCalendar folds long lines with a line break and a space. Joining them again keeps the
        // searches below from depending on where a line was cut.
        const QString calendar = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n "), QString());
        QCOMPARE(calendar.count(QStringLiteral("BEGIN:VEVENT")), 2);
        QVERIFY(calendar.contains(QStringLiteral("UID:trab1-sessao1@mirzo2012")));
        QVERIFY(calendar.contains(QStringLiteral("UID:trab6-sessao6@mirzo2012")));
        QVERIFY(calendar.contains(QStringLiteral("SUMMARY:Agroecologia e segurança alimentar no semiárido baiano")));
    }

    void damagedFileIsReported()
    {
        // init() has already opened a window. It is closed so that the file is in place before the
        // next window makes its store. From here on agendaFile() has no data module to ask.
        closeBrowserFixture();
        QDir().mkpath(AgendaStore::folder());
        const QString path = QDir(AgendaStore::folder()).filePath(QStringLiteral("mirzo2012_2012-10-15_2012-10-17.agenda.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ not an agenda");
        file.close();
        QVERIFY(openBrowserFixture());
        frmMain->showPage(TfrmMain::tbMinhaAgenda);
        // Waits for the message while events are processed, so it may arrive some time after the
        // page is shown.
        QTRY_COMPARE(RecordingReporter::messages().size(), 1);
        QVERIFY(RecordingReporter::messages().takeFirst().contains(QStringLiteral("foi posta de lado em")));
        QVERIFY(!QFileInfo::exists(path));
    }

    void folderThatCannotBeWritten()
    {
        closeBrowserFixture();
        // An ordinary file takes the place of the parent folder, so the agenda's folder cannot be
        // made, whatever rights the user running the test has.
        QFile blocker(m_data.filePath(QStringLiteral("arquivo")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        AgendaStore::setFolder(m_data.filePath(QStringLiteral("arquivo/mirzo2012")));
        QVERIFY(openBrowserFixture());
        dtmMain->myAgenda().setStarred(QStringLiteral("6"), true);
        frmMain->showPage(TfrmMain::tbMinhaAgenda);
        QVERIFY(text(QStringLiteral("lblOndeAgenda")).contains(QStringLiteral("esta agenda vale só nesta sessão")));
        // Two rows: the heading of the day and paper 6, starred in memory although nothing can be
        // kept.
        QCOMPARE(rowsOf(qobject_cast<QTreeWidget *>(named(frmMain, QStringLiteral("lvwMinhaAgenda")))).size(), 2);
        // The folder is global and init() does not set it again. Left as it was, the tests that
        // follow would also run without a file.
        AgendaStore::setFolder(m_data.filePath(QStringLiteral("mirzo2012")));
    }

    void nowBetweenSessions()
    {
        // Half an hour before the two sessions of 14:00: none is running, and both start within
        // the hour.
        NowSchedule::setClock([] { return QDateTime(QDate(2012, 10, 15), QTime(13, 30), QTimeZone("America/Sao_Paulo")); });
        dtmMain->myAgenda().setStarred(QStringLiteral("1"), true);
        frmMain->showPage(TfrmMain::tbAgora);
        QCOMPARE(text(QStringLiteral("lblAgora1")), QStringLiteral("Agora / Now: 15/10/2012 13:30 (America/Sao_Paulo)"));
        QCOMPARE(text(QStringLiteral("lblAgora2")), QStringLiteral("Nenhuma sessão agora / No session now"));
        // Both sessions start together. The one holding the starred paper comes first, with that
        // paper first in it, and the titles of a session share one cell, parted by line breaks.
        QCOMPARE(rowsOf(qobject_cast<QTreeWidget *>(named(frmMain, QStringLiteral("lvwAgora")))),
                 (QStringList{"Agora / Now", "   | Nenhuma sessão / No session", "Na próxima hora / Within the hour",
                              "  14:00 - 15:30 | Comunicações orais I - Agroecologia e pós-colheita | Sala 2 - Bloco B | ★ Agroecologia e "
                              "segurança alimentar no semiárido baiano\nRedução de 30% nas perdas pós-colheita de tomate",
                              "  14:00 - 15:30 | Comunicações orais II - Educação e saúde | Auditório Principal | Modelo SIS_2012 de "
                              "vigilância em saúde escolar\nEducação ambiental em comunidades ribeirinhas"}));
        shoot(QStringLiteral("now-between-sessions.png"));
        // Two weeks before the first day. The open page is asked to read the clock again with its
        // button; cleanup() puts the real clock back.
        NowSchedule::setClock([] { return QDateTime(QDate(2012, 10, 1), QTime(9, 0), Qt::UTC); });
        clickNamed(frmMain, QStringLiteral("btAtualizarAgora"));
        QCOMPARE(text(QStringLiteral("lblAgora2")),
                 QStringLiteral("O congresso começa em 15/10/2012 às 08:30 / The congress starts on 15/10/2012 at 08:30"));
    }
};

MIRZO_TEST_MAIN(MyAgendaPageTest)
#include "tst_myagendapage.moc"
