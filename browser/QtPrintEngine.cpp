/*
 * Implements printing directly on Qt Print Support, as one stateless engine shared by its callers.
 */
#include "browser/PrintEngine.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtPrintEngine : public PrintEngine
{
public:
    std::unique_ptr<QPrinter> printer(const QString &documentName, int lastPage) const override
    {
        auto made = std::make_unique<QPrinter>(QPrinter::HighResolution);
        made->setDocName(documentName);
        // A last page of 0 leaves the range unset; 12 sets pages 1 to 12.
        if (lastPage > 0)
            made->setFromTo(1, lastPage);
        return made;
    }

    bool choose(QWidget *parent, QPrinter &printer) const override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void newPage(QPrinter &printer) const override { printer.newPage(); }
};

} // namespace

const PrintEngine &qtPrintEngine()
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const QtPrintEngine engine;
    return engine;
}
