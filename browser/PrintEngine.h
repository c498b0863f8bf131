#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// What printing asks of Qt Print Support: a printer, and the system's print dialog for it. The
// program reaches Qt Print Support through a module of its own (runtime/lib/, ProgramModule),
// loaded the first time a visitor prints, so that it starts without it; the tests link it
// (PrintEngine::current() is defined by the library each links, see browser/CMakeLists.txt). The
// rest of the program uses a printer only as a paint device, and through the calls below.
class PrintEngine
{
public:
    virtual ~PrintEngine() = default;
    // A printer of high resolution for the document named; with a last page, its pages from the
    // first to that one offered to print.
    virtual std::unique_ptr<QPrinter> printer(const QString &documentName, int lastPage = 0) const = 0;
    // The system's print dialog on the printer: whether the visitor went on.
    virtual bool choose(QWidget *parent, QPrinter &printer) const = 0;
    // Starts the printer's next page.
    virtual void newPage(QPrinter &printer) const = 0;

    // The engine: Qt Print Support itself where it is linked, else the module's (loaded on first
    // use). Throws std::runtime_error when the module cannot be loaded.
    static const PrintEngine &current();
};

// The engine built on Qt Print Support (browser/QtPrintEngine.cpp).
const PrintEngine &qtPrintEngine();

// The function the module exports: const PrintEngine *().
inline constexpr char printEngineFunction[] = "mirzoPrintEngine";
