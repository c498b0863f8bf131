#pragma once

#include <QUrl>

#include <functional>

// A link that leaves the CD's pages is never followed inside the program: the visitor is asked,
// and only on "Yes" is the address handed to the system's web browser.
namespace ExternalLink {

using Confirm = std::function<bool(const QUrl &url)>;
using Open = std::function<void(const QUrl &url)>;

// Addresses the system's browser is offered at all; anything else is dropped without a word.
bool isOffered(const QUrl &url);

// Asks, then opens. Does nothing for an address that is not offered.
void offer(const QUrl &url);

// Replaces the question and the hand-over (tests answer and record here). Empty functions put
// back the message box and the system's browser.
void setHandlers(Confirm confirm, Open open);

} // namespace ExternalLink
