#pragma once

#include <QString>

#include <memory>

class ContentBackend;
class QWidget;

// The web engine lives in a module of its own, in the program's library folder (runtime/lib/
// beside the executable, where the image keeps the libraries it carries), loaded the first time a
// page is shown: until then the process carries none of the engine's libraries.
namespace WebEngineModule {

// Where the module is looked for (ProgramModule).
QString path();

// The name of the function the module exports: ContentBackend *(QWidget *parent), the web
// engine backend of a viewer, owned by the caller.
inline constexpr char factoryName[] = "mirzoCreateWebEngineBackend";
using Factory = ContentBackend *(*)(QWidget *parent);

// Loads the module once (it stays loaded) and makes a backend with it. Throws
// std::runtime_error, naming the module, when it cannot be loaded.
std::unique_ptr<ContentBackend> create(QWidget *parent);

} // namespace WebEngineModule
