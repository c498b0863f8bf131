#include "browser/ExternalLink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace ExternalLink {

namespace {
const QString question = QStringLiteral("Este endereço não faz parte do CD. Abrir no navegador do sistema?\n"
                                        "This address is not part of the CD. Open it in the system's web browser?\n\n%1");

bool askVisitor(const QUrl &url)
{
    const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(), question.arg(shown),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void openInSystemBrowser(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

Confirm &confirmation()
{
    static Confirm confirm = &askVisitor;
    return confirm;
}

Open &opening()
{
    static Open open = &openInSystemBrowser;
    return open;
}
} // namespace

bool isOffered(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                             || scheme == QLatin1String("mailto"));
}

void offer(const QUrl &url)
{
    if (isOffered(url) && confirmation()(url))
        opening()(url);
}

void setHandlers(Confirm confirm, Open open)
{
    confirmation() = confirm ? std::move(confirm) : Confirm(&askVisitor);
    opening() = open ? std::move(open) : Open(&openInSystemBrowser);
}

} // namespace ExternalLink
