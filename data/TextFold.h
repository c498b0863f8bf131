#pragma once

#include <QString>
#include <QStringView>

// Texts made comparable regardless of case and accents, with ICU, as the engine compares them.
namespace TextFold {

// The text as the engine's accent- and case-insensitive Unicode collation (UNICODE_CI_AI) makes
// it before LIKE compares: each character upper-cased on its own (simple case mapping, so "ß"
// stays one character), then decomposed, its non-spacing marks dropped, and recomposed. Two
// texts are equal under that collation's LIKE exactly when their folded forms are equal, and a
// text holds another when its folded form holds the other's.
QString caseAndAccents(QStringView text);

// A key under which the same person's name, however typed, falls together: folded as above,
// without its punctuation, spacing, control and format characters ("Silva, J." and "SILVA J"
// and "silva  j" give one key).
QString nameKey(QStringView text);

} // namespace TextFold
