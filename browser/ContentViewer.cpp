#include "browser/ContentViewer.h"

#include "browser/WebEngineModule.h"
#include "browser/WordMarks.h"

#include <QFile>
#include <QVBoxLayout>

namespace {
ContentViewer::BackendFactory &factory()
{
    static ContentViewer::BackendFactory make = &ContentViewer::makeWebEngineBackend;
    return make;
}
} // namespace

ContentViewer::ContentViewer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ContentViewer::~ContentViewer() = default;

void ContentViewer::setBackendFactory(BackendFactory make)
{
    factory() = std::move(make);
}

ContentViewer::BackendFactory ContentViewer::backendFactory()
{
    return factory();
}

std::unique_ptr<ContentBackend> ContentViewer::makeWebEngineBackend(QWidget *parent)
{
    return WebEngineModule::create(parent);
}

ContentBackend &ContentViewer::backendMade()
{
    if (!m_backend) {
        m_backend = factory()(this);
        m_backend->setLoadFinished([this](bool ok) {
            if (ok && !m_findWhenLoaded.isEmpty())
                m_backend->find(m_findWhenLoaded);
            m_findWhenLoaded.clear();
            emit loadFinished(ok);
        });
        if (QWidget *view = m_backend->widget())
            layout()->addWidget(view);
    }
    return *m_backend;
}

void ContentViewer::navigate(const QString &path)
{
    m_requested = path;
    m_findWhenLoaded.clear();
    backendMade().navigate(path);
}

void ContentViewer::navigateMarked(const QString &path, const WordQuery &query)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        navigate(path);
        return;
    }
    const MarkedPage page = markWords(QString::fromUtf8(file.readAll()), query);
    m_requested = path;
    m_findWhenLoaded = page.firstWord;
    backendMade().showHtml(page.html, path);
}
