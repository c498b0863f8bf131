#pragma once

#include <QString>

// The engine's LIKE comparison without an escape character, the reference the tests hold the
// queries to: "%" matches any run of characters (none included), "_" exactly one character,
// every other character itself, case and accents included. Characters are code points, so an
// emoji outside the basic plane is one character, as the engine counts it.
bool likeMatches(const QString &value, const QString &pattern);

// The same comparison as the engine's accent- and case-insensitive Unicode collation makes it:
// both sides without their accents (canonical decomposition, marks dropped) and upper-cased.
bool likeMatchesFolded(const QString &value, const QString &pattern);
