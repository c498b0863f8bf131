#pragma once

#include <QString>

class WordQuery;

// Marks, in the text of an HTML page (outside its head, tags and character references), each
// word the query looks for with <mark>, so that a page opened from a words search shows them.
struct MarkedPage
{
    QString html;
    QString firstWord; // the first word marked, as it stands in the page; empty when none is
};

MarkedPage markWords(const QString &html, const WordQuery &query);
