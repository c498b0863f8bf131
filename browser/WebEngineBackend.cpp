/*
 * Runs a QWebEngineView as the program's page viewer, with the engine's settings cut down to what
 * still documents need. The views share one profile, while each has a DocumentPage of its own that
 * reports loads and outgoing links. Loading, printing and the search for the focused link finish
 * after the call that starts them has returned, so their results come through the handlers passed
 * in.
 */
#include "browser/WebEngineBackend.h"

#include "browser/ContentAccess.h"
#include "browser/ContentRequestInterceptor.h"
#include "browser/DocumentPage.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace {
// The CD's pages are documents: no script, no plugins, no storage, no access to files beyond
// their own folders, no network.
void showAsDocuments(QWebEngineSettings &settings)
{
    using S = QWebEngineSettings;
    for (const S::WebAttribute off :
         {S::JavascriptEnabled, S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
          S::LocalStorageEnabled, S::LocalContentCanAccessRemoteUrls,
          S::PluginsEnabled, S::PdfViewerEnabled, S::WebGLEnabled, S::Accelerated2dCanvasEnabled,
          S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins, S::AllowWindowActivationFromJavaScript,
          S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled, S::ScreenCaptureEnabled, S::FullScreenSupportEnabled,
          S::NavigateOnDropEnabled, S::AutoLoadIconsForPage, S::TouchIconsEnabled})
        settings.setAttribute(off, false);
    settings.setAttribute(S::PlaybackRequiresUserGesture, true);
    settings.setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

// One in-memory profile for every viewer of the run.
QWebEngineProfile *offTheRecordProfile()
{
    // Made with the first viewer, so QApplication must exist by then: it is the profile's parent.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp); // no storage name: off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        // Set on the profile, the interceptor sees the requests of each page made with it.
        p->setUrlRequestInterceptor(new ContentRequestInterceptor(p));
        showAsDocuments(*p->settings());
        return p;
    }();
    return profile;
}
} // namespace

WebEngineBackend::WebEngineBackend(QWidget *parent)
    : m_view(new QWebEngineView(parent))
{
    // The parent's name is read here, so parent must not be null.
    m_view->setObjectName(parent->objectName() + QStringLiteral("View"));
    // The setters below cast page() to DocumentPage without a check and rely on this page staying
    // in place.
    m_view->setPage(new DocumentPage(offTheRecordProfile(), m_view));
    // The engine sends an empty address when the pointer leaves a link, which empties m_hovered
    // too.
    QObject::connect(m_view->page(), &QWebEnginePage::linkHovered, m_view, [this](const QString &url) { m_hovered = QUrl(url); });
    // A new load can take the page away from under a resting pointer; without this the old page's
    // link would still be returned.
    QObject::connect(m_view->page(), &QWebEnginePage::loadStarted, m_view, [this] { m_hovered.clear(); });
}

QUrl WebEngineBackend::linkUnderPointer() const
{
    return m_hovered;
}

// Asked in the program's own script world: the page's script stays off.
void WebEngineBackend::focusedLink(LinkFound found)
{
    // The answer comes later, through found. The script climbs from the focused element to the
    // nearest link around it, so focus on an element inside a link still finds that link. The href
    // property is the full address even where the page wrote a relative one; with no link found
    // gets an empty QUrl.
    m_view->page()->runJavaScript(
        QStringLiteral("(function (e) { var a = e && e.closest ? e.closest('a[href], area[href]') : null;"
                       " return a ? String(a.href) : ''; })(document.activeElement)"),
        QWebEngineScript::ApplicationWorld,
        [found = std::move(found)](const QVariant &href) { found(QUrl(href.toString())); });
}

// The view belongs to its parent widget, so nothing is deleted here.
WebEngineBackend::~WebEngineBackend() = default;

void WebEngineBackend::navigate(const QString &path)
{
    m_view->setUrl(QUrl::fromLocalFile(path));
}

QWidget *WebEngineBackend::widget()
{
    return m_view;
}

void WebEngineBackend::setLoadFinished(LoadFinished handler)
{
    // Each call adds a connection, so a second handler would run beside the first, not instead of
    // it.
    QObject::connect(static_cast<DocumentPage *>(m_view->page()), &DocumentPage::documentLoaded, m_view,
                     std::move(handler));
}

void WebEngineBackend::setContentFolders(const QStringList &folders)
{
    ContentAccess::setFolders(folders);
}

void WebEngineBackend::setLinkOut(LinkOut handler)
{
    static_cast<DocumentPage *>(m_view->page())->setLinkOut(std::move(handler));
}

void WebEngineBackend::showHtml(const QString &html, const QString &basePath)
{
    // Relative links and images in the HTML are resolved against basePath.
    m_view->setHtml(html, QUrl::fromLocalFile(basePath));
}

// The engine's own find: it highlights the match and scrolls to it without page script.
void WebEngineBackend::find(const QString &text)
{
    m_view->findText(text);
}

void WebEngineBackend::printToPdf(const QString &path, Done done)
{
    auto *page = m_view->page();
    // The handler has to end its own connection, whose handle exists only once connect has
    // returned; the shared pointer lets it read the handle later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, m_view,
                                   [connection, done](const QString &, bool ok) {
                                       // Disconnected before done runs, so that a job started from
                                       // done, or any later one, does not call this handler again.
                                       QObject::disconnect(*connection);
                                       done(ok);
                                   });
    // The margins are in points, the default unit of QPageLayout: 15 points are 15/72 inch, about
    // 5.3 mm.
    page->printToPdf(path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
}

void WebEngineBackend::print(QPrinter &printer, Done done)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [connection, done](bool ok) {
        QObject::disconnect(*connection);
        done(ok);
    });
    // The call returns before the job is over, so the caller must keep the printer alive until
    // done has run.
    m_view->print(&printer);
}

void WebEngineBackend::setZoomFactor(qreal factor)
{
    m_view->setZoomFactor(factor);
}

// The module's entry point (WebEngineModule).
extern "C" Q_DECL_EXPORT ContentBackend *mirzoCreateWebEngineBackend(QWidget *parent)
{
    // C linkage keeps the exported name unmangled; it must stay spelled as in
    // WebEngineModule::factoryName, by which it is looked up.
    return new WebEngineBackend(parent);
}

QString WebEngineBackend::title() const
{
    return m_view->title();
}
