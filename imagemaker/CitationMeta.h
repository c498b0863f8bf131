#pragma once

#include "Proceedings.h"

#include <QStringList>

// The citation meta tags of an abstract page, which reference managers and scholarly search
// engines read when the page is opened in any browser: citation_title, one citation_author per
// author in their order, citation_conference_title, citation_publication_date, and when known
// citation_doi, citation_firstpage/lastpage and citation_pdf_url (the full paper beside the page).
QString citationMeta(const Source::Paper &paper, const QStringList &authors, const Source::Congress &congress,
                     const QString &fullPaperFile = {});

// The paper's DOI as a link to its resolver, one paragraph; empty without a DOI.
QString doiLink(const Source::Paper &paper);
