#include "browser/WebEngineBackend.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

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

void WebEngineBackend::printToPdf(const QString &path, Done done)
{
    auto *page = m_view->page();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, m_view,
                                   [connection, done](const QString &, bool ok) {
                                       QObject::disconnect(*connection);
                                       done(ok);
                                   });
    page->printToPdf(path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
}

void WebEngineBackend::print(QPrinter &printer, Done done)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [connection, done](bool ok) {
        QObject::disconnect(*connection);
        done(ok);
    });
    m_view->print(&printer);
}

void WebEngineBackend::setZoomFactor(qreal factor)
{
    m_view->setZoomFactor(factor);
}

// The module's entry point (WebEngineModule).
extern "C" Q_DECL_EXPORT ContentBackend *mirzoCreateWebEngineBackend(QWidget *parent)
{
    return new WebEngineBackend(parent);
}
