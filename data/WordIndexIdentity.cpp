/*
 * Makes the fingerprint that ties an index to its database, writes it as key=value parts joined by
 * semicolons, and reads it back. WordIndexCheck::recorded passes the stored text through parse()
 * and then asks the connected database's identity, through admits(), whether it matches. parse()
 * refuses keys it does not know, so a part added to text() must be added there too.
 */
#include "data/WordIndexIdentity.h"

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <algorithm>

WordIndexIdentity WordIndexIdentity::of(std::optional<DatabaseHeader::Stamp> file, std::vector<int> ids)
{
    // The digest depends on order; sorting gives the same papers the same digest whatever order
    // they came in.
    std::sort(ids.begin(), ids.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The newline keeps neighbouring ids apart: 1 and 23 would otherwise hash the same digits as
    // 12 and 3.
    for (const int id : ids)
        hash.addData(QByteArray::number(id).append('\n'));
    return {file, static_cast<long long>(ids.size()), hash.result(), {}};
}

std::string WordIndexIdentity::text() const
{
    QStringList parts;
    if (file)
        parts << QStringLiteral("creation=%1").arg(file->creation, 16, 16, QLatin1Char('0'))
              << QStringLiteral("next-transaction=%1").arg(file->nextTransaction);
    parts << QStringLiteral("papers=%1").arg(papers) << QStringLiteral("digest=") + QString::fromLatin1(digest.toHex());
    if (!changes.isEmpty()) {
        QStringList counts;
        for (auto count = changes.cbegin(); count != changes.cend(); ++count)
            counts << count.key() + QLatin1Char(':') + QString::number(count.value());
        parts << QStringLiteral("changes=") + counts.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(';')).toStdString();
}

std::optional<WordIndexIdentity> WordIndexIdentity::parse(const std::string &text)
{
    WordIndexIdentity identity;
    DatabaseHeader::Stamp stamp;
    // Counts the two halves of the file stamp, which are accepted only together or not at all.
    int fileParts = 0;
    bool hasPapers = false;
    for (const QString &part : QString::fromStdString(text).split(QLatin1Char(';'))) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        bool ok = false;
        if (key == QLatin1String("creation")) {
            stamp.creation = value.toULongLong(&ok, 16);
            fileParts += 1;
        } else if (key == QLatin1String("next-transaction")) {
            stamp.nextTransaction = value.toUInt(&ok);
            fileParts += 1;
        } else if (key == QLatin1String("papers")) {
            identity.papers = value.toLongLong(&ok);
            hasPapers = ok;
        } else if (key == QLatin1String("digest")) {
            identity.digest = QByteArray::fromHex(value.toLatin1());
            ok = identity.digest.size() == QCryptographicHash::hashLength(QCryptographicHash::Sha256);
        } else if (key == QLatin1String("changes")) {
            // A second list of changes is refused, as is a table named twice within one.
            ok = identity.changes.isEmpty();
            for (const QString &count : value.split(QLatin1Char(','))) {
                const QString table = count.section(QLatin1Char(':'), 0, 0);
                bool counted = false;
                const qint64 times = count.section(QLatin1Char(':'), 1).toLongLong(&counted);
                ok = ok && counted && !table.isEmpty() && !identity.changes.contains(table);
                identity.changes.insert(table, times);
            }
        }
        // An unknown key leaves ok false, and so does an empty text, whose single part has an
        // empty key.
        if (!ok)
            return std::nullopt;
    }
    if (!hasPapers || identity.digest.isEmpty() || (fileParts != 0 && fileParts != 2))
        return std::nullopt;
    if (fileParts == 2)
        identity.file = stamp;
    return identity;
}

bool WordIndexIdentity::admits(const WordIndexIdentity &recorded) const
{
    // A stamp missing on either side decides nothing; the counts and papers below still do.
    if (file && recorded.file && *file != *recorded.file)
        return false;
    // Only recorded tables are looked up: with A:5 recorded, a database counting A:5 and B:9
    // passes, one counting A:6 or no A does not.
    for (auto count = recorded.changes.cbegin(); count != recorded.changes.cend(); ++count)
        if (const auto now = changes.constFind(count.key()); now == changes.cend() || *now != count.value())
            return false;
    return papers == recorded.papers && digest == recorded.digest;
}
