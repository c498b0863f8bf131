/*
 * Shows one paper's abstract and acts on that paper: star, citation, full paper, print and PDF.
 * setPaper fixes the paper id that the buttons use afterwards, and offerWayBack picks the button
 * that leads back. Print and PDF jobs both end in wbResumoPrintFinished, which tells them apart by
 * m_pdfPath, so that path has to be set or cleared before a job starts.
 */
#include "browser/pages/AbstractPage.h"

#include "ui_AbstractPage.h"

#include "browser/AgendaStar.h"
#include "browser/CitationDialog.h"
#include "browser/ContentViewer.h"
#include "browser/FullPaperWindow.h"
#include "browser/PrintEngine.h"
#include "browser/VisitorFiles.h"
#include "data/AgendaStore.h"
#include "data/ProgramDirectory.h"
#include "data/UdtmMain.h"
#include "data/Guarded.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPrinter> // handed on whole; its calls go through PrintEngine

#include <stdexcept>

AbstractPage::AbstractPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AbstractPage>())
{
    m_ui->setupUi(this);
    Guarded::connect(m_ui->bttitle, &QToolButton::clicked, this, &AbstractPage::bttitleClick);
    Guarded::connect(m_ui->btsessiona, &QToolButton::clicked, this, &AbstractPage::btsessionaClick);
    Guarded::connect(m_ui->btVoltarMinhaAgenda, &QToolButton::clicked, this, &AbstractPage::btVoltarMinhaAgendaClick);
    Guarded::connect(m_ui->btEstrela, &QToolButton::clicked, this, &AbstractPage::btEstrelaClick);
    Guarded::connect(m_ui->btCitar, &QToolButton::clicked, this, &AbstractPage::btCitarClick);
    Guarded::connect(m_ui->btArtigo, &QToolButton::clicked, this, &AbstractPage::btArtigoClick);
    Guarded::connect(m_ui->btImprimir, &QToolButton::clicked, this, &AbstractPage::btImprimirClick);
    Guarded::connect(m_ui->btPdf, &QToolButton::clicked, this, &AbstractPage::btPdfClick);
    Guarded::connect(m_ui->wbResumo, &ContentViewer::printFinished, this, &AbstractPage::wbResumoPrintFinished);
    m_ui->wbResumo->addZoomKeys(*this);
    offerMenu(m_ui->SpeedButton19);
}

AbstractPage::~AbstractPage() = default;

QList<QAbstractButton *> AbstractPage::backButtons() const
{
    return {m_ui->bttitle, m_ui->btsessiona, m_ui->btVoltarMinhaAgenda};
}

ContentViewer *AbstractPage::wbResumo() const
{
    return m_ui->wbResumo;
}

void AbstractPage::offerWayBack(AbstractOrigin origin)
{
    // Each button answers to one origin, so at most one of the three is visible.
    m_ui->btsessiona->setVisible(origin == AbstractOrigin::Agenda);
    m_ui->btVoltarMinhaAgenda->setVisible(origin == AbstractOrigin::MyAgenda);
    m_ui->bttitle->setVisible(origin == AbstractOrigin::PapersList);
}

namespace {
// The full paper the image maker put beside the abstract page, when there is one.
QString fullPaperOf(const QString &paperId)
{
    // The parts are joined without a separator, so ProgramDirectory::path() has to end in one.
    // Paper 12 gives conteudo/res/trab_12.pdf below it.
    return ProgramDirectory::path() + QStringLiteral("conteudo/res/trab_") + paperId + QStringLiteral(".pdf");
}
} // namespace

void AbstractPage::setPaper(const QString &paperId)
{
    m_paperId = paperId;
    // The panel is shown only when the PDF exists at this moment; btArtigoClick opens the file
    // without checking again.
    m_ui->pnlArtigo->setVisible(!paperId.isEmpty() && QFileInfo(fullPaperOf(paperId)).isFile());
    m_title.clear();
    // An empty id is settled first and the programme is not asked about it.
    m_ui->btEstrela->setEnabled(!paperId.isEmpty() && dtmMain().programme().isPublished(paperId));
    if (m_ui->btEstrela->isEnabled()) {
        const QList<PaperRecord> placements = dtmMain().programme().placementsOf(paperId);
        // The title comes from the paper's first placement in the programme, and from the paper's
        // own record when it has no placement.
        m_title = placements.isEmpty() ? dtmMain().paper(paperId).title : placements.constFirst().title;
    }
    // Comes last because showStar reads the id, the title and the button's enabled state set
    // above.
    showStar();
}

void AbstractPage::showStar()
{
    // For a disabled star the agenda is not consulted, and the paper counts as not in it.
    AgendaStar::show(*m_ui->btEstrela, m_title, m_ui->btEstrela->isEnabled() && AgendaStar::store(dtmMain(), this).contains(m_paperId));
}

// Puts the paper in the visitor's agenda, or takes it out.
void AbstractPage::btEstrelaClick()
{
    AgendaStar::store(dtmMain(), this).toggle(m_paperId);
    // The star is drawn from what the store now holds, not from an assumed new state.
    showStar();
}

void AbstractPage::bttitleClick()
{
    emit papersListRequested(PapersListBack::None);
}

void AbstractPage::btsessionaClick()
{
    emit pageRequested(tbAgenda);
}

void AbstractPage::btVoltarMinhaAgendaClick()
{
    emit pageRequested(tbMinhaAgenda);
}

void AbstractPage::btCitarClick()
{
    // open() returns at once, so the dialog is made on the heap and deletes itself when closed.
    auto *dialog = new CitationDialog({dtmMain().paper(m_paperId)}, dtmMain().congress(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Qt PDF is loaded with the first full paper opened.
void AbstractPage::btArtigoClick()
{
    // The window gets the search words as they are at this click; a later setSearchWords does not
    // go through to it here.
    auto *window = new FullPaperWindow(fullPaperOf(m_paperId), m_paperId, m_searchWords, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void AbstractPage::btImprimirClick()
{
    std::unique_ptr<QPrinter> printer = PrintEngine::current().printer(QStringLiteral("trab_") + m_paperId);
    if (!VisitorFiles::choosePrinter(this, *printer))
        return;
    // Cleared only after the visitor went on: a cancelled dialog leaves the path of a PDF job
    // still being written. Empty marks the job as one on paper.
    m_pdfPath.clear();
    m_ui->wbResumo->print(std::move(printer));
}

void AbstractPage::btPdfClick()
{
    const QString path = VisitorFiles::chooseSaveFile(this, QStringLiteral("Salvar PDF / Save PDF"),
                                                      QStringLiteral("trab_") + m_paperId + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Throws before any job starts, with the file system's reason; the engine's own end signal
    // would say only that the job failed.
    VisitorFiles::checkWritable(path);
    // Set before the job starts, so that wbResumoPrintFinished can name the file if it fails.
    m_pdfPath = path;
    m_ui->wbResumo->printToPdf(path);
}

// The web engine ends a print job on its own time, outside any handler: a failure is reported
// from a call of its own, like any other error.
void AbstractPage::wbResumoPrintFinished(bool ok)
{
    if (ok)
        return;
    // Put together now and copied into the queued call, since m_pdfPath may belong to another job
    // by the time that runs.
    const QString message = m_pdfPath.isEmpty()
                                ? QStringLiteral("Não foi possível imprimir o resumo / The abstract could not be printed")
                                : VisitorFiles::cannotWrite(m_pdfPath, QStringLiteral("PDF"));
    // With this as context, the queued report is dropped if the page is destroyed first.
    QMetaObject::invokeMethod(
        this, [message] { Guarded::report(std::runtime_error(message.toStdString())); }, Qt::QueuedConnection);
}
