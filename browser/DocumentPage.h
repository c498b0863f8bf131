#pragma once

#include <QWebEnginePage>

#include <functional>

// A web page shown as a document: it follows links between the CD's pages; a link leaving them
// goes to the program (`setLinkOut`: the system's browser, if the visitor confirms), never
// opened here; it opens no window,
// shows no script dialog and grants no device or storage permission. A page that cannot be
// loaded is replaced by a short document of its own saying which and why (the engine's own
// display needs script).
class DocumentPage : public QWebEnginePage
{
    Q_OBJECT
public:
    DocumentPage(QWebEngineProfile *profile, QObject *parent);

    using LinkOut = std::function<void(const QUrl &url)>;
    void setLinkOut(LinkOut handler) { m_linkOut = std::move(handler); }

    // Where a link asks to go, from this page or from a window it wanted to open.
    bool follow(const QUrl &url, NavigationType type, bool isMainFrame);

signals:
    // A page has loaded (ok), or failed to and its failure is shown.
    void documentLoaded(bool ok);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);

    bool m_showingFailure = false;
    LinkOut m_linkOut;
};
