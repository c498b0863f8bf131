#pragma once

#include <QHash>
#include <QString>

namespace Html {

// Text made safe inside HTML elements and attribute values: & < > " and ' escaped.
QString escaped(const QString &text);

// Plain text as paragraphs: one <p> per block of text separated by blank lines, escaped.
QString paragraphs(const QString &text);

// What an HTML abstract file contributes to the page: what is inside its <body> element, or
// the whole file when it is a fragment.
QString body(const QString &html);

// The template with each {{name}} replaced by its value in one pass (values are not scanned
// again); a name without a value is left empty.
QString fill(const QString &page, const QHash<QString, QString> &values);

} // namespace Html

