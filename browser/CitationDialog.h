#pragma once

#include "data/CongressSettings.h"
#include "data/PaperCitation.h"
#include "data/PaperRecord.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CitationDialog;
}

// The references of one paper or of a whole list, in the style the visitor picks (ABNT, BibTeX
// or RIS), to copy to the clipboard or save in one file the visitor chooses.
class CitationDialog : public QDialog
{
    Q_OBJECT
public:
    CitationDialog(QList<PaperRecord> papers, CongressSettings congress, QWidget *parent = nullptr);
    ~CitationDialog() override;

    PaperCitation::Style style() const;
    QString reference() const;
    // The suggested file name, without extension.
    QString fileStem() const;

private slots:
    void rbStyleToggled();
    void btCopiarClick();
    void btSalvarClick();

private:
    const std::unique_ptr<Ui::CitationDialog> m_ui;
    const QList<PaperRecord> m_papers;
    const CongressSettings m_congress;
};
