/*
 * Shows one full paper in a dialog and lets the visitor page, zoom, search, print and save it. The
 * PdfPage widget holds the current page, zoom and marked words; the button handlers change them
 * there, and pdfArtigoPageChanged() brings labels and buttons into line. Printing paints the pages
 * through the same widget, while saving copies the original file. The document has to be open
 * before the controls are set up.
 */
#include "browser/FullPaperWindow.h"

#include "ui_FullPaperWindow.h"

#include "browser/AccessibleNames.h"
#include "browser/PdfDocument.h"
#include "browser/PdfModule.h"
#include "browser/PdfPage.h"
#include "browser/PrintEngine.h"
#include "browser/VisitorFiles.h"
#include "data/Guarded.h"

#include <QFile>
#include <QPainter>
#include <QPrinter> // as a paint device; its calls go through PrintEngine
#include <QScrollBar>

#include <stdexcept>

namespace {
// Zooming multiplies or divides by this, so one step in and one out return to the start: 100 %,
// 125 %, 100 %.
constexpr double zoomStep = 1.25;
}

FullPaperWindow::FullPaperWindow(const QString &pdfFile, const QString &paperId, const QStringList &marked, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::FullPaperWindow>())
    , m_document(PdfModule::open(pdfFile))
    , m_file(pdfFile)
    , m_paperId(paperId)
    , m_searchWords(marked)
{
    // Thrown before the controls are built, so a window without a document never exists.
    if (!m_document)
        throw std::runtime_error(QStringLiteral("O artigo completo não pôde ser aberto / The full paper could not be opened: %1")
                                     .arg(pdfFile).toStdString());
    m_ui->setupUi(this);
    AccessibleNames::describe(*this);
    m_ui->pdfArtigo->setDocument(m_document.get());
    m_ui->pdfArtigo->setMarked(marked);
    Guarded::connect(m_ui->btPaginaAnterior, &QToolButton::clicked, this, &FullPaperWindow::btPaginaAnteriorClick);
    Guarded::connect(m_ui->btProximaPagina, &QToolButton::clicked, this, &FullPaperWindow::btProximaPaginaClick);
    Guarded::connect(m_ui->btMenosZoom, &QToolButton::clicked, this, &FullPaperWindow::btMenosZoomClick);
    Guarded::connect(m_ui->btMaisZoom, &QToolButton::clicked, this, &FullPaperWindow::btMaisZoomClick);
    Guarded::connect(m_ui->btBuscar, &QToolButton::clicked, this, &FullPaperWindow::btBuscarClick);
    Guarded::connect(m_ui->edtBusca, &QLineEdit::returnPressed, this, &FullPaperWindow::btBuscarClick);
    Guarded::connect(m_ui->btImprimirArtigo, &QToolButton::clicked, this, &FullPaperWindow::btImprimirArtigoClick);
    Guarded::connect(m_ui->btSalvarArtigo, &QToolButton::clicked, this, &FullPaperWindow::btSalvarArtigoClick);
    Guarded::connect(m_ui->btFecharArtigo, &QToolButton::clicked, this, &QDialog::close);
    Guarded::connect(m_ui->pdfArtigo, &PdfPage::pageChanged, this, &FullPaperWindow::pdfArtigoPageChanged);
    // Opened from a words search: at the first page that holds one of the words.
    if (const int first = m_ui->pdfArtigo->nextMarkedPage(0); first > 0)
        m_ui->pdfArtigo->setPage(first);
    // Called directly because the labels must be filled even when no marked page was found and
    // setPage() was not called.
    pdfArtigoPageChanged();
}

FullPaperWindow::~FullPaperWindow() = default;

PdfPage *FullPaperWindow::pdfArtigo() const
{
    return m_ui->pdfArtigo;
}

void FullPaperWindow::btPaginaAnteriorClick()
{
    // The button is disabled on page 0, which keeps the index from going below it.
    m_ui->pdfArtigo->setPage(m_ui->pdfArtigo->page() - 1);
}

void FullPaperWindow::btProximaPaginaClick()
{
    m_ui->pdfArtigo->setPage(m_ui->pdfArtigo->page() + 1);
}

void FullPaperWindow::btMenosZoomClick()
{
    m_ui->pdfArtigo->setZoom(m_ui->pdfArtigo->zoom() / zoomStep);
    // The zoom label is refreshed here, as pageChanged is connected for page changes; the view
    // also returns to the top.
    pdfArtigoPageChanged();
}

void FullPaperWindow::btMaisZoomClick()
{
    m_ui->pdfArtigo->setZoom(m_ui->pdfArtigo->zoom() * zoomStep);
    pdfArtigoPageChanged();
}

// The text typed is marked and the next page holding it shown; an empty box marks the search's
// words again.
void FullPaperWindow::btBuscarClick()
{
    const QString text = m_ui->edtBusca->text().simplified();
    PdfPage &view = *m_ui->pdfArtigo;
    view.setMarked(text.isEmpty() ? m_searchWords : QStringList {text});
    // A new text is looked for from the current page on, a repeated one from the page after it.
    // With page 3 showing, the first search for a word may stay on 3, and the next one starts at
    // 4.
    const int from = text == m_lastFound ? view.page() + 1 : view.page();
    m_lastFound = text;
    // A negative result means no page was found, and the current page stays.
    if (const int found = view.nextMarkedPage(from); found >= 0)
        view.setPage(found);
}

void FullPaperWindow::btImprimirArtigoClick()
{
    const PrintEngine &printing = PrintEngine::current();
    const std::unique_ptr<QPrinter> printer = printing.printer(QStringLiteral("trab_") + m_paperId, m_document->pageCount());
    // The visitor gave up the dialog, so nothing is printed.
    if (!VisitorFiles::choosePrinter(this, *printer))
        return;
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw std::runtime_error("Não foi possível imprimir o artigo / The paper could not be printed");
    for (int page = 0; page < m_document->pageCount(); ++page) {
        // begin() has already opened the first sheet; a new one before page 0 would leave a blank
        // sheet in front.
        if (page > 0)
            printing.newPage(*printer);
        // The page as large as the paper takes it, its proportions kept.
        const QRectF area = painter.viewport();
        // The smaller of the two ratios decides. A 600 x 800 page in a 3000 x 4500 area could grow
        // 5 times in width and 5.625 in height, so it becomes 3000 x 4000, placed at the top left.
        const QSizeF size = m_document->pagePointSize(page).scaled(area.size(), Qt::KeepAspectRatio);
        m_ui->pdfArtigo->paintPage(painter, page, QRectF(area.topLeft(), size));
    }
    painter.end();
}

void FullPaperWindow::btSalvarArtigoClick()
{
    const QString path = VisitorFiles::chooseSaveFile(this, QStringLiteral("Salvar artigo / Save paper"),
                                                      QStringLiteral("trab_") + m_paperId + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The file is opened before anything is written, so a source that cannot be read stops the
    // save before write() is called.
    QFile source(m_file);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(VisitorFiles::cannotWrite(path, source.errorString()).toStdString());
    VisitorFiles::write(path, source.readAll());
}

void FullPaperWindow::pdfArtigoPageChanged()
{
    const PdfPage &view = *m_ui->pdfArtigo;
    // Pages count from 0 inside and from 1 on screen: index 0 of 12 reads "1 / 12".
    m_ui->lblPagina->setText(QStringLiteral("%1 / %2").arg(view.page() + 1).arg(view.pageCount()));
    m_ui->lblZoom->setText(QStringLiteral("%1%").arg(qRound(view.zoom() * 100)));
    m_ui->btPaginaAnterior->setEnabled(view.page() > 0);
    m_ui->btProximaPagina->setEnabled(view.page() + 1 < view.pageCount());
    // A new page is read from its top, not from where the last one was scrolled to.
    m_ui->scrArtigo->verticalScrollBar()->setValue(0);
}
