#pragma once

#include <QString>
#include <QStringList>

// One paper as a visitor takes it away: what a reference cites and what a calendar event of
// its session shows. Texts as the database holds them.
struct PaperRecord
{
    QString id; // ID_TRA
    QString title;
    QStringList authors; // in their order on the paper
    QString category;
    QString format;

    // What its reference adds when the database records it (all may be empty).
    QString doi;      // "10.1234/abc"
    QString pages;    // "16-29", or one page
    QString language; // of the title: "pt", "en"

    // The session it is presented in, when there is one.
    QString sessionId;
    QString sessionName;
    QString day;   // DIA: "dd/mm/yyyy - weekday"
    QString start; // HINICIAL, "hh:mm" or empty
    QString end;   // HFINAL
    QString room;  // SSL_DESCRICAO
};
