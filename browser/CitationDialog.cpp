/*
 * Shows the references of the given papers in the chosen style and copies or saves them. The radio
 * buttons are the only record of the style: style() reads them, and reference() formats the text
 * afresh for the display, the clipboard and the file, so no stored text can go stale.
 */
#include "browser/CitationDialog.h"

#include "ui_CitationDialog.h"

#include "browser/AccessibleNames.h"
#include "browser/VisitorFiles.h"
#include "data/Guarded.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
QString filterOf(PaperCitation::Style style)
{
    switch (style) {
    case PaperCitation::BibTeX: return QStringLiteral("BibTeX (*.bib)");
    case PaperCitation::Ris: return QStringLiteral("RIS (*.ris)");
    case PaperCitation::Abnt: break;
    }
    return QStringLiteral("Texto / Text (*.txt)");
}
} // namespace

CitationDialog::CitationDialog(QList<PaperRecord> papers, CongressSettings congress, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CitationDialog>())
    , m_papers(std::move(papers))
    , m_congress(std::move(congress))
{
    m_ui->setupUi(this);
    // The form's own label and title serve a single paper; a list, even an empty one, gets the
    // count, put in both halves by the one arg().
    if (m_papers.size() != 1) {
        m_ui->lblCitacao->setText(QStringLiteral("Referências de %1 trabalho(s) / References of %1 paper(s)").arg(m_papers.size()));
        setWindowTitle(QStringLiteral("Citar todos / Cite all"));
    }
    AccessibleNames::describe(*this);
    // Changing style toggles two buttons, the one left and the one picked, so the text may be set
    // twice; the last pass shows the picked style.
    for (QRadioButton *style : {m_ui->rbAbnt, m_ui->rbBibtex, m_ui->rbRis})
        Guarded::connect(style, &QRadioButton::toggled, this, &CitationDialog::rbStyleToggled);
    Guarded::connect(m_ui->btCopiar, &QToolButton::clicked, this, &CitationDialog::btCopiarClick);
    Guarded::connect(m_ui->btSalvar, &QToolButton::clicked, this, &CitationDialog::btSalvarClick);
    Guarded::connect(m_ui->btFechar, &QToolButton::clicked, this, &QDialog::accept);
    // The buttons were set up before the slots were connected, so the first text has to be filled
    // in by hand.
    rbStyleToggled();
}

// Defined here because unique_ptr needs the complete Ui::CitationDialog to delete it, and the
// header only declares that class.
CitationDialog::~CitationDialog() = default;

PaperCitation::Style CitationDialog::style() const
{
    if (m_ui->rbBibtex->isChecked())
        return PaperCitation::BibTeX;
    if (m_ui->rbRis->isChecked())
        return PaperCitation::Ris;
    return PaperCitation::Abnt;
}

QString CitationDialog::reference() const
{
    return PaperCitation::formatAll(style(), m_papers, m_congress);
}

QString CitationDialog::fileStem() const
{
    if (m_papers.size() == 1)
        return PaperCitation::fileStem(m_papers.first(), m_congress);
    return m_congress.slug(QStringLiteral("trabalhos")) + QStringLiteral("_referencias");
}

void CitationDialog::rbStyleToggled()
{
    m_ui->memCitacao->setPlainText(reference());
}

void CitationDialog::btCopiarClick()
{
    QGuiApplication::clipboard()->setText(reference());
}

void CitationDialog::btSalvarClick()
{
    const PaperCitation::Style chosen = style();
    const QString name = fileStem() + QLatin1Char('.') + PaperCitation::extension(chosen);
    const QString path = VisitorFiles::chooseSaveFile(this, QStringLiteral("Salvar referência / Save reference"), name,
                                                      filterOf(chosen));
    if (!path.isEmpty())
        VisitorFiles::write(path, reference().toUtf8());
}
