#include "shell/ErrorReporter.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxReporter::report(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
