#pragma once

#include "data/CongressSettings.h"
#include "data/PaperRecord.h"

#include <QList>
#include <QString>

// The reference of a paper in the congress's proceedings, in three styles: BibTeX
// (@inproceedings, with the fields of biblatex), RIS (a conference paper as reference managers
// map one) and the Brazilian ABNT NBR 6023:2018 for papers in event proceedings. The congress's
// name, edition, city, year, publisher and medium come from its settings; titles and names are
// written as the organizers wrote them.
class PaperCitation
{
public:
    enum Style { BibTeX, Ris, Abnt };

    static QString format(Style style, const PaperRecord &paper, const CongressSettings &congress);

    static QString bibtex(const PaperRecord &paper, const CongressSettings &congress);
    static QString ris(const PaperRecord &paper, const CongressSettings &congress);
    static QString abnt(const PaperRecord &paper, const CongressSettings &congress);
    // The references of several papers in one text, as one file of the style holds them.
    static QString formatAll(Style style, const QList<PaperRecord> &papers, const CongressSettings &congress);

    // A name split as references write it: the family part is the last word, with the words
    // that only complete it ("Neto", "Filho", "Júnior", "Sobrinho") before it, so "José Lima
    // Neto" is "Lima Neto", "José". A single word is all family name.
    struct Name {
        QString given;
        QString family;
    };
    static Name splitName(const QString &name);

    // Text for a BibTeX field: the characters BibTeX and LaTeX give a meaning to escaped, and
    // accented letters written as LaTeX accents ("ção" becomes "{\c{c}}{\~a}o").
    static QString latex(const QString &text);

    // The suggested file name, without extension: the congress's acronym and the paper's number.
    static QString fileStem(const PaperRecord &paper, const CongressSettings &congress);
    // The file extension of a style's files: "bib", "ris", "txt".
    static QString extension(Style style);
};
