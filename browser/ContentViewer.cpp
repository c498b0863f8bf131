#include "browser/ContentViewer.h"

#include "browser/WebEngineModule.h"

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

void ContentViewer::navigate(const QString &path)
{
    m_requested = path;
    if (!m_backend) {
        m_backend = factory()(this);
        m_backend->setLoadFinished([this](bool ok) { emit loadFinished(ok); });
        if (QWidget *view = m_backend->widget())
            layout()->addWidget(view);
    }
    m_backend->navigate(path);
}
