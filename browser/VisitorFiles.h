#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The files a visitor takes away go only where the visitor chose them in a dialog. The save
// and print dialogs can be replaced (tests choose without a dialog); a file that cannot be
// written raises an error with a plain message, shown by the application's default handler.
namespace VisitorFiles {

// Asks where to save: returns the chosen path, or an empty text when the visitor cancelled.
using SaveChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &suggestedName,
                                          const QString &filter)>;
// Asks for a printer and its settings: returns whether the visitor went on.
using PrintChooser = std::function<bool(QWidget *parent, QPrinter &printer)>;

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter);
bool choosePrinter(QWidget *parent, QPrinter &printer);

// Replaces the dialogs; an empty function brings the standard ones back.
void setSaveChooser(SaveChooser chooser);
void setPrintChooser(PrintChooser chooser);

// Writes the whole file at once (the old one stays untouched when it fails).
void write(const QString &path, const QByteArray &bytes);
// Checks that a file can be made at `path` before a job that writes it later (a PDF).
void checkWritable(const QString &path);

// The message of a file that could not be written.
QString cannotWrite(const QString &path, const QString &reason);

} // namespace VisitorFiles
