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

    // The session it is presented in, when there is one.
    QString sessionId;
    QString sessionName;
    QString day;   // DIA: "dd/mm/yyyy - weekday"
    QString start; // HINICIAL, "hh:mm" or empty
    QString end;   // HFINAL
    QString room;  // SSL_DESCRICAO
};
