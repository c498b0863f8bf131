#pragma once

#include "Diagnostics.h"
#include "Proceedings.h"

// Reads congress.ini: the group [congress] (name, acronym, place, start, end, publisher,
// timezone, and for the references edition, city, medium and proceedings), the texts of the page headers and footers in [site] and [abstracts], one group per
// site page ([index], [comissao], [patrocinadores]: title and text) and optionally the user
// and password of [connection]. Problems are reported with the line of the key.
Source::Congress readCongressFile(const QString &path, Diagnostics &diagnostics);

// The site pages an image holds, in the order of their links.
const QStringList &sitePageNames();
