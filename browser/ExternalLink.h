#pragma once

#include <QUrl>

#include <functional>

// A link that leaves the CD's pages is never followed inside the program: the visitor is asked,
// and only on "Yes" is the address handed to the system's web browser; a link that cannot be
// followed at all says so.
namespace ExternalLink {

using Confirm = std::function<bool(const QUrl &url)>;
using Open = std::function<void(const QUrl &url)>;

// Addresses the system's browser is offered at all.
bool isOffered(const QUrl &url);

// Asks, then opens. An address that is not offered (another file of the machine, script, inline
// data, an unknown scheme) is not followed, and the visitor is told so: once the engine is done
// with the click, the message goes to the program's error handler (Guarded), which shows it.
void offer(const QUrl &url);

// The message of a link that cannot be followed.
QString refusalText(const QUrl &url);

// Replaces the question and the hand-over (tests answer and record here). Empty functions put
// back the message box and the system's browser.
void setHandlers(Confirm confirm, Open open);

} // namespace ExternalLink
