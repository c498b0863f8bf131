#include "browser/WebEngineBackend.h"

#include <QApplication>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
// One in-memory profile for every viewer of the run.
QWebEngineProfile *offTheRecordProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp); // no storage name: off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        return p;
    }();
    return profile;
}
} // namespace

WebEngineBackend::WebEngineBackend(QWidget *parent)
    : m_view(new QWebEngineView(parent))
{
    m_view->setObjectName(parent->objectName() + QStringLiteral("View"));
    m_view->setPage(new QWebEnginePage(offTheRecordProfile(), m_view));
}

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
    QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(handler));
}

void WebEngineBackend::showHtml(const QString &html, const QString &basePath)
{
    m_view->setHtml(html, QUrl::fromLocalFile(basePath));
}

// The engine's own find: it highlights the match and scrolls to it without page script.
void WebEngineBackend::find(const QString &text)
{
    m_view->findText(text);
}

// The module's entry point (WebEngineModule).
extern "C" Q_DECL_EXPORT ContentBackend *mirzoCreateWebEngineBackend(QWidget *parent)
{
    return new WebEngineBackend(parent);
}
