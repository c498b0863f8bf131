/*
 * Makes page viewer backends through a factory function looked up by name in a separately loaded
 * module.
 */
#include "browser/WebEngineModule.h"

#include "browser/ContentViewer.h"
#include "data/ProgramModule.h"

QString WebEngineModule::path()
{
    return ProgramModule::path(QStringLiteral(MIRZO_WEBVIEW_MODULE));
}

std::unique_ptr<ContentBackend> WebEngineModule::create(QWidget *parent)
{
    // Looked up once and kept; when resolve throws, the static stays unset and the next call tries
    // again.
    static const auto factory = reinterpret_cast<Factory>(
        ProgramModule::resolve(QStringLiteral(MIRZO_WEBVIEW_MODULE), factoryName, QStringLiteral("the page viewer")));
    return std::unique_ptr<ContentBackend>(factory(parent));
}
