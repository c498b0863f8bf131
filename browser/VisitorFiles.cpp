/*
 * Asks the visitor for a save path or a printer, and writes files to the chosen path. The choose
 * functions call through function objects that live for the whole run and can be replaced; write
 * and checkWritable turn a failed open or write into a std::runtime_error with the text of
 * cannotWrite.
 */
#include "browser/VisitorFiles.h"

#include "browser/PrintEngine.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

#include <stdexcept>

namespace {

QString standardSaveChooser(QWidget *parent, const QString &caption, const QString &suggestedName,
                            const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QDir::home().filePath(suggestedName), filter);
}

bool standardPrintChooser(QWidget *parent, QPrinter &printer)
{
    return PrintEngine::current().choose(parent, printer);
}

VisitorFiles::SaveChooser &saveChooser()
{
    // Built at first use and returned by reference, so the setter assigns to the same object the
    // dialogs are called through.
    static VisitorFiles::SaveChooser chooser = standardSaveChooser;
    return chooser;
}

VisitorFiles::PrintChooser &printChooser()
{
    static VisitorFiles::PrintChooser chooser = standardPrintChooser;
    return chooser;
}

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw std::runtime_error(VisitorFiles::cannotWrite(path, reason).toStdString());
}

} // namespace

namespace VisitorFiles {

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter)
{
    return saveChooser()(parent, caption, suggestedName, filter);
}

bool choosePrinter(QWidget *parent, QPrinter &printer)
{
    return printChooser()(parent, printer);
}

void setSaveChooser(SaveChooser chooser)
{
    // Calling an empty std::function would throw std::bad_function_call, so the standard dialog
    // takes its place here.
    saveChooser() = chooser ? std::move(chooser) : SaveChooser(standardSaveChooser);
}

void setPrintChooser(PrintChooser chooser)
{
    printChooser() = chooser ? std::move(chooser) : PrintChooser(standardPrintChooser);
}

void write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    // The bytes go to a temporary file that commit() renames over the target. After a short write
    // commit() is not reached, and the temporary is discarded when fail throws.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(path, file.errorString());
}

void checkWritable(const QString &path)
{
    QFile file(path);
    // Asked before opening, because opening creates a missing file; one made only by this check is
    // removed again below.
    const bool existed = file.exists();
    // Append keeps the content of an existing file, which WriteOnly alone would truncate.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        fail(path, file.errorString());
    file.close();
    if (!existed)
        file.remove();
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo / The file could not be written: ")
           + QDir::toNativeSeparators(path) + QStringLiteral(" (") + reason + QLatin1Char(')');
}

} // namespace VisitorFiles
