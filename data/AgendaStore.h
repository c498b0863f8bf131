#pragma once

#include "data/CongressSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The visitor's own agenda: the papers they starred, kept for the next start in their own data
// folder (Qt's application-data location), one file per congress named after its acronym and
// dates. Nothing is written until the visitor stars a paper; every change rewrites the whole
// file atomically. When the folder cannot be written the agenda lives for the session only.
//
// A kept file is never trusted: one that cannot be read, or belongs to another congress, is set
// aside (renamed beside itself) and the agenda starts empty; papers it names that the
// proceedings do not hold are dropped. Either way notice() says what happened.
class AgendaStore : public QObject
{
    Q_OBJECT
public:
    // The folder the agendas are kept in: Qt's application-data location unless a test set one.
    static QString folder();
    static void setFolder(const QString &folder); // empty: the standard location again

    // Reads the kept agenda of `congress`, keeping the papers for which `isPaper` holds.
    AgendaStore(const CongressSettings &congress, const std::function<bool(const QString &)> &isPaper,
                QObject *parent = nullptr);

    QString filePath() const { return m_path; }
    // Whether a file holds the agenda now.
    bool kept() const;
    // Whether the agenda could not be written and lives for this session only.
    bool sessionOnly() const { return m_sessionOnly; }
    // What reading the kept file found wrong, for the visitor; empty when nothing. Once.
    QString takeNotice();

    QStringList papers() const { return m_papers; } // in the order they were starred
    bool contains(const QString &paperId) const { return m_papers.contains(paperId); }
    void setStarred(const QString &paperId, bool starred);
    void toggle(const QString &paperId) { setStarred(paperId, !contains(paperId)); }
    // Empties the agenda and removes its file.
    void forget();

    // The file's name for a congress: "mirzo2012_2012-10-15_2012-10-17.agenda.json".
    static QString fileName(const CongressSettings &congress);

signals:
    void changed();

private:
    void read(const std::function<bool(const QString &)> &isPaper);
    void setAside(const QString &why);
    void save();

    CongressSettings m_congress;
    QString m_path;
    QStringList m_papers;
    QString m_notice;
    bool m_sessionOnly = false;
};
