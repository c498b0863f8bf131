#pragma once

#include <QByteArray>
#include <QStringList>

// A small PDF as a word processor writes one: one A4 page per text, each text in Helvetica near
// the top of its page (Latin-1 letters, so Portuguese accents come through), its words found by
// any PDF reader's text search.
namespace TestPdf {
QByteArray withPages(const QStringList &pages);
}
