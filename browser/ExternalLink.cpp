/*
 * Handles a link that leads out of the pages. offer() first sorts by scheme: a refused address
 * gets a message, an accepted one goes to the confirmation and, on yes, to the opener. Both steps
 * are replaceable functions kept in function-local statics, so a change through setHandlers()
 * holds for the whole program.
 */
#include "browser/ExternalLink.h"

#include "data/Guarded.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

namespace ExternalLink {

namespace {
const QString question = QStringLiteral("Este endereço não faz parte do CD. Abrir no navegador do sistema?\n"
                                        "This address is not part of the CD. Open it in the system's web browser?\n\n%1");

bool askVisitor(const QUrl &url)
{
    const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
    // No is the default button, so pressing Enter at once does not open the address.
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(), question.arg(shown),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void openInSystemBrowser(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

// Reported once the engine has finished with the click that asked, not from inside its callback.
void tellVisitor(const QString &message)
{
    // The message is captured by value, since the caller's string is gone when the timer fires.
    QTimer::singleShot(0, qApp, [message] { Guarded::report(std::runtime_error(message.toStdString())); });
}

Confirm &confirmation()
{
    // Starts as the message box; the returned reference lets setHandlers() replace it in place.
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

QString refusalText(const QUrl &url)
{
    // Inline data and script are named by their kind alone: their text can be long.
    const QString scheme = url.scheme();
    // A "data:text/html,..." link is shown as "data:"; other addresses lose their user name and
    // password and are cut to 300 characters.
    const QString shown = scheme == QLatin1String("data") || scheme == QLatin1String("javascript")
                              ? scheme + QLatin1Char(':')
                              : url.toDisplayString(QUrl::RemoveUserInfo | QUrl::PreferLocalFile).left(300);
    return QStringLiteral("Este link não pode ser aberto: ele não leva a uma página do CD nem a um endereço da internet.\n"
                          "This link cannot be followed: it leads neither to a page of the CD nor to an internet address.\n\n%1")
        .arg(shown);
}

void offer(const QUrl &url)
{
    if (!isOffered(url)) {
        tellVisitor(refusalText(url));
        return;
    }
    if (confirmation()(url))
        opening()(url);
}


void setHandlers(Confirm confirm, Open open)
{
    // An empty function would throw when called, so the built-in one takes its place.
    confirmation() = confirm ? std::move(confirm) : Confirm(&askVisitor);
    opening() = open ? std::move(open) : Open(&openInSystemBrowser);
}

} // namespace ExternalLink
