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

CitationDialog::CitationDialog(PaperRecord paper, CongressSettings congress, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CitationDialog>())
    , m_paper(std::move(paper))
    , m_congress(std::move(congress))
{
    m_ui->setupUi(this);
    AccessibleNames::describe(*this);
    for (QRadioButton *style : {m_ui->rbAbnt, m_ui->rbBibtex, m_ui->rbRis})
        Guarded::connect(style, &QRadioButton::toggled, this, &CitationDialog::rbStyleToggled);
    Guarded::connect(m_ui->btCopiar, &QToolButton::clicked, this, &CitationDialog::btCopiarClick);
    Guarded::connect(m_ui->btSalvar, &QToolButton::clicked, this, &CitationDialog::btSalvarClick);
    Guarded::connect(m_ui->btFechar, &QToolButton::clicked, this, &QDialog::accept);
    rbStyleToggled();
}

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
    return PaperCitation::format(style(), m_paper, m_congress);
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
    const QString name = PaperCitation::fileStem(m_paper, m_congress) + QLatin1Char('.') + PaperCitation::extension(chosen);
    const QString path = VisitorFiles::chooseSaveFile(this, QStringLiteral("Salvar referência / Save reference"), name,
                                                      filterOf(chosen));
    if (!path.isEmpty())
        VisitorFiles::write(path, reference().toUtf8());
}
