#include "browser/WebEngineModule.h"

#include "browser/ContentViewer.h"
#include "data/ProgramDirectory.h"

#include <QLibrary>

#include <stdexcept>

namespace {
WebEngineModule::Factory loadFactory()
{
    QLibrary module(WebEngineModule::path());
    if (!module.load())
        throw std::runtime_error(QStringLiteral("Cannot load the page viewer: %1").arg(module.errorString()).toStdString());
    const auto factory = reinterpret_cast<WebEngineModule::Factory>(module.resolve(WebEngineModule::factoryName));
    if (!factory)
        throw std::runtime_error(QStringLiteral("Cannot load the page viewer: %1").arg(module.errorString()).toStdString());
    return factory; // the library stays loaded: QLibrary unloads only when asked to
}
} // namespace

QString WebEngineModule::path()
{
    return ProgramDirectory::executableDirectory() + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/')
           + QLatin1String(MIRZO_WEBVIEW_MODULE);
}

std::unique_ptr<ContentBackend> WebEngineModule::create(QWidget *parent)
{
    static const Factory factory = loadFactory();
    return std::unique_ptr<ContentBackend>(factory(parent));
}
