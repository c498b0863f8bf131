/*
 * Controls where a page may navigate, and refuses its permission requests and script dialogs.
 * Navigation from the page itself and from a WindowRequest meets in follow(), which lets allowed
 * addresses load and passes other clicked links to the handler. Load results arrive in
 * onLoadingChanged(), which puts a generated document in place of a page that failed.
 */
#include "browser/DocumentPage.h"

#include "browser/ContentAccess.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineRegisterProtocolHandlerRequest>

namespace {
QString failureDocument(const QWebEngineLoadingInfo &info)
{
    // Both texts are escaped, so an address holding "<" is displayed and not read as markup. The
    // two-argument arg() fills the places in one pass, so a "%2" inside the address stays as it
    // is.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"font-family:sans-serif;margin:2em\"><h3>Página não disponível / "
                          "Page not available</h3><p>%1</p><p>%2</p></body></html>")
        .arg(info.url().toDisplayString(QUrl::PreferLocalFile).toHtmlEscaped(), info.errorString().toHtmlEscaped());
}

// Stands in for a window a link (target="_blank") asked for: it loads nothing, hands the
// address back to the page that asked, and goes.
class WindowRequest : public QWebEnginePage
{
public:
    // The opener is also the parent, so this object cannot outlive the page m_opener points to.
    WindowRequest(QWebEngineProfile *profile, DocumentPage *opener)
        : QWebEnginePage(profile, opener)
        , m_opener(opener)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isMainFrame && !m_handled) {
            m_handled = true;
            if (m_opener->follow(url, type, true))
                m_opener->setUrl(url);
            // Deleted later because the engine is still inside a call on this page.
            deleteLater();
        }
        return false;
    }

private:
    DocumentPage *m_opener;
    bool m_handled = false;
};
} // namespace

DocumentPage::DocumentPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) { setFeaturePermission(origin, feature, PermissionDeniedByUser); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::loadingChanged, this, &DocumentPage::onLoadingChanged);
}

void DocumentPage::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    const auto status = info.status();
    // Started and stopped loads are not results and are passed over.
    if (status != QWebEngineLoadingInfo::LoadSucceededStatus && status != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    if (m_showingFailure) { // the failure document itself
        m_showingFailure = false;
        return;
    }
    if (status == QWebEngineLoadingInfo::LoadSucceededStatus) {
        emit documentLoaded(true);
        return;
    }
    // Set before setHtml(), whose own load ends here too and would otherwise be reported as a
    // success.
    m_showingFailure = true;
    setHtml(failureDocument(info), info.url());
    emit documentLoaded(false);
}

bool DocumentPage::follow(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (ContentAccess::allows(url))
        return true;
    // Redirects, script navigation and links inside frames are dropped without a word; a clicked
    // main-frame link is handed on.
    if (isMainFrame && type == NavigationTypeLinkClicked && m_linkOut)
        m_linkOut(url);
    return false;
}

bool DocumentPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return follow(url, type, isMainFrame);
}

QWebEnginePage *DocumentPage::createWindow(WebWindowType)
{
    return new WindowRequest(profile(), this);
}

void DocumentPage::javaScriptAlert(const QUrl &, const QString &)
{
}

bool DocumentPage::javaScriptConfirm(const QUrl &, const QString &)
{
    // The script gets the answer it would get from Cancel.
    return false;
}

bool DocumentPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}
