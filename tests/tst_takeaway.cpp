// What a visitor takes away from the browser window: the agenda as a calendar file, a paper's
// reference, its abstract printed or as PDF — each written only where the visitor chose, a file
// that cannot be written reported and the program going on — and the window used from the
// keyboard, its controls named for assistive technology.
#include "TestSupport.h"

#include "browser/CitationDialog.h"
#include "data/AgendaCalendar.h"
#include "browser/ContentViewer.h"
#include "browser/UfrmMain.h"
#include "browser/PrintEngine.h"
#include "browser/VisitorFiles.h"
#include "browser/pages/AbstractPage.h"
#include "browser/pages/SessionDaysPage.h"
#include "browser/pages/SitePage.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "browser/widgets/DBGrid.h"
#include "data/PaperCitation.h"
#include "data/UdtmMain.h"

#include <libical/ical.h>

#include <QAccessible>
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLibrary>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

using TestSupport::clickNamed;
using TestSupport::named;

namespace {

// What the save dialog was asked, and what the visitor "chose".


// The events of an iCalendar file: summary | location | start | TZID location | description.
QStringList calendarEvents(const QByteArray &file)
{
    QStringList events;
    // The parser needs a zero-terminated text, which constData() gives. A null result becomes one
    // readable entry, so the comparison in the test fails with a message and nothing is read
    // through a null pointer.
    icalcomponent *calendar = icalparser_parse_string(file.constData());
    if (!calendar)
        return {QStringLiteral("not parsed")};
    for (icalcomponent *e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // An all-day event has a date without a time, so its start is written as "20121016", where
        // a timed one reads "20121015T140000".
        const icaltimetype start = icalcomponent_get_dtstart(e);
        // An event without a time zone, such as an all-day one, gives "-". The const_cast is
        // needed because icaltimetype holds a pointer to const while the libical function takes a
        // plain one.
        const QString zone = start.zone ? QString::fromUtf8(icaltimezone_get_location(const_cast<icaltimezone *>(start.zone)))
                                        : QStringLiteral("-");
        // The strings belong to libical, the time string being in its own ring buffer, so they are
        // copied into QStrings and not freed here. A property that is absent gives a null pointer,
        // which fromUtf8 turns into an empty field.
        events << QStringList{QString::fromUtf8(icalcomponent_get_summary(e)),
                              QString::fromUtf8(icalcomponent_get_location(e)),
                              QString::fromUtf8(icaltime_as_ical_string(start)), zone,
                              QString::fromUtf8(icalcomponent_get_description(e))}
                      .join(QStringLiteral(" | "));
    }
    // Frees the whole tree with the events walked above. The list stays valid because it holds
    // copies.
    icalcomponent_free(calendar);
    return events;
}

// The same events as Debian 12's python3-icalendar reads them; `missing` is set where it is not
// installed.
QStringList pythonCalendarEvents(const QString &path, bool *missing)
{
    QProcess python;
    // Where the interpreter cannot be started, waitForFinished returns false as well. The result
    // is then "did not finish" and *missing keeps the value the caller gave it.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ICS_EVENTS_PY), path});
    if (!python.waitForFinished(60000))
        return {QStringLiteral("python3 did not finish")};
    *missing = python.exitStatus() == QProcess::NormalExit && python.exitCode() == 77;
    // Exit code 77, which sets *missing above, ends here too with a "not read" entry. The caller
    // therefore has to look at missing before it compares the list.
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return {QStringLiteral("not read: ") + QString::fromUtf8(python.readAllStandardError())};
    QStringList events;
    // The script prints a JSON array with one string per event, in the form calendarEvents()
    // builds, so one expected list serves both readers. Output that is not JSON gives an empty
    // array and so an empty list.
    for (const QJsonValue &event : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        events << event.toString();
    return events;
}

// Gives null when the control found is not a DBCtrlGrid. The callers use the result without a
// check.
DBCtrlGrid *grid(const char *name)
{
    return qobject_cast<DBCtrlGrid *>(named(frmMain, QString::fromLatin1(name)));
}

// The agenda of session `row` of a day; the first day has 08:30 Auditório, 14:00 Auditório,
// 14:00 Sala 2, the second a session without start time, then one of unpublished papers only.
void agendaOfFirstDaySession(int row, int day = 0)
{
    // The order follows the visitor's way down: a day, its sessions, one session, its papers. Each
    // query depends on the current row of the one before, so each moveTo has to come before the
    // call that reads it. Rows and days count from 0: (2) is the third session of the first day,
    // (1, 1) the second session of the second day.
    frmMain->sessionDaysPage()->showDays();
    dtmMain->IBqryDiaSessao->moveTo(day);
    dtmMain->sessionsOfCurrentDay();
    dtmMain->IBqrySessao->moveTo(row);
    dtmMain->papersOfCurrentSession();
    frmMain->showAgenda(BrowserPage::AgendaOrigin::Sessions);
}

// Walks the authors from the first row to the one whose NOME equals the name exactly, case and
// accents included, so the name has to be given as stored. The loop body is empty because the
// search lies in the loop's condition.
void agendaOfAuthor(const QString &name)
{
    dtmMain->openAuthors();
    DataSet &authors = *dtmMain->IBqryAutores;
    for (authors.first(); !authors.eof() && authors.text(QStringLiteral("NOME")) != name; authors.next()) {
    }
    // If the name is not in the list, the loop stops at the end and this comparison fails. It
    // returns from the helper before an agenda is opened for the wrong author.
    QCOMPARE(authors.text(QStringLiteral("NOME")), name);
    dtmMain->papersOfCurrentAuthor();
    frmMain->showAgenda(BrowserPage::AgendaOrigin::Authors);
}

// Looks the dialog up anew on each call and gives null when there is none. The tests use this both
// to see that it opened and to wait until it has been deleted, so a pointer kept from an earlier
// call should not be used after closing.
CitationDialog *citationDialog()
{
    return frmMain->findChild<CitationDialog *>(QStringLiteral("frmCitacao"));
}

// Clicks a radio button on its caption, where a visitor would.
void clickRadio(QWidget *root, const QString &name)
{
    QWidget *radio = named(root, name);
    // Without a point, mouseClick aims at the centre. In a radio button laid out wider than its
    // caption that can lie outside the area the button reacts to, so the click goes 8 pixels from
    // the left edge at half the height.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

// Asks the stack itself which page is on top, by object name, and does not rely on the window's
// own currentPage().
QString stackedPage()
{
    const auto *stack = frmMain->findChild<QStackedWidget *>(QStringLiteral("pgcMain"));
    return stack->currentWidget()->objectName();
}

// Both images of a comparison get the same format, as QImage compares formats too. RGB32 takes
// alpha out of it, so only visible colours count.
QImage grabOf(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The tests steer the file dialogs through m_save and m_printed. Both are handed over once in
// initTestCase() and emptied before each test. A test sets the answer, clicks, and then reads back
// what the dialog was asked. The members have to stay in place while the replacement dialogs are
// installed, so init() assigns to them and does not install anew.
class TakeAwayTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // An empty answer means that the visitor cancels, which is the state init() leaves.
    TestSupport::SaveDialog m_save;
    QString m_printed; // where the print dialog sends the printer's output, as PDF

    // Gives a path only and creates nothing, so a test can still tell whether the program wrote
    // the file.
    QString target(const QString &name) const { return m_dir.filePath(name); }

    // A widget gets the keyboard focus only in an active window, and activation is granted by the
    // window system some time after the request, hence the wait. A failure here returns from this
    // helper.
    void activate()
    {
        frmMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmMain));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::answerFileDialogs(m_save, m_printed);
    }
    void cleanupTestCase() { TestSupport::restoreFileDialogs(); }
    void init()
    {
        m_save = {};
        m_printed.clear();
        // The directory serves the whole class and several tests compare its complete list of
        // files, so files left by the test before have to go first.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
        // Comes last, so that the window opens with the dialogs already back at "cancel".
        QVERIFY(TestSupport::openBrowserFixture());
    }
    void cleanup()
    {
        // Boxes a test expects it checks and clears; any other is a fault.
        const QStringList boxes = TestSupport::closeBrowserFixture();
        // A test that has already failed may have stopped before it cleared its boxes, so they are
        // not reported as a second failure.
        QVERIFY2(boxes.isEmpty() || QTest::currentTestFailed(), qPrintable(boxes.join(u'\n')));
    }

    // ---- the calendar ----

    void exportCalendar_data()
    {
        QTest::addColumn<QString>("author"); // empty: the third session of the first day
        QTest::addColumn<QStringList>("events");
        // The texts as the organizers wrote them, not as the lists show them (upper-cased).
        QTest::newRow("a session") << QString()
                                   << QStringList{
                                          "Redução de 30% nas perdas pós-colheita de tomate | Sala 2 - Bloco B | "
                                          "20121015T140000 | America/Sao_Paulo | Autores / Authors: Fernanda Costa, "
                                          "Tiago Fonseca\nSessão / Session: Comunicações orais I - Agroecologia e pós-colheita",
                                          "Agroecologia e segurança alimentar no semiárido baiano | Sala 2 - Bloco B | "
                                          "20121015T140000 | America/Sao_Paulo | Autores / Authors: JOÃO PEREIRA SANTOS, "
                                          "Maria Silva\nSessão / Session: Comunicações orais I - Agroecologia e pós-colheita"};
        // A session without a start time becomes an all-day event: a date alone, no time zone, and
        // what is known of the hours put first in the description as "Horário / Time". The timed
        // session of the same author has no such line.
        QTest::newRow("an author: a timed and an all-day session")
            << "JOÃO PEREIRA SANTOS"
            << QStringList{"Agroecologia e segurança alimentar no semiárido baiano | Sala 2 - Bloco B | 20121015T140000 | "
                           "America/Sao_Paulo | Autores / Authors: JOÃO PEREIRA SANTOS, Maria Silva\nSessão / Session: "
                           "Comunicações orais I - Agroecologia e pós-colheita",
                           "Os 30 anos da extensão rural no Recôncavo | Sala 1 - Bloco A | 20121016 | - | Horário / Time: "
                           "até 12:00 / until 12:00\nAutores / Authors: JOÃO PEREIRA SANTOS\nSessão / Session: Sessão de pôsteres I"};
        // The name is also what agendaOfAuthor() searches for, so the apostrophe has to survive
        // the way into the list, through the queries and out into the file.
        QTest::newRow("apostrophes in title, names and day")
            << "LUÍSA D'ÁVILA"
            << QStringList{"MULHERES DA ILHA D'ÁGUA: TRABALHO E MEMÓRIA | Auditório Principal | 20121017T100000 | "
                           "America/Sao_Paulo | Autores / Authors: LUÍSA D'ÁVILA, Marcos Vinícius Teixeira\nSessão / "
                           "Session: Mesa temática - Memória e território"};
    }
    void exportCalendar()
    {
        QFETCH(QString, author);
        QFETCH(QStringList, events);
        if (author.isEmpty())
            agendaOfFirstDaySession(2);
        else
            agendaOfAuthor(author);
        const int current = dtmMain->IBqryAgenda->recNo();
        // The replacement dialog answers during the click, so the path has to be set before it.
        m_save.answer = target(QStringLiteral("agenda.ics"));
        clickNamed(frmMain, QStringLiteral("btExportarAgenda"));
        QCOMPARE(m_save.asked, 1);
        QCOMPARE(m_save.caption, QStringLiteral("Exportar agenda / Export calendar"));
        // Named after what it holds: the session, the author.
        QCOMPARE(m_save.suggestedName, author.isEmpty() ? QStringLiteral("mirzo2012_comunicacoes-orais-i-agroecologia-e-pos-colheita.ics")
                                                        : AgendaCalendar::fileName(dtmMain->congress(), author));
        // The lists are compared in sequence, so the order of the events in the file counts as
        // well as their texts.
        QCOMPARE(calendarEvents(TestSupport::contents(m_save.answer)), events);
        QCOMPARE(dtmMain->IBqryAgenda->recNo(), current); // the agenda stays where it was
        // The complete listing also shows that no second or temporary file is left beside the
        // calendar.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("agenda.ics")});
        // Older readers too: Debian 12's python3-icalendar reads the same events.
        bool missing = false;
        // This part comes after the libical checks, so they have already run where the module is
        // absent and the row is reported as skipped.
        const QStringList read = pythonCalendarEvents(m_save.answer, &missing);
        if (missing)
            QSKIP("python3-icalendar is not installed");
        QCOMPARE(read, events);
    }

    void emptyAgendaOffersNoCalendar()
    {
        agendaOfFirstDaySession(1, 1); // only unpublished papers: nothing listed
        // Makes sure that the agenda really is empty, so the disabled button below is put down to
        // that.
        QVERIFY(dtmMain->IBqryAgenda->isEmpty());
        QVERIFY(!named(frmMain, QStringLiteral("btExportarAgenda"))->isEnabled());
    }

    // ---- the reference ----

    void citeOffersThreeStyles_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("abnt");
        QTest::addColumn<QString>("inBibtex");
        // Surnames come first in capitals, while given names stay as stored: "LUÍSA" in capitals,
        // "Marcos Vinícius" not. This reference has "1 CD-ROM" where the next row has a page
        // range. In BibTeX the doubled braces keep the title's capitals, and the accents become
        // commands such as {\'O}.
        QTest::newRow("apostrophes") << "6"
                                     << "D'ÁVILA, LUÍSA; TEIXEIRA, Marcos Vinícius. MULHERES DA ILHA D'ÁGUA: TRABALHO "
                                        "E MEMÓRIA. In: CONGRESSO MULTIDISCIPLINAR DE PESQUISA E EXTENSÃO, 3., 2012, "
                                        "Santa Rita do Mirzo. Anais [...]. Santa Rita do Mirzo: Universidade Estadual "
                                        "do Vale do Mirzo, 2012. 1 CD-ROM. DOI: 10.5555/mirzo.2012.6."
                                     << "title     = {{MULHERES DA ILHA D'{\\'A}GUA: TRABALHO E MEM{\\'O}RIA}},";
        // In LaTeX a bare percent sign starts a comment and would swallow the rest of the line, so
        // "30%" has to become "30\%" in BibTeX and stay as it is in the plain reference. The DOI
        // holds "%3B", whose "%3" a later QString::arg call would take for a place marker.
        QTest::newRow("percent") << "2"
                                 << "COSTA, Fernanda; FONSECA, Tiago. Redução de 30% nas perdas pós-colheita de tomate. "
                                    "In: CONGRESSO MULTIDISCIPLINAR DE PESQUISA E EXTENSÃO, 3., 2012, Santa Rita do "
                                    "Mirzo. Anais [...]. Santa Rita do Mirzo: Universidade Estadual do Vale do Mirzo, "
                                    "2012. p. 16-29. DOI: 10.5555/mirzo.2012_2%3B#x."
                                 << "title     = {{Redu{\\c{c}}{\\~a}o de 30\\% nas perdas p{\\'o}s-colheita de tomate}},";
    }
    void citeOffersThreeStyles()
    {
        QFETCH(QString, paper);
        QFETCH(QString, abnt);
        QFETCH(QString, inBibtex);
        frmMain->openAbstract(paper, BrowserPage::AbstractOrigin::PapersList);
        clickNamed(frmMain, QStringLiteral("btCitar"));
        CitationDialog *dialog = citationDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        const auto *text = qobject_cast<QPlainTextEdit *>(named(dialog, QStringLiteral("memCitacao")));
        QCOMPARE(text->toPlainText(), abnt);
        clickNamed(dialog, QStringLiteral("btCopiar"));
        // The dialog opens on the ABNT style, so the copied text is that reference without a style
        // being picked first.
        QCOMPARE(QGuiApplication::clipboard()->text(), abnt);

        clickRadio(dialog, QStringLiteral("rbBibtex"));
        // Only the title line is looked for, as it carries the characters that need escaping. On
        // failure the whole text is shown.
        QVERIFY2(text->toPlainText().contains(inBibtex), qPrintable(text->toPlainText()));
        m_save.answer = target(QStringLiteral("ref.bib"));
        clickNamed(dialog, QStringLiteral("btSalvar"));
        QCOMPARE(m_save.suggestedName, QStringLiteral("mirzo2012_trab") + paper + QStringLiteral(".bib"));
        // The saved file has to be what the dialog shows at that moment, here the BibTeX entry and
        // not the style it opened with.
        QCOMPARE(QString::fromUtf8(TestSupport::contents(m_save.answer)), text->toPlainText());

        clickRadio(dialog, QStringLiteral("rbRis"));
        // RIS lines end in CR LF, and the tag is followed by two spaces, a hyphen and a space. The
        // comparison is with reference(), because the text box does not keep the CR.
        QVERIFY(dialog->reference().startsWith(QStringLiteral("TY  - CONF\r\n")));
        QVERIFY(dialog->reference().contains(QStringLiteral("T2  - MIRZO 2012 - III Congresso Multidisciplinar de Pesquisa e Extensão\r\n")));
        // QPlainTextEdit gives its lines back with a bare LF, so the line ends are evened out
        // before comparing. replace() changes the string it is called on, hence the copy.
        QCOMPARE(text->toPlainText(), QString(dialog->reference()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        clickNamed(dialog, QStringLiteral("btFechar"));
        // The deletion needs turns of the event loop after the click, so the dialog is looked up
        // repeatedly until it is gone or five seconds have passed.
        QTRY_VERIFY_WITH_TIMEOUT(!citationDialog(), 5000); // deleted once closed
    }

    // The whole list in one file: every paper of it, as written, in the style chosen.
    void citeAllOfTheList()
    {
        clickNamed(frmMain, QStringLiteral("SpeedButton2")); // all papers by title
        const int listed = dtmMain->IBqryPesquisa->recordCount();
        // Keeps the test meaningful: there have to be several papers, and the row chosen next must
        // be neither the first nor the last.
        QVERIFY(listed > 3);
        // Leaves the list on a row other than the first, so a list that jumped back to its start
        // would be noticed at the end.
        dtmMain->IBqryPesquisa->moveTo(2);
        clickNamed(frmMain, QStringLiteral("btCitarTodos"));
        CitationDialog *dialog = citationDialog();
        QVERIFY(dialog);
        // The text is read through Qt's property system, so this works whatever class the label
        // has.
        QCOMPARE(named(dialog, QStringLiteral("lblCitacao"))->property("text").toString(),
                 QStringLiteral("Referências de %1 trabalho(s) / References of %1 paper(s)").arg(listed));
        clickRadio(dialog, QStringLiteral("rbBibtex"));
        const QString bib = dialog->reference();
        // Each BibTeX entry opens with this text once, so the count is the number of papers in the
        // file. The RIS check below counts its opening line in the same way.
        QCOMPARE(bib.count(QStringLiteral("@inproceedings{")), listed);
        QVERIFY(bib.contains(QStringLiteral("{{Redu{\\c{c}}{\\~a}o de 30\\% nas perdas p{\\'o}s-colheita de tomate}}")));
        QVERIFY(bib.contains(QStringLiteral("doi       = {10.5555/mirzo.2012.6},")));
        clickRadio(dialog, QStringLiteral("rbRis"));
        QCOMPARE(dialog->reference().count(QStringLiteral("TY  - CONF\r\n")), listed);
        m_save.answer = target(QStringLiteral("all.ris"));
        clickNamed(dialog, QStringLiteral("btSalvar"));
        QCOMPARE(m_save.suggestedName, QStringLiteral("mirzo2012_referencias.ris"));
        // Here the bytes are compared, so the CR LF line ends have to reach the file unchanged.
        QCOMPARE(TestSupport::contents(m_save.answer), dialog->reference().toUtf8());
        QCOMPARE(dtmMain->IBqryPesquisa->recNo(), 2); // the list stays where it was
        clickNamed(dialog, QStringLiteral("btFechar"));
        QTRY_VERIFY_WITH_TIMEOUT(!citationDialog(), 5000);
    }

    // ---- print and PDF, through the web engine ----

    void printAndPdfThroughTheWebEngine()
    {
        const ContentViewer::BackendFactory recording = ContentViewer::backendFactory();
        // The backend factory is shared by the whole process. The guard puts the recording one
        // back even when a failed check leaves the test early, so later tests do not start a web
        // engine.
        const auto restore = qScopeGuard([&] { ContentViewer::setBackendFactory(recording); });
        // Has to happen before the viewer is asked for and a paper is opened, so that the page is
        // loaded by the real engine.
        ContentViewer::setBackendFactory(&ContentViewer::makeWebEngineBackend);
        ContentViewer *viewer = frmMain->abstractPage()->wbResumo();
        // Connected before the page is opened, so that the end of loading cannot be missed.
        QSignalSpy loaded(viewer, &ContentViewer::loadFinished);
        frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList);
        QVERIFY(loaded.wait(60000));
        QSignalSpy printed(viewer, &ContentViewer::printFinished);

        m_save.answer = target(QStringLiteral("resumo.pdf"));
        clickNamed(frmMain, QStringLiteral("btPdf"));
        QCOMPARE(m_save.suggestedName, QStringLiteral("trab_1.pdf"));
        // The engine writes the PDF after the click has returned, so the file may be read only
        // once printFinished has come.
        QVERIFY(printed.wait(60000));
        QCOMPARE(printed.last().first().toBool(), true);
        QVERIFY(TestSupport::contents(m_save.answer).startsWith("%PDF"));

        m_printed = target(QStringLiteral("impresso.pdf"));
        clickNamed(frmMain, QStringLiteral("btImprimir"));
        QVERIFY(printed.wait(60000));
        // The spy still holds the signal of the PDF above, so last() is needed to get the one for
        // this print.
        QCOMPARE(printed.last().first().toBool(), true);
        QVERIFY(TestSupport::contents(m_printed).startsWith("%PDF"));
        // QDir lists files by name, so "impresso.pdf" comes before "resumo.pdf". Both tasks wrote
        // one file each and nothing else.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("impresso.pdf"), QStringLiteral("resumo.pdf")}));
    }

    // ---- nothing written unasked; failures reported, the program goes on ----

    void cancelledDialogsWriteNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("calendar") << "btExportarAgenda";
        QTest::newRow("PDF") << "btPdf";
        QTest::newRow("print") << "btImprimir";
    }
    void cancelledDialogsWriteNothing()
    {
        QFETCH(QString, button);
        // The calendar button belongs to the agenda page and the other two to the abstract page,
        // so the window is first brought to the page that has the button.
        if (button == QLatin1String("btExportarAgenda"))
            agendaOfFirstDaySession(2);
        else
            frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList);
        clickNamed(frmMain, button); // the dialogs answer "cancel"
        QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("path"); // relative to the temporary directory
        QTest::newRow("calendar into a missing folder") << "calendar" << "missing/agenda.ics";
        // The "." stands for the temporary directory itself, a path that exists but cannot be
        // written as a file.
        QTest::newRow("calendar onto a folder") << "calendar" << ".";
        QTest::newRow("reference into a missing folder") << "reference" << "missing/ref.txt";
        QTest::newRow("PDF into a missing folder") << "pdf" << "missing/resumo.pdf";
    }
    void saveFailures()
    {
        QFETCH(QString, what);
        QFETCH(QString, path);
        // For the "." row this turns "dir/." into "dir". The path has to be in its clean form
        // because it is compared with the one named in the box.
        m_save.answer = QDir::cleanPath(target(path));
        if (what == QLatin1String("calendar")) {
            agendaOfFirstDaySession(2);
            clickNamed(frmMain, QStringLiteral("btExportarAgenda"));
        } else if (what == QLatin1String("reference")) {
            frmMain->openAbstract(QStringLiteral("6"), BrowserPage::AbstractOrigin::PapersList);
            clickNamed(frmMain, QStringLiteral("btCitar"));
            QVERIFY(citationDialog());
            clickNamed(citationDialog(), QStringLiteral("btSalvar"));
        } else {
            frmMain->openAbstract(QStringLiteral("6"), BrowserPage::AbstractOrigin::PapersList);
            clickNamed(frmMain, QStringLiteral("btPdf"));
        }
        // Checked without waiting, for the PDF too: the failure has to be reported before the
        // click returns, and in one box.
        QCOMPARE(RecordingReporter::messages().size(), 1);
        const QString box = RecordingReporter::messages().first();
        // Only the beginning with the path is fixed, and whatever follows it in the message is
        // left open.
        QVERIFY2(box.startsWith(QStringLiteral("Não foi possível gravar o arquivo / The file could not be written: ")
                                + QDir::toNativeSeparators(m_save.answer)),
                 qPrintable(box));
        // A failed attempt must not leave an empty or half-written file behind.
        QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());

        // The program goes on: the same action to a good place works.
        RecordingReporter::messages().clear();
        // The calendar and the reference are saved again from where they are, the citation dialog
        // still being open after its failure. The PDF is left out of the second attempt because
        // the recording backend cannot print.
        m_save.answer = target(QStringLiteral("again.txt"));
        if (what == QLatin1String("calendar"))
            clickNamed(frmMain, QStringLiteral("btExportarAgenda"));
        else if (what == QLatin1String("reference"))
            clickNamed(citationDialog(), QStringLiteral("btSalvar"));
        if (what != QLatin1String("pdf")) {
            QVERIFY(!TestSupport::contents(m_save.answer).isEmpty());
            QVERIFY(RecordingReporter::messages().isEmpty());
        }
        QVERIFY(frmMain->isVisible());
    }

    // The program prints through the module it loads (runtime/lib/): its printer is set up as
    // the linked one's, and prints to a file.
    void printModuleMakesTheSamePrinter()
    {
        QLibrary module(QStringLiteral(PRINT_MODULE));
        using Function = const PrintEngine *(*)();
        // resolve() gives null when the library cannot be loaded or has no such symbol, and
        // errorString() then says which. Nothing checks the cast, so the type Function has to
        // match the exported function exactly.
        const auto function = reinterpret_cast<Function>(module.resolve(printEngineFunction));
        QVERIFY2(function, qPrintable(module.errorString()));
        const std::unique_ptr<QPrinter> loaded = function()->printer(QStringLiteral("trab_7"), 3);
        const std::unique_ptr<QPrinter> linked = qtPrintEngine().printer(QStringLiteral("trab_7"), 3);
        // The number of pages passed as 3 becomes the range 1 to 3, and the first argument becomes
        // the document name. Both printers have to show the same.
        for (QPrinter *printer : {loaded.get(), linked.get()}) {
            QCOMPARE(printer->docName(), QStringLiteral("trab_7"));
            QCOMPARE(printer->fromPage(), 1);
            QCOMPARE(printer->toPage(), 3);
        }
        QCOMPARE(loaded->resolution(), linked->resolution());
        const QString file = target(QStringLiteral("modulo.pdf"));
        // Format and file name have to be set before the painter begins, as the printer's output
        // cannot be changed while it is being painted on.
        loaded->setOutputFormat(QPrinter::PdfFormat);
        loaded->setOutputFileName(file);
        QPainter painter;
        QVERIFY(painter.begin(loaded.get()));
        painter.drawText(QPointF(100, 100), QStringLiteral("1"));
        // The page break goes through the module as well, with the painter still active, so the
        // second text lands on a new page of the same document.
        function()->newPage(*loaded);
        painter.drawText(QPointF(100, 100), QStringLiteral("2"));
        // Ends the document and completes the file, so it has to come before the file is read.
        painter.end();
        const QByteArray pdf = TestSupport::contents(file);
        QVERIFY(pdf.startsWith("%PDF"));
        // "/Type /Page" is also the beginning of "/Type /Pages", the node that groups the pages,
        // so those matches are taken off. With two pages and one such node the count is 3 - 1 = 2.
        QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2); // two pages
    }

    void printWithoutAPageFails()
    {
        // The recording backend cannot print: the visitor is told, the window stays.
        frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList);
        // With a target set the print dialog counts as accepted. Otherwise the test would only see
        // a cancelled print, which is not reported.
        m_printed = target(QStringLiteral("impresso.pdf"));
        clickNamed(frmMain, QStringLiteral("btImprimir"));
        QTRY_COMPARE_WITH_TIMEOUT(RecordingReporter::messages(),
                                  QStringList{QStringLiteral("Não foi possível imprimir o resumo / The abstract could "
                                                             "not be printed.")},
                                  5000);
        QVERIFY(frmMain->isVisible());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbPdf));
        // The box was expected and has been checked. Left in place, it would make cleanup() fail
        // the test.
        RecordingReporter::messages().clear();
    }

    // ---- the keyboard ----

    void keys_data()
    {
        QTest::addColumn<QString>("start");   // how the window is set up
        QTest::addColumn<QString>("focus");   // the control with the focus, empty for the page
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("page");    // the page shown afterwards, empty: the window hidden
        // Qt has different key codes for the main Enter key (Key_Return) and the one on the keypad
        // (Key_Enter), so rows with each of them are needed.
        QTest::newRow("Enter on a menu entry") << "menu" << "SpeedButton3" << int(Qt::Key_Return) << 0 << "tbPesquisar";
        QTest::newRow("Space on a menu entry") << "menu" << "SpeedButton2" << int(Qt::Key_Space) << 0 << "tbGrid";
        QTest::newRow("Enter (keypad) on a menu entry") << "menu" << "SpeedButton4" << int(Qt::Key_Enter) << 0 << "tbSessao";
        QTest::newRow("Escape on the menu page") << "menu" << "SpeedButton3" << int(Qt::Key_Escape) << 0 << "";
        QTest::newRow("Escape on the search page") << "search" << "edtAutor" << int(Qt::Key_Escape) << 0 << "tbsPrincipal";
        QTest::newRow("Enter on a papers list panel") << "titles" << "DBCtrlGrid2" << int(Qt::Key_Return) << 0 << "tbPdf";
        QTest::newRow("Escape on the papers list") << "titles" << "DBCtrlGrid2" << int(Qt::Key_Escape) << 0 << "tbsPrincipal";
        // The list page is the same as in the row before, but it was reached from a search, so
        // Escape leads to the search page and not to the menu. Where a page leads back to depends
        // on how it was opened.
        QTest::newRow("Escape from a search result") << "result" << "DBCtrlGrid2" << int(Qt::Key_Escape) << 0 << "tbPesquisar";
        QTest::newRow("Escape on an abstract from the list") << "abstract" << "" << int(Qt::Key_Escape) << 0 << "tbGrid";
        // Modifiers travel through the table as int, like the keys, and are turned back into Qt's
        // types when the key is sent.
        QTest::newRow("Alt+Left on an abstract from the agenda") << "agendaAbstract" << "" << int(Qt::Key_Left)
                                                                 << int(Qt::AltModifier) << "tbAgenda";
        QTest::newRow("Enter on an agenda panel") << "agenda" << "dbctgAgenda" << int(Qt::Key_Enter) << 0 << "tbPdf";
        QTest::newRow("Escape on a session's agenda") << "agenda" << "dbctgAgenda" << int(Qt::Key_Escape) << 0 << "tgsessaodia";
        QTest::newRow("Alt+Left on an author's agenda") << "authorAgenda" << "" << int(Qt::Key_Left) << int(Qt::AltModifier)
                                                        << "tbAutores";
        QTest::newRow("Enter on the authors list") << "authors" << "DBGrid1" << int(Qt::Key_Return) << 0 << "tbAgenda";
        QTest::newRow("Escape on the authors list") << "authors" << "DBGrid1" << int(Qt::Key_Escape) << 0 << "tbsPrincipal";
        QTest::newRow("Enter on a day") << "days" << "dbctgTodos" << int(Qt::Key_Return) << 0 << "tgsessaodia";
        QTest::newRow("Enter on a session") << "sessions" << "DBCtrlGrid1" << int(Qt::Key_Return) << 0 << "tbAgenda";
        QTest::newRow("Escape on the sessions") << "sessions" << "DBCtrlGrid1" << int(Qt::Key_Escape) << 0 << "tbSessao";
        // The site page is left like the menu page: Escape hides the browser window, so no page
        // name is expected.
        QTest::newRow("Escape on a site page") << "site" << "" << int(Qt::Key_Escape) << 0 << "";
        QTest::newRow("Ctrl+F on the agenda") << "agenda" << "dbctgAgenda" << int(Qt::Key_F) << int(Qt::ControlModifier)
                                              << "tbPesquisar";
        QTest::newRow("Ctrl+F on an abstract") << "abstract" << "" << int(Qt::Key_F) << int(Qt::ControlModifier)
                                               << "tbPesquisar";
    }
    void keys()
    {
        QFETCH(QString, start);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, page);
        // Each name in the "start" column stands for a function that brings the window to its
        // starting point through the same calls and clicks that the other tests use.
        const QHash<QString, std::function<void()>> setUps = {
            {QStringLiteral("menu"), [] { frmMain->showPage(TfrmMain::tbsPrincipal); }},
            {QStringLiteral("search"), [] { frmMain->showNewSearch(); }},
            {QStringLiteral("titles"), [] { clickNamed(frmMain, QStringLiteral("SpeedButton2")); }},
            {QStringLiteral("result"),
             [] {
                 // The search runs with its boxes empty. The second button then leads from the
                 // search page to the list with the results, where DBCtrlGrid2 takes the key.
                 frmMain->showNewSearch();
                 clickNamed(frmMain, QStringLiteral("SpeedButton6"));
                 clickNamed(frmMain, QStringLiteral("SpeedButton5"));
             }},
            {QStringLiteral("abstract"),
             [] { frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList); }},
            {QStringLiteral("agendaAbstract"),
             [] {
                 // The agenda has to be open first, and the origin given to openAbstract() then
                 // decides that going back leads to it and not to the papers list.
                 agendaOfFirstDaySession(2);
                 frmMain->openAbstract(QStringLiteral("2"), BrowserPage::AbstractOrigin::Agenda);
             }},
            {QStringLiteral("agenda"), [] { agendaOfFirstDaySession(2); }},
            {QStringLiteral("authorAgenda"), [] { agendaOfAuthor(QStringLiteral("JOÃO PEREIRA SANTOS")); }},
            {QStringLiteral("authors"), [] { clickNamed(frmMain, QStringLiteral("SpeedButton1")); }},
            {QStringLiteral("days"), [] { frmMain->sessionDaysPage()->showDays(); }},
            {QStringLiteral("sessions"),
             [] {
                 // Reaches the sessions through the key itself: Enter on the current day, which
                 // the row "Enter on a day" tests on its own.
                 frmMain->sessionDaysPage()->showDays();
                 grid("dbctgTodos")->setFocus();
                 QTest::keyClick(grid("dbctgTodos"), Qt::Key_Return);
             }},
            {QStringLiteral("site"), [] { frmMain->showSitePage(QStringLiteral("index")); }},
        };
        // A misspelt name would otherwise give an empty std::function, and calling that throws
        // std::bad_function_call.
        QVERIFY(setUps.contains(start));
        if (start != QLatin1String("titles") && start != QLatin1String("authors"))
            frmMain->showPage(TfrmMain::tbsPrincipal);
        setUps.value(start)();
        // Comes after the set-up, once the page is in place, and before the focus is set, which
        // needs an active window.
        activate();
        // An empty name means the current page itself, as when the visitor has not yet moved to a
        // control.
        QWidget *target = focus.isEmpty() ? frmMain->findChild<QStackedWidget *>(QStringLiteral("pgcMain"))->currentWidget()
                                          : named(frmMain, focus);
        QVERIFY(target->isVisible());
        target->setFocus(Qt::TabFocusReason);
        // Setting up an abstract has already opened a page, so the record is emptied to count only
        // what the key brings about.
        RecordingBackend::navigations().clear();
        // The key goes to the widget that really has the focus, as a real key would, because a
        // page may hand the focus on to one of its controls. If nothing has the focus, the target
        // gets the key itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // With the window hidden there is no page left to compare, so the row ends here.
        if (page.isEmpty()) {
            QVERIFY(!frmMain->isVisible());
            return;
        }
        QVERIFY(frmMain->isVisible());
        QCOMPARE(stackedPage(), page);
        if (page == QLatin1String("tbPdf")) // the current panel's paper was opened
            QCOMPARE(RecordingBackend::navigations().size(), 1);
        // However the search page was reached, by Ctrl+F, Escape or the menu, the author box has
        // to be ready for typing.
        if (page == QLatin1String("tbPesquisar"))
            QCOMPARE(QApplication::focusWidget(), named(frmMain, QStringLiteral("edtAutor")));
    }

    void enterInASearchBoxStartsTheSearch_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("author") << "edtAutor" << "lima" << "3 registro(s) encontrado(s) - register(s) found";
        // Typed in small letters, with an apostrophe and an accent, all of which have to come
        // through the upper-casing and the query.
        QTest::newRow("title") << "edtTitle" << "d'água" << "1 registro(s) encontrado(s) - register(s) found";
    }
    void enterInASearchBoxStartsTheSearch()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, result);
        frmMain->showNewSearch();
        auto *edit = qobject_cast<QLineEdit *>(named(frmMain, box));
        edit->setFocus();
        edit->insert(text); // as typed (the box upper-cases it)
        // The key goes to the box itself and no button is clicked, so the result line and the
        // button to the results can come only from Enter.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(qobject_cast<QLabel *>(named(frmMain, QStringLiteral("lblResultado")))->text(), result);
        QVERIFY(named(frmMain, QStringLiteral("SpeedButton5"))->isVisible());
    }

    void focusedControlIsMarked_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("control");
        QTest::newRow("menu entry") << "menu" << "SpeedButton2";
        QTest::newRow("bar button") << "abstract" << "btCitar";
        QTest::newRow("search box") << "search" << "edtTitle";
        QTest::newRow("list panel") << "titles" << "DBCtrlGrid2";
        QTest::newRow("agenda bar") << "agenda" << "btExportarAgenda";
    }
    void focusedControlIsMarked()
    {
        QFETCH(QString, start);
        QFETCH(QString, control);
        // "menu" has no branch, as its button is on the page that the fixture leaves open.
        if (start == QLatin1String("abstract"))
            frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList);
        else if (start == QLatin1String("search"))
            frmMain->showNewSearch();
        else if (start == QLatin1String("titles"))
            clickNamed(frmMain, QStringLiteral("SpeedButton2"));
        else if (start == QLatin1String("agenda"))
            agendaOfFirstDaySession(2);
        activate();
        QWidget *widget = named(frmMain, control);
        QVERIFY(widget->isVisible());
        // Puts the focus on the window itself, so the first image surely shows the control without
        // it.
        frmMain->setFocus();
        const QImage unfocused = grabOf(widget);
        // The reason matters: many styles mark a control only when the focus came from the
        // keyboard, so a plain setFocus() might leave no visible change.
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
        // Any difference in pixels will do, so the look of the mark can change without touching
        // this test.
        QVERIFY(grabOf(widget) != unfocused);
    }

    // ---- reading comfort ----

    void zoom_data()
    {
        QTest::addColumn<QString>("viewer");
        QTest::newRow("abstract") << "wbResumo";
        QTest::newRow("site page") << "wbNavegador";
    }
    void zoom()
    {
        QFETCH(QString, viewer);
        auto *view = qobject_cast<ContentViewer *>(named(frmMain, viewer));
        if (viewer == QLatin1String("wbResumo"))
            frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList);
        else
            frmMain->showSitePage(QStringLiteral("index"));
        activate();
        // The backend's own widget is used because that is where keys and wheel arrive while a
        // visitor reads, not at the viewer around it.
        QWidget *surface = view->backend()->widget();
        QTRY_VERIFY_WITH_TIMEOUT(surface->isVisible(), 5000); // a layout shows a new child on its next turn
        surface->setFocusPolicy(Qt::StrongFocus);              // as the web engine's page takes the focus
        surface->setFocus();
        QVERIFY(surface->hasFocus());
        QCOMPARE(view->zoomFactor(), 1.0);
        QTest::keyClick(surface, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 1.1);
        QTest::keyClick(surface, Qt::Key_Equal, Qt::ControlModifier); // "+" without Shift
        // The steps come from a series and not from a fixed amount: 1.0 to 1.1 adds 0.1, 1.1 to
        // 1.25 adds 0.15. Minus goes back along the same series to 1.1.
        QCOMPARE(view->zoomFactor(), 1.25);
        QTest::keyClick(surface, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 1.1);
        QTest::keyClick(surface, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 1.0);
        // Ctrl + wheel over the page; the focus on the page's bar works as well.
        const QPointF middle = QPointF(surface->rect().center());
        // An angle of 120 is one notch of an ordinary wheel, and upwards is positive. With Ctrl it
        // is one step, from 1.0 to 1.1.
        QWheelEvent up(middle, surface->mapToGlobal(middle), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &up);
        QCOMPARE(view->zoomFactor(), 1.1);
        QWheelEvent plain(middle, surface->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &plain);
        QCOMPARE(view->zoomFactor(), 1.1); // the wheel alone scrolls
        // Each viewer has a bar of its own, so the button is taken from the page shown.
        QWidget *bar = named(frmMain, viewer == QLatin1String("wbResumo") ? QStringLiteral("SpeedButton19")
                                                                         : QStringLiteral("SpeedButton11"));
        bar->setFocus();
        // The bar changes the same factor as the page does: from the 1.1 left by the wheel down to
        // 1.0, then below the normal size to 0.9.
        QTest::keyClick(bar, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 1.0);
        QTest::keyClick(bar, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->zoomFactor(), 0.9);
    }

    // ---- assistive technology ----

    void everyActingControlIsNamedAndDescribed()
    {
        // Both windows have to exist before the walk, so the dialog is opened from an abstract and
        // stays open until the end.
        frmMain->openAbstract(QStringLiteral("6"), BrowserPage::AbstractOrigin::PapersList);
        clickNamed(frmMain, QStringLiteral("btCitar"));
        QVERIFY(citationDialog());
        QStringList missing;
        int checked = 0;
        for (QWidget *root : {static_cast<QWidget *>(frmMain), static_cast<QWidget *>(citationDialog())}) {
            for (QWidget *widget : root->findChildren<QWidget *>()) {
                // The base classes take in their subclasses: QAbstractButton covers check boxes
                // and radio buttons as well as push buttons. A new kind of control that derives
                // from none of these has to be added here to be checked.
                const bool acts = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
                                  || qobject_cast<QComboBox *>(widget) || qobject_cast<DBCtrlGrid *>(widget)
                                  || qobject_cast<DBGrid *>(widget) || qobject_cast<ContentViewer *>(widget)
                                  || qobject_cast<QPlainTextEdit *>(widget);
                // Names starting with "qt_" belong to the inner parts Qt makes for its own
                // widgets. Widgets without a name are passed over too, so a control left unnamed
                // escapes this check.
                if (!acts || widget->objectName().startsWith(QLatin1String("qt_")) || widget->objectName().isEmpty())
                    continue;
                // The dialog is a child of the browser window, so findChildren() on the window
                // returns the dialog's controls as well. window() tells them apart, and each is
                // counted once.
                if (root == frmMain && widget->window() != frmMain)
                    continue; // the dialog's, checked with it
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
                QVERIFY(accessible);
                ++checked;
                // Name and description are both required. The offenders are collected, so one run
                // lists them all.
                if (accessible->text(QAccessible::Name).isEmpty() || accessible->text(QAccessible::Description).isEmpty())
                    missing << widget->objectName();
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        // Guards against a walk that passes because it found hardly anything to check.
        QVERIFY(checked > 50);
        const QAccessibleInterface *exportButton = QAccessible::queryAccessibleInterface(named(frmMain, QStringLiteral("btExportarAgenda")));
        QCOMPARE(exportButton->text(QAccessible::Name), QStringLiteral("Exportar agenda / Export calendar"));
        // Having a name is not enough: assistive technology also has to be told that the control
        // can be pressed.
        QCOMPARE(exportButton->role(), QAccessible::Button);
        clickNamed(citationDialog(), QStringLiteral("btFechar"));
    }
};

MIRZO_TEST_MAIN(TakeAwayTest)
#include "tst_takeaway.moc"
