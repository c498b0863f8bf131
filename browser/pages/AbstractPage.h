#pragma once

#include "browser/BrowserPage.h"

class ContentViewer;

#include <memory>

namespace Ui {
class AbstractPage;
}

// Page 1: the abstract of one paper in the viewer wbResumo, with the way back to where it was
// opened from.
class AbstractPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit AbstractPage(QWidget *parent = nullptr);
    ~AbstractPage() override;

    QList<QAbstractButton *> backButtons() const override;

    ContentViewer *wbResumo() const;
    // Offers the way back to where the abstract was opened from: the papers list or the agenda.
    void offerWayBack(AbstractOrigin origin);
    // The paper whose abstract is shown: what Cite, Print and PDF take.
    void setPaper(const QString &paperId);
    // The words of the search the paper was found by, marked in its full paper.
    void setSearchWords(const QStringList &words) { m_searchWords = words; }

private slots:
    void bttitleClick();
    void btsessionaClick();
    void btVoltarMinhaAgendaClick();
    void btEstrelaClick();
    void btCitarClick();
    void btArtigoClick();
    void btImprimirClick();
    void btPdfClick();
    void wbResumoPrintFinished(bool ok);

private:
    const std::unique_ptr<Ui::AbstractPage> m_ui;
    QString m_paperId;
    QStringList m_searchWords;
    QString m_title; // the paper's, for its star
    void showStar();
    QString m_pdfPath; // the PDF file being written, empty while printing on paper
};
