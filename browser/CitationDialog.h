#pragma once

#include "data/CongressSettings.h"
#include "data/PaperCitation.h"
#include "data/PaperRecord.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CitationDialog;
}

// The reference of one paper, in the style the visitor picks (ABNT, BibTeX or RIS), to copy to
// the clipboard or save in a file the visitor chooses.
class CitationDialog : public QDialog
{
    Q_OBJECT
public:
    CitationDialog(PaperRecord paper, CongressSettings congress, QWidget *parent = nullptr);
    ~CitationDialog() override;

    PaperCitation::Style style() const;
    QString reference() const;

private slots:
    void rbStyleToggled();
    void btCopiarClick();
    void btSalvarClick();

private:
    const std::unique_ptr<Ui::CitationDialog> m_ui;
    const PaperRecord m_paper;
    const CongressSettings m_congress;
};
