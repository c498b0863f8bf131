// What the pictures say of the congress: its wordmark, names, dates, place, colour and logo.
// The build draws the program's own pictures with the demo congress's face; the image maker
// draws an image's pictures with its congress's face through the same drawings.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace art {

struct Face {
    QString acronym;    // the wordmark; a last word holding digits (the year) is set in a light weight
    QString titlePt;    // the congress's name, "III Congresso Multidisciplinar de Pesquisa e Extensão"
    QString titleEn;    // in English; may be empty
    QString datesPt;    // "15 a 17 de outubro de 2012"
    QString datesEn;    // "October 15–17, 2012"
    QString datesShort; // "15–17 · 10 · 2012"
    QString place;      // "Santa Rita do Mirzo"
    QString country;    // "Brasil"; may be empty
    QColor colour;      // the banner's and the accents' colour
    QImage logo;        // the organizer's logo, drawn in place of the wordmark's emblem; may be null
    bool motif = false; // the demo congress's culture of cells around the texts
};

// The demo congress's face, as the build draws the program's pictures.
const Face &demoFace();

// The face the drawings use; the demo's until set.
const Face &face();
void setFace(const Face &face);

// The dates of a congress in the three forms the pictures use.
struct Dates {
    QString portuguese;
    QString english;
    QString compact;
};
Dates datesOf(int startYear, int startMonth, int startDay, int endYear, int endMonth, int endDay);

} // namespace art
