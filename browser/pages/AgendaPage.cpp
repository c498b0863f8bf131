/*
 * Lists the papers of a session or of an author, with a heading that follows the current row.
 * attach connects the grid, the navigator, the stars and the co-authors list to the data and must
 * come before the other calls that use them. offerWayBack then records whether the agenda came
 * from the authors or the sessions, which decides the back button, the author's part of the page
 * and the name of the exported file. Choices leave the page as signals that ask for another page,
 * agenda or abstract.
 */
#include "browser/pages/AgendaPage.h"

#include "ui_AgendaPage.h"

#include "browser/CoauthorsList.h"
#include "browser/DataSource.h"
#include "browser/widgets/RowStars.h"
#include "browser/VisitorFiles.h"
#include "data/AgendaCalendar.h"
#include "data/UdtmMain.h"
#include "data/Guarded.h"

#include <QTextOption>

AgendaPage::AgendaPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AgendaPage>())
{
    m_ui->setupUi(this);
    // Set as the document's default rather than on a paragraph, so the centring holds each time
    // setPlainText replaces the text.
    m_ui->lblTitAgenda3->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    m_ui->lblTitAgenda3->document()->setDocumentMargin(2);
    Guarded::connect(m_ui->dbctgAgenda, &DBCtrlGrid::panelClicked, this, &AgendaPage::dbctgAgendaClick);
    Guarded::connect(m_ui->btsessionname, &QToolButton::clicked, this, &AgendaPage::btsessionnameClick);
    Guarded::connect(m_ui->btauthors, &QToolButton::clicked, this, &AgendaPage::btauthorsClick);
    Guarded::connect(m_ui->btExportarAgenda, &QToolButton::clicked, this, &AgendaPage::btExportarAgendaClick);
    offerMenu(m_ui->SpeedButton14);
}

AgendaPage::~AgendaPage() = default;

QList<QAbstractButton *> AgendaPage::backButtons() const
{
    return {m_ui->btsessionname, m_ui->btauthors};
}

void AgendaPage::attach(const DataSources &sources)
{
    // Null until here: the heading, the grid's click and the export use m_agenda without checking
    // it.
    m_agenda = sources.dtsAgenda;
    m_ui->dbctgAgenda->setDataSource(m_agenda);
    m_ui->DBNavigator2->setDataSource(m_agenda);
    new RowStars(*m_ui->dbctgAgenda, *m_ui->btEstrelaAgenda, *sources.dtmMain);
    Guarded::connect(m_agenda, &DataSource::dataChanged, this, &AgendaPage::dtsAgendaDataChange);
    // showAuthor(true) needs this list, so an author's agenda can be offered only after attach.
    m_coauthors = new CoauthorsList(*m_ui->lstCoautores, *sources.dtmMain);
    Guarded::connect(m_coauthors, &CoauthorsList::coauthorChosen, this, &AgendaPage::lstCoautoresChosen);
}

void AgendaPage::offerWayBack(AgendaOrigin origin)
{
    // Kept because btExportarAgendaClick needs it later to choose the file's name.
    m_origin = origin;
    const bool toAuthors = origin == AgendaOrigin::Authors;
    m_ui->btauthors->setVisible(toAuthors);
    m_ui->btsessionname->setVisible(!toAuthors);
    showAuthor(toAuthors);
}

// An author's agenda names the author and lists the co-authors.
void AgendaPage::showAuthor(bool shown)
{
    m_ui->lblAutorAgenda->setVisible(shown);
    m_ui->lblCoautores->setVisible(shown);
    m_ui->lstCoautores->setVisible(shown);
    if (!shown) {
        // Emptied as well as hidden, so that nothing of the previous author stays behind in a
        // session's agenda.
        m_ui->lblAutorAgenda->clear();
        m_ui->lstCoautores->clear();
        return;
    }
    // The name is that of the current row of IBqryAutores, which must already stand on the wanted
    // author when offerWayBack is called.
    m_ui->lblAutorAgenda->setText(QStringLiteral("Autor / Author: ") + dtmMain().IBqryAutores->text(QStringLiteral("NOME")));
    m_coauthors->showCurrentAuthor();
    // Counted after the list has been filled for this author; with no co-authors the caption is
    // greyed but stays visible.
    m_ui->lblCoautores->setEnabled(m_ui->lstCoautores->count() > 0);
}

void AgendaPage::lstCoautoresChosen(int author)
{
    // The data module is given the chosen author before the signal goes out, so whatever answers
    // the signal comes after that change.
    dtmMain().papersOfAuthorInList(author);
    emit agendaRequested(AgendaOrigin::Authors);
}

void AgendaPage::dtsAgendaDataChange()
{
    // Fetched from the source at each change instead of being kept, so the heading reads the data
    // set the source has now.
    DataSet &agenda = *m_agenda->dataSet();
    const auto field = [&agenda](const char *name) { return agenda.text(QString::fromLatin1(name)); };
    // With a start of 08:00 and an end of 09:30, the line is the day followed by " >>> 08:00 -
    // 09:30".
    m_ui->lblTitAgenda1->setText(field("DIA") + QStringLiteral(" >>> ") + field("HINICIAL") + QStringLiteral(" - ")
                                 + field("HFINAL"));
    m_ui->lblTitAgenda2->setText(QStringLiteral("Sessão: ") + field("NOME_SESSAO"));
    m_ui->lblTitAgenda3->clear();
    m_ui->lblTitAgenda3->setPlainText(field("SSL_DESCRICAO"));
    // A closed or empty agenda has nothing to export; active() is asked first, so a closed set is
    // not asked whether it is empty.
    m_ui->btExportarAgenda->setEnabled(agenda.active() && !agenda.isEmpty());
}

void AgendaPage::dbctgAgendaClick()
{
    // The current row gives the paper. The Agenda origin is the one for which AbstractPage shows
    // the button that leads back to tbAgenda.
    emit abstractRequested(m_agenda->dataSet()->text(QStringLiteral("ID_TRA")), AbstractOrigin::Agenda);
}

void AgendaPage::btsessionnameClick()
{
    emit pageRequested(tgsessaodia);
}

void AgendaPage::btauthorsClick()
{
    // The authors are opened before their page is asked for.
    dtmMain().openAuthors();
    emit pageRequested(tbAutores);
}

void AgendaPage::btExportarAgendaClick()
{
    // Read once, so the suggested file name and the calendar's content come from the same
    // settings.
    const CongressSettings congress = dtmMain().congress();
    // Named after what it holds: the author's papers, or the session's.
    const QString what = m_origin == AgendaOrigin::Authors ? dtmMain().IBqryAutores->text(QStringLiteral("NOME"))
                                                           : m_agenda->dataSet()->text(QStringLiteral("NOME_SESSAO"));
    const QString path = VisitorFiles::chooseSaveFile(this, QStringLiteral("Exportar agenda / Export calendar"),
                                                      AgendaCalendar::fileName(congress, what),
                                                      QStringLiteral("iCalendar (*.ics)"));
    // An empty path means the visitor cancelled. The calendar is put together only after a path
    // was chosen, and a failed write throws from VisitorFiles::write.
    if (!path.isEmpty())
        VisitorFiles::write(path, AgendaCalendar::write(dtmMain().agendaPapers(), congress));
}
