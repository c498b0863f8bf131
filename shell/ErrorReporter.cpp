#include "shell/ErrorReporter.h"

#include "shell/DesktopData.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxReporter::report(const QString &title, const QString &message)
{
    DesktopData::useCheckedFonts(); // the box may come before the start window's text
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
