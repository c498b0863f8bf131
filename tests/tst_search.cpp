// The search page and the papers list, driven through their controls over the fixture.
#include "TestSupport.h"

#include "LikePattern.h"

#include "browser/widgets/DBCtrlGrid.h"
#include "data/DataSet.h"
#include "browser/pages/PapersListPage.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

using Ids = QList<int>;

namespace {
// The labels are compared as number plus this text, so three papers give "3 registro(s)
// encontrado(s) - register(s) found" and an empty result gives the same text after "0".
const QString found = QStringLiteral(" registro(s) encontrado(s) - register(s) found");
// Every published paper with an author link, in the search's order.
const Ids everyPaper{1, 13, 5, 7, 9, 4, 6, 3, 8, 2};
// The same papers by title (all papers by title).
const Ids byTitle{1, 13, 5, 7, 9, 4, 6, 3, 8, 2};

// Looks a control up by object name and casts it to T. A control of another class gives null just
// as a missing name does, and both end the run through qFatal, so callers may use the result
// without a check.
template <typename T = QWidget>
T *widget(const char *name)
{
    auto *result = qobject_cast<T *>(TestSupport::named(frmMain, QString::fromLatin1(name)));
    if (!result)
        qFatal("no %s", name);
    return result;
}

QLineEdit *edit(const char *name) { return widget<QLineEdit>(name); }
QCheckBox *check(const char *name) { return widget<QCheckBox>(name); }
QString resultText() { return widget<QLabel>("lblResultado")->text(); }
bool resultButtonShown() { return widget("SpeedButton5")->isVisibleTo(frmMain); }
// The one data set behind both the search page and the papers list. The tests read results from it
// directly, so it holds whatever was opened last, be it a search or the whole list by title.
DataSet &papers() { return *dtmMain->IBqryPesquisa; }

// Gives the ID_TRA of the rows in list order, so comparing with an expected list checks the
// sorting as well as the selection.
Ids ids()
{
    Ids result;
    for (int row = 0; row < papers().recordCount(); ++row)
        result.append(papers().textAt(row, QStringLiteral("ID_TRA")).toInt());
    return result;
}

// Types the text key by key (letters beyond ASCII included).
void type(QWidget *target, const QString &text)
{
    // The key code comes from the upper-case letter while the event's text stays as given: "é" is
    // sent with the code of "É" and the text "é". Any change of case seen in a field is therefore
    // the program's doing. An empty text sends nothing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void click(const char *name) { TestSupport::clickNamed(frmMain, QString::fromLatin1(name)); }

// A check box is clicked on its indicator, the way a visitor sets it by hand.
void setByHand(QCheckBox *box, bool checked)
{
    // A click toggles, so it is sent only when the state differs; the point 6 pixels from the left
    // edge at half height falls on the indicator.
    if (box->isChecked() != checked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // A failed comparison returns from this helper only. The test that called it is marked as
    // failed but goes on to its next line.
    QCOMPARE(box->isChecked(), checked);
}

// Goes by way of the start page because the entry control clicked next is there. Entering clears
// the texts and their boxes but keeps ckcategoria, which init() resets.
void enterSearchPage()
{
    frmMain->showPage(TfrmMain::tbsPrincipal);
    click("SpeedButton3");
}

// Searches the papers of an author and shows them in the papers list.
void showAuthorsPapers(const QString &typed)
{
    // SpeedButton6 runs the search and SpeedButton5 opens its result. The second is shown only
    // when something was found, so the typed author must have at least one listed paper.
    enterSearchPage();
    type(edit("edtAutor"), typed);
    click("SpeedButton6");
    click("SpeedButton5");
}

} // namespace

// One browser window and one database serve all the tests, so each test first brings the window to
// a known page, mostly through enterSearchPage(). From there it types, clicks SpeedButton6 to
// search and, where the list is wanted, SpeedButton5 to open it. Results are checked twice over:
// in the shared data set and in what the labels, buttons and current page show. Error messages and
// page navigations are recorded rather than shown, and init() empties both records before each
// test.
class SearchTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::createBrowser();
        // A plain widget is enough as the start window. The browser window gets only a bare
        // pointer to it, so it has to live until that window is gone.
        m_start = std::make_unique<QWidget>();
        frmMain->setStartWindow(m_start.get());
        frmMain->show();
        // Mouse clicks and focus need a window that is really on screen, so no test starts before
        // it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    }
    void cleanupTestCase()
    {
        // The program's objects go first because the browser window still points to the start
        // widget; resetting m_start earlier would leave it a dangling pointer.
        TestSupport::destroyAll();
        m_start.reset();
    }
    void init()
    {
        // This box survives entering the search page. Without the reset, a category row would
        // leave it checked and narrow the searches of the tests that follow.
        check("ckcategoria")->setChecked(false);
        RecordingReporter::messages().clear();
        RecordingBackend::navigations().clear();
    }
    // A message nobody expected fails the test that caused it. A test that provokes one on purpose
    // has to check it and clear the record before it ends.
    void cleanup() { QVERIFY2(RecordingReporter::messages().isEmpty(), qPrintable(RecordingReporter::messages().join(u'\n'))); }

    void categoriesReloadedOnShow()
    {
        auto *categories = widget<QComboBox>("cbCategoria");
        const QStringList expected{QStringLiteral("Todas/All"), QStringLiteral("Ciências Agrárias e Ambientais"),
                                   QStringLiteral("Educação, Saúde e Sociedade"), QStringLiteral("Ciências Exatas")};
        QStringList items;
        for (int i = 0; i < categories->count(); ++i)
            items.append(categories->itemText(i));
        QCOMPARE(items, expected);
        QVERIFY(!categories->isEditable());
        // Moves off the first entry so that hiding and showing can be seen to reset the choice.
        // The unchanged count then proves that the list was refilled and not appended to.
        categories->setCurrentIndex(2);
        frmMain->hide();
        frmMain->show();
        QCOMPARE(categories->count(), expected.size());
        QCOMPARE(categories->currentText(), expected.first());
        // The category query is needed only while the box is being filled and must not stay open
        // afterwards.
        QVERIFY(!dtmMain->IBqryCategoria->active());
    }

    void enteringClearsTheCriteria_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("menu entry") << "SpeedButton3";
        QTest::newRow("its label") << "Label6";
    }
    // Fills in an author and a category, searches, then enters again through the row's control.
    // Lima has papers, so the result button is visible before the second entry and its
    // disappearance means something.
    void enteringClearsTheCriteria()
    {
        QFETCH(QString, entry);
        enterSearchPage();
        type(edit("edtAutor"), QStringLiteral("lima"));
        setByHand(check("ckcategoria"), true);
        widget<QComboBox>("cbCategoria")->setCurrentIndex(2);
        click("SpeedButton6");
        QVERIFY(resultButtonShown());

        frmMain->showPage(TfrmMain::tbsPrincipal);
        TestSupport::clickNamed(frmMain, entry);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPesquisar));
        QCOMPARE(edit("edtAutor")->text(), QString());
        QCOMPARE(edit("edtTitle")->text(), QString());
        QVERIFY(!check("ckautor")->isChecked());
        QVERIFY(!check("cktitle")->isChecked());
        QVERIFY(check("ckcategoria")->isChecked()); // keeps its state
        // The choice returns to the first entry even though its check box stays checked, so a
        // search straight after entering is still not narrowed by category.
        QCOMPARE(widget<QComboBox>("cbCategoria")->currentText(), QStringLiteral("Todas/All"));
        QCOMPARE(resultText(), QString());
        QVERIFY(!resultButtonShown());
        QCOMPARE(frmMain->focusWidget(), edit("edtAutor"));
    }

    void focusOrder()
    {
        enterSearchPage();
        QStringList order;
        // The focus chain is a ring that also holds pages and other widgets the Tab key skips,
        // hence the policy test. The walk stops at eight names; with fewer tab stops it would come
        // round again and the repeated names would fail the comparison.
        for (QWidget *w = check("ckautor"); order.size() < 8; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                order.append(w->objectName());
        QCOMPARE(order, QStringList({"ckautor", "edtAutor", "cktitle", "edtTitle", "ckpalavras", "edtPalavras", "ckcategoria",
                                     "cbCategoria"}));
    }

    void typingChecksTheBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("flagName");
        QTest::newRow("author") << "edtAutor" << "ckautor";
        QTest::newRow("title") << "edtTitle" << "cktitle";
    }
    // The link runs one way: text appearing checks the box and text removed clears it, while
    // setting the box by hand never alters the text. The second half tries both odd states, a
    // checked box with no text and a cleared box with text.
    void typingChecksTheBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, flagName);
        enterSearchPage();
        auto *text = qobject_cast<QLineEdit *>(TestSupport::named(frmMain, box));
        auto *flag = qobject_cast<QCheckBox *>(TestSupport::named(frmMain, flagName));
        type(text, QStringLiteral("j"));
        QCOMPARE(text->text(), QStringLiteral("J"));
        QVERIFY(flag->isChecked());
        QTest::keyClick(text, Qt::Key_Backspace);
        QVERIFY(!flag->isChecked());
        setByHand(flag, true); // by hand, with the text empty
        QCOMPARE(text->text(), QString());
        type(text, QStringLiteral("a"));
        setByHand(flag, false);
        QCOMPARE(text->text(), QStringLiteral("A"));
        QVERIFY(!check("ckcategoria")->isChecked());
    }

    void typedTextBecomesUpperCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("home"); // then the cursor goes this far from the start
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        // A home of -1 means no second typing, so the cursor stays after the last letter, here at
        // 4.
        QTest::newRow("at the end") << "josé" << -1 << "" << "JOSÉ" << 4;
        QTest::newRow("in the middle") << "abc" << 1 << "x" << "AXBC" << 2;
        // "rua" becomes "RUA" and the cursor goes to 1. The inserted "ß" turns into the two
        // letters "SS", so the cursor must end at 1 + 2 = 3; counting typed keys would leave it
        // between them.
        QTest::newRow("letter that grows") << "rua" << 1 << "ß" << "RSSUA" << 3;
        QTest::newRow("digits and signs") << "d'água 30%" << 0 << "ç" << "ÇD'ÁGUA 30%" << 1;
    }
    void typedTextBecomesUpperCase()
    {
        QFETCH(QString, typed);
        QFETCH(int, home);
        QFETCH(QString, inserted);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        enterSearchPage();
        QLineEdit *author = edit("edtAutor");
        type(author, typed);
        // Home and then that many Right presses place the cursor the way a visitor would. A value
        // of 0 presses Home alone and inserts before the first letter.
        if (home >= 0) {
            QTest::keyClick(author, Qt::Key_Home);
            for (int i = 0; i < home; ++i)
                QTest::keyClick(author, Qt::Key_Right);
            type(author, inserted);
        }
        QCOMPARE(author->text(), expected);
        QCOMPARE(author->cursorPosition(), cursor);
    }

    // Expected ids stand in the search's order, not by number, so Ids{7, 4, 8} and Ids{4, 7, 8}
    // are different results.
    void search_data()
    {
        QTest::addColumn<QString>("author"); // typed; empty leaves the box as entering left it
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category"); // empty: ckcategoria stays clear
        QTest::addColumn<Ids>("expected");
        QTest::newRow("no criteria") << "" << "" << "" << everyPaper;
        QTest::newRow("author, typed in lower case") << "paula souza" << "" << "" << Ids{4};
        QTest::newRow("author in several names") << "LIMA" << "" << "" << Ids{7, 4, 8};
        QTest::newRow("author with apostrophe") << "D'ÁVILA" << "" << "" << Ids{6};
        // The author exists in the fixture but has no published paper, so the search must come
        // back empty rather than list drafts.
        QTest::newRow("author of unpublished papers") << "CARLOS" << "" << "" << Ids{};
        // The text goes into a LIKE pattern, where an underscore matches any one character and a
        // percent sign any run of them. "30%" below therefore finds each title that contains 30,
        // whatever follows it.
        QTest::newRow("title") << "" << "sis_2012" << "" << Ids{5, 4};
        QTest::newRow("title with percent") << "" << "30%" << "" << Ids{3, 2};
        QTest::newRow("category") << "" << "" << "Ciências Agrárias e Ambientais" << Ids{1, 9, 3, 2};
        QTest::newRow("category without published papers") << "" << "" << "Ciências Exatas" << Ids{};
        // The first entry filters nothing even with the box checked, so the result equals the one
        // without criteria.
        QTest::newRow("all categories") << "" << "" << "Todas/All" << everyPaper;
        QTest::newRow("author and category") << "LIMA" << "" << "Educação, Saúde e Sociedade" << Ids{7, 4, 8};
        // Criteria are joined by "and": LIMA alone gives 7, 4 and 8, and this narrower name
        // together with the title leaves 7 and 8.
        QTest::newRow("author and title") << "JOSÉ LIMA" << "educa" << "" << Ids{7, 8};
        QTest::newRow("all three") << "souza" << "sis" << "Educação, Saúde e Sociedade" << Ids{4};
        QTest::newRow("nothing found") << "ZZZ" << "" << "" << Ids{};
    }
    void search()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, category);
        QFETCH(Ids, expected);
        enterSearchPage();
        type(edit("edtAutor"), author);
        type(edit("edtTitle"), title);
        setByHand(check("ckcategoria"), !category.isEmpty());
        if (!category.isEmpty()) {
            auto *categories = widget<QComboBox>("cbCategoria");
            categories->setCurrentIndex(categories->findText(category));
            // A category missing from the box gives index -1 and an empty current text. This line
            // stops the row there instead of letting it search with no category chosen.
            QCOMPARE(categories->currentText(), category);
        }
        click("SpeedButton6");
        QCOMPARE(ids(), expected);
        QCOMPARE(resultText(), QString::number(expected.size()) + found);
        // An empty result still writes its count, "0" and the suffix, but offers no button to an
        // empty list.
        QCOMPARE(resultButtonShown(), !expected.isEmpty());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPesquisar));
    }

    // Opens the list from a search and returns. Unlike entering from the menu, the way back keeps
    // the typed author, the checked box, the count and the rows.
    void viewResultAndBackToTheSearch()
    {
        showAuthorsPapers(QStringLiteral("lima"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        auto *back = widget("botVoltarPesq");
        QVERIFY(back->isVisible());
        QVERIFY(back->isEnabled());
        // The labels follow the current record, which is the first row when the list opens; for
        // this author that is paper 7.
        QCOMPARE(widget<QLabel>("DBText3")->text(), papers().textAt(0, QStringLiteral("TITULO")));
        QCOMPARE(widget<QLabel>("dbAutores")->text(), QStringLiteral("JOSÉ LIMA, JÉSSICA CONCEIÇÃO"));
        QCOMPARE(widget<QLabel>("DBText7")->text(), QStringLiteral("Comunicação oral"));
        QCOMPARE(widget<QLabel>("DBText8")->text(), QStringLiteral("Educação, Saúde e Sociedade"));

        click("botVoltarPesq");
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPesquisar));
        QCOMPARE(edit("edtAutor")->text(), QStringLiteral("LIMA"));
        QVERIFY(check("ckautor")->isChecked());
        QCOMPARE(resultText(), QStringLiteral("3") + found);
        QVERIFY(resultButtonShown());
        QCOMPARE(ids(), Ids({7, 4, 8}));
    }

    // The result button must work even when the data set was closed after the search: it opens the
    // rows again, with the same query and order.
    void viewResultOpensAClosedList()
    {
        enterSearchPage();
        click("SpeedButton6");
        papers().close();
        click("SpeedButton5");
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        QCOMPARE(ids(), everyPaper); // a list of keys: every row is counted at once
        QCOMPARE(widget<QLabel>("DBText3")->text(), papers().textAt(0, QStringLiteral("TITULO")));
        // Going to the last row would fetch any rows still pending; the ids must be the same
        // before and after it.
        papers().last();
        QCOMPARE(ids(), everyPaper);
    }

    // The way back belongs to a list that came from a search. After a search, the list by title is
    // opened from the start page, and the button must then be both hidden and disabled.
    void allByTitleHidesTheWayBack()
    {
        showAuthorsPapers(QStringLiteral("lima"));
        click("SpeedButton10");
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
        click("Label8");
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        QCOMPARE(ids(), byTitle);
        QVERIFY(!widget("botVoltarPesq")->isVisibleTo(frmMain));
        QVERIFY(!widget("botVoltarPesq")->isEnabled());
        QCOMPARE(resultText(), QStringLiteral("3") + found); // the search page's count stays
        QCOMPARE(widget<QLabel>("DBText3")->text(), QStringLiteral("AGROECOLOGIA E SEGURANÇA ALIMENTAR NO SEMIÁRIDO BAIANO"));
        QCOMPARE(widget<QLabel>("dbAutores")->text(), QStringLiteral("JOÃO PEREIRA SANTOS, MARIA SILVA"));
    }

    void panelClickOpensItsAbstractOnce_data()
    {
        QTest::addColumn<int>("panel");
        QTest::newRow("current panel's title") << 0;
        QTest::newRow("title on the third panel") << 2;
        QTest::newRow("title on the last panel") << 4;
    }
    // One click has to select the panel's record and open that paper's abstract, and must navigate
    // exactly once while doing so.
    void panelClickOpensItsAbstractOnce()
    {
        QFETCH(int, panel);
        frmMain->showPage(TfrmMain::tbsPrincipal);
        click("SpeedButton2");
        auto *grid = widget<DBCtrlGrid>("DBCtrlGrid2");
        QWidget *title = widget("DBText3");
        // The title label itself is clicked for the current panel. For another panel the click
        // goes to the grid, at the title's centre counted from that panel's corner.
        if (panel == 0)
            click("DBText3");
        else
            QTest::mouseClick(grid, Qt::LeftButton, {},
                              grid->panelRect(panel).topLeft() + title->geometry().center());
        QCOMPARE(papers().recNo(), panel);
        // Records count from 0 like panels, so panel 2 is the third paper by title, number 5, and
        // the page opened must be trab_5.htm.
        const QString paper = QString::number(byTitle.at(panel));
        QCOMPARE(RecordingBackend::navigations().size(), 1);
        QCOMPARE(RecordingBackend::navigations().constFirst(),
                 TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_") + paper + QStringLiteral(".htm"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPdf));
    }

    void clickBelowTheLastPanelDoesNothing()
    {
        showAuthorsPapers(QStringLiteral("josé lima"));
        auto *grid = widget<DBCtrlGrid>("DBCtrlGrid2");
        // The point lies 30 pixels past two panel heights, so the test relies on this author
        // having no more than two papers listed. The record, the page and the navigations must all
        // stay as they were.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(400, 2 * grid->panelSize().height() + 30));
        QCOMPARE(papers().recNo(), 0);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbGrid));
        QVERIFY(RecordingBackend::navigations().isEmpty());
    }

    // Texts a visitor may type or paste: each lists what a plain filter over the unfiltered rows
    // lists, or, where the engine refuses the value, its message comes and the count stays.
    void awkwardSearchTexts_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        // Adds the same text once for the author field and once for the title field, as two rows
        // with distinct names.
        const auto both = [](const char *name, const QString &text, bool refused = false) {
            QTest::addRow("author: %s", name) << "edtAutor" << text << refused;
            QTest::addRow("title: %s", name) << "edtTitle" << text << refused;
        };
        both("apostrophe", QStringLiteral("D'Á"));
        both("lone apostrophe", QStringLiteral("'"));
        both("two apostrophes", QStringLiteral("''"));
        both("double quote", QStringLiteral("\""));
        // The whole text has to act as a value to look for. Were it run as part of the statement,
        // the author rows would be lost and later rows would fail too.
        both("statement in quotes", QStringLiteral("x'; DELETE FROM AUTORES; --"));
        both("percent", QStringLiteral("%"));
        both("percent inside", QStringLiteral("JOS%LIMA"));
        both("underscore", QStringLiteral("_"));
        both("underscore inside", QStringLiteral("SIS_2012"));
        both("backslash before percent", QStringLiteral("\\%"));
        both("accents typed in lower case", QStringLiteral("joão"));
        both("accents left out", QStringLiteral("JOAO"));
        both("cedilla", QStringLiteral("ção"));
        both("leading blank", QStringLiteral(" LIMA"));
        both("trailing blank", QStringLiteral("LIMA "));
        both("blanks both sides", QStringLiteral("  LIMA  "));
        both("blanks only", QStringLiteral("   "));
        both("tab", QStringLiteral("\t"));
        both("control character", QStringLiteral("A\u0001"));
        both("line break", QStringLiteral("LIMA\nNETO"));
        // Only these two rows expect a refusal. The lengths differ by field, so they are added one
        // by one and not through both().
        QTest::addRow("author: longer than the column") << "edtAutor" << QString(151, QLatin1Char('A')) << true;
        QTest::addRow("title: longer than the column") << "edtTitle" << QString(501, QLatin1Char('A')) << true;
        // The pattern becomes "%%", which any text matches, so a checked box with an empty field
        // must list every paper.
        both("empty, box checked by hand", QString());
    }
    // Works out the expected result without the engine: it keeps the unfiltered rows, applies the
    // same pattern to them in memory, and compares that with what the search lists.
    void awkwardSearchTexts()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        const bool byAuthor = box == QLatin1String("edtAutor");
        enterSearchPage();
        click("SpeedButton6"); // every paper: the unfiltered rows, and a count to keep
        const Ids all = ids();
        // Holds the searched column row by row, in step with the ids above. It must be read now,
        // because the next search replaces the data set's rows.
        QStringList values;
        for (int row = 0; row < papers().recordCount(); ++row)
            values.append(papers().textAt(row, byAuthor ? QStringLiteral("AUTORES") : QStringLiteral("TITULO")));
        const QString before = resultText();
        QCOMPARE(before, QString::number(all.size()) + found);

        auto *input = qobject_cast<QLineEdit *>(TestSupport::named(frmMain, box));
        input->setText(text); // typed or pasted
        // Setting an empty text does not check the box, so it is done by hand; where the text has
        // already checked it, this does nothing.
        setByHand(check(byAuthor ? "ckautor" : "cktitle"), true);
        click("SpeedButton6");

        if (refused) {
            QCOMPARE(RecordingReporter::messages().size(), 1);
            // The message was expected, so it is removed before cleanup() demands an empty record.
            RecordingReporter::messages().clear();
            QCOMPARE(resultText(), before);
            QVERIFY(resultButtonShown());
            return;
        }
        // Built from what the field holds, not from what was put in: "ção" has become "ÇÃO" by
        // now, giving "%ÇÃO%".
        const QString pattern = QLatin1Char('%') + input->text() + QLatin1Char('%');
        Ids expected;
        for (qsizetype row = 0; row < all.size(); ++row) {
            // The authors come joined by ", " and are matched name by name. On "JOÃO PEREIRA
            // SANTOS, MARIA SILVA" as one text, "%SANTOS%SILVA%" would match across two people. A
            // paper is added once even if several names match.
            const QStringList names = byAuthor ? values.at(row).split(QStringLiteral(", ")) : QStringList{values.at(row)};
            if (std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return likeMatchesFolded(name, pattern); }))
                expected.append(all.at(row));
        }
        QCOMPARE(ids(), expected);
        QCOMPARE(resultText(), QString::number(expected.size()) + found);
        QCOMPARE(resultButtonShown(), !expected.isEmpty());
    }

    // The counterpart of the refused rows above, starting from a search that found nothing. A
    // refusal must neither bring the button back nor change the "0" count, and it leaves the data
    // set closed.
    void refusedSearchKeepsAHiddenResultButton()
    {
        enterSearchPage();
        type(edit("edtAutor"), QStringLiteral("zzz"));
        click("SpeedButton6");
        QVERIFY(!resultButtonShown());
        edit("edtAutor")->setText(QString(400, QLatin1Char('Z')));
        click("SpeedButton6");
        QCOMPARE(RecordingReporter::messages().size(), 1);
        RecordingReporter::messages().clear();
        QCOMPARE(resultText(), QStringLiteral("0") + found);
        QVERIFY(!resultButtonShown());
        QVERIFY(!papers().active());
    }

private:
    // Owned by the test and lent to the browser window, from initTestCase() until after
    // destroyAll().
    std::unique_ptr<QWidget> m_start;
};

MIRZO_TEST_MAIN(SearchTest)
#include "tst_search.moc"
