#pragma once

#include "browser/ContentViewer.h"

class QWebEngineView;

// Shows content pages in the web engine, as documents (DocumentPage, ContentAccess). Its profile
// is off the record: nothing it loads is written to disk. Built into the web engine module, not
// into the program (WebEngineModule).
class WebEngineBackend : public ContentBackend
{
public:
    explicit WebEngineBackend(QWidget *parent);
    ~WebEngineBackend() override;

    void navigate(const QString &path) override;
    QWidget *widget() override;
    void setLoadFinished(LoadFinished handler) override;
    void setContentFolders(const QStringList &folders) override;
    void setLinkOut(LinkOut handler) override;
    void showHtml(const QString &html, const QString &basePath) override;
    void find(const QString &text) override;
    QUrl linkUnderPointer() const override;
    void focusedLink(LinkFound found) override;
    void printToPdf(const QString &path, Done done) override;
    void print(QPrinter &printer, Done done) override;
    void setZoomFactor(qreal factor) override;
    QString title() const override;
    QWebEngineView *view() const { return m_view; }

private:
    QWebEngineView *m_view;
    QUrl m_hovered;
};
