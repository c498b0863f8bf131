#pragma once

#include <QDate>
#include <QString>

// What the image says about the congress itself, for the calendar and the references a visitor
// takes away: group [congress] of the settings file beside the program. Nothing here comes
// from code except the time zone's default.
struct CongressSettings
{
    static inline const QString defaultTimeZone = QStringLiteral("America/Sao_Paulo");

    QString name;      // full name, "MIRZO 2012 - III Congresso ..."
    QString acronym;   // "MIRZO 2012"
    QString place;     // city where it was held
    QDate start;       // first and last day
    QDate end;
    QString publisher; // who publishes the proceedings
    QString edition;   // the congress's number in its series ("3"), empty when not numbered
    QString city;      // the city it was held in, when it says more than the place
    QString medium;    // what the proceedings are published on ("1 CD-ROM"), for the references
    QString proceedings; // the proceedings' own title, when not "Anais do " + name
    QString timeZone = defaultTimeZone; // IANA name the programme's times are in

    // Reads group [congress], keys name, acronym, place, start, end (YYYY-MM-DD), publisher,
    // edition, city, medium, proceedings and timezone, of the given file. A missing key leaves its value empty (the time zone: its
    // default); a date that is not YYYY-MM-DD reads as no date. Only a regular file is read.
    static CongressSettings load(const QString &iniPath);

    // The settings file beside the program.
    static CongressSettings loadFromProgramDirectory();

    // The acronym as a name for files and identifiers: lower case letters and digits only
    // ("mirzo2012"), or `fallback` when there is no acronym.
    QString slug(const QString &fallback) const;

    // The event as a reference names it, without the acronym that leads its name and without
    // its number in the series when that is known: "MIRZO 2012 - III Congresso Multidisciplinar"
    // of edition 3 is "Congresso Multidisciplinar".
    QString eventName() const;
    // The city it was held in: city, else place.
    QString cityName() const { return city.isEmpty() ? place : city; }
    // The proceedings' title: proceedings, else "Anais do " + name (empty without a name).
    QString proceedingsTitle() const;

    // The year the congress took place, from its first day; 0 when not known.
    int year() const { return start.isValid() ? start.year() : 0; }

    // The windows' title: the acronym of the settings beside the program ("MIRZO 2012"), or
    // `fallback` when they name none.
    static QString windowTitle(const QString &fallback);
};
