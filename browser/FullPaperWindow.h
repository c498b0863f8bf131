#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class PdfPage;
class PdfDocument;

namespace Ui {
class FullPaperWindow;
}

// A paper's full paper (conteudo/res/trab_<ID>.pdf) in Qt's own PDF view: page by page, zoomed,
// the words of the search it was found by marked, a text found, printed, saved as a copy where
// the visitor chooses. No script, form or link of the document is followed.
class FullPaperWindow : public QDialog
{
    Q_OBJECT
public:
    // Throws when the file is not a PDF Qt PDF can open (or Qt PDF cannot be loaded).
    FullPaperWindow(const QString &pdfFile, const QString &paperId, const QStringList &marked, QWidget *parent = nullptr);
    ~FullPaperWindow() override;

    PdfPage *pdfArtigo() const;

private slots:
    void btPaginaAnteriorClick();
    void btProximaPaginaClick();
    void btMenosZoomClick();
    void btMaisZoomClick();
    void btBuscarClick();
    void btImprimirArtigoClick();
    void btSalvarArtigoClick();
    void pdfArtigoPageChanged();

private:
    const std::unique_ptr<Ui::FullPaperWindow> m_ui;
    const std::unique_ptr<PdfDocument> m_document;
    const QString m_file;
    const QString m_paperId;
    const QStringList m_searchWords;
    QString m_lastFound;
};
