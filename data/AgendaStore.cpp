/*
 * Keeps the starred papers in memory and mirrors them in one JSON file per congress. The
 * constructor fixes the path, reads the file and then tests whether the folder can be written;
 * from then on each change goes through save() before changed() is emitted. m_sessionOnly links
 * these steps: once a failed rename, folder test or write sets it, nothing clears it and the file
 * is left alone. Problems met while reading are put in m_notice, to be taken once.
 */
#include "data/AgendaStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// One folder shared by the stores of the process, handed out by reference so that setFolder() can
// assign it. A store works out its path when constructed, so a later change does not move it.
QString &folderSet()
{
    static QString folder;
    return folder;
}

const QString kind = QStringLiteral("mirzo-agenda");
// 1,048,576 bytes. A larger file is set aside without being read into memory.
constexpr qint64 largestFile = 1 << 20; // far more than every paper of a congress starred

} // namespace

QString AgendaStore::folder()
{
    return folderSet().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folderSet();
}

void AgendaStore::setFolder(const QString &folder)
{
    folderSet() = folder;
}

QString AgendaStore::fileName(const CongressSettings &congress)
{
    QString name = congress.slug(QStringLiteral("anais"));
    // A date that is not valid is left out of the name, so a congress without dates gets just its
    // slug and the ending.
    for (const QDate &date : {congress.start, congress.end}) {
        if (date.isValid())
            name += QLatin1Char('_') + date.toString(Qt::ISODate);
    }
    return name + QStringLiteral(".agenda.json");
}

AgendaStore::AgendaStore(const CongressSettings &congress, const std::function<bool(const QString &)> &isPaper,
                         QObject *parent)
    : QObject(parent)
    , m_congress(congress)
    , m_path(QDir(folder()).filePath(fileName(congress)))
{
    // Comes before the folder test, which only ever turns m_sessionOnly on and so keeps what a
    // failed setAside() decided.
    read(isPaper);
    // The nearest folder there is must take the ones below it and the file.
    QFileInfo place(QFileInfo(m_path).path());
    // Climbs until something exists: with only /data there, /data/a/b ends at /data. The last
    // condition stops a relative path, where "." is its own parent and the loop would not end.
    while (!place.exists() && !place.isRoot() && place.filePath() != place.path())
        place = QFileInfo(place.path());
    // isDir() also catches a plain file standing where a folder is needed.
    if (!place.isDir() || !place.isWritable())
        m_sessionOnly = true;
}

bool AgendaStore::kept() const
{
    return !m_sessionOnly && QFileInfo(m_path).isFile();
}

QString AgendaStore::takeNotice()
{
    return std::exchange(m_notice, QString());
}

void AgendaStore::read(const std::function<bool(const QString &)> &isPaper)
{
    const QFileInfo info(m_path);
    // No file is the normal first start, so no notice is left.
    if (!info.exists())
        return;
    QFile file(m_path);
    if (!info.isFile() || info.size() > largestFile || !file.open(QIODevice::ReadOnly))
        return setAside(QStringLiteral("não é um arquivo de agenda legível / is not a readable agenda file"));
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Closed before any setAside(), since Windows does not rename a file that is held open.
    file.close();
    const QJsonObject object = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject() || object.value(QStringLiteral("kind")).toString() != kind
        || !object.value(QStringLiteral("papers")).isArray())
        return setAside(QStringLiteral("não é um arquivo de agenda legível / is not a readable agenda file"));
    // Dates are compared as the text save() writes. An invalid date is an empty text on both
    // sides, so a congress without dates still recognizes its own file.
    if (object.value(QStringLiteral("congress")).toString() != m_congress.acronym
        || object.value(QStringLiteral("start")).toString() != m_congress.start.toString(Qt::ISODate)
        || object.value(QStringLiteral("end")).toString() != m_congress.end.toString(Qt::ISODate))
        return setAside(QStringLiteral("é de outro congresso / belongs to another congress"));

    QStringList dropped;
    const QJsonArray papers = object.value(QStringLiteral("papers")).toArray();
    for (const QJsonValue &value : papers) {
        // Numbers and texts are both taken. A number that is not whole, such as 12.5, becomes -1
        // and is dropped below.
        const QString id = value.isDouble() ? QString::number(value.toInteger(-1)) : value.toString();
        bool number = false;
        const int key = id.toInt(&number);
        // The way back to text must give the same ID, so "012" and "+12" are refused: IDs are
        // compared as strings, and contains() would not match them with "12".
        if (number && key > 0 && QString::number(key) == id && isPaper(id)) {
            if (!m_papers.contains(id))
                m_papers << id;
        } else {
            dropped << (value.isString() || value.isDouble() ? id : QStringLiteral("?"));
        }
    }
    // Lists at most 20 of the dropped entries. The file itself keeps them until the next save().
    if (!dropped.isEmpty())
        m_notice = QStringLiteral("Trabalhos que não estão nestes anais foram retirados da agenda / Papers not in these "
                                  "proceedings were dropped from the agenda: ")
                   + dropped.mid(0, 20).join(QStringLiteral(", ")) + (dropped.size() > 20 ? QStringLiteral(", ...") : QString());
}

// The file is renamed beside itself, never removed: the visitor may want to look at it.
void AgendaStore::setAside(const QString &why)
{
    const QString aside = m_path + QStringLiteral(".posta-de-lado-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    // QFile::rename does not overwrite, so a name already taken counts as a failure and the old
    // file stays where it is.
    const bool moved = QFile::rename(m_path, aside);
    m_notice = QStringLiteral("A agenda guardada em %1 %2; ").arg(QDir::toNativeSeparators(m_path), why)
               + (moved ? QStringLiteral("foi posta de lado em %1 e a agenda começa vazia / it was set aside as %1 and the "
                                         "agenda starts empty")
                              .arg(QDir::toNativeSeparators(aside))
                        : QStringLiteral("a agenda começa vazia e vale só nesta sessão / the agenda starts empty and lasts "
                                         "for this session only"));
    if (!moved)
        m_sessionOnly = true; // never written over what could not be set aside
}

void AgendaStore::setStarred(const QString &paperId, bool starred)
{
    // Without a real change there is neither a write nor a signal.
    if (starred == contains(paperId) || paperId.isEmpty())
        return;
    if (starred)
        m_papers << paperId;
    else
        m_papers.removeAll(paperId);
    // Saved first, so that whoever answers changed() finds kept() and sessionOnly() up to date.
    save();
    emit changed();
}

void AgendaStore::forget()
{
    m_papers.clear();
    // In a session-only agenda the file on disk is not this one's to remove, so it stays.
    if (!m_sessionOnly && QFileInfo(m_path).isFile())
        QFile::remove(m_path);
    emit changed();
}

void AgendaStore::save()
{
    if (m_sessionOnly)
        return;
    QJsonArray papers;
    // IDs are stored as numbers. One that is not a number would become 0, which read() drops, so
    // callers must star papers by their numeric ID.
    for (const QString &id : std::as_const(m_papers))
        papers.append(id.toInt());
    const QJsonObject object {{QStringLiteral("kind"), kind},
                              {QStringLiteral("congress"), m_congress.acronym},
                              {QStringLiteral("start"), m_congress.start.toString(Qt::ISODate)},
                              {QStringLiteral("end"), m_congress.end.toString(Qt::ISODate)},
                              {QStringLiteral("papers"), papers}};
    // QSaveFile writes to a temporary file and replaces the old one in commit(), so a failure at
    // any step leaves the last good agenda in place. The folder is made first, because QSaveFile
    // does not create it.
    QSaveFile file(m_path);
    const bool written = QDir().mkpath(QFileInfo(m_path).path()) && file.open(QIODevice::WriteOnly)
                         && file.write(QJsonDocument(object).toJson()) >= 0 && file.commit();
    // After one failure no further write is tried by this store.
    if (!written)
        m_sessionOnly = true;
}
