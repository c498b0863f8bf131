/*
 * Decides whether a file may be read by comparing canonical paths, so links and .. steps are
 * resolved before the test.
 */
#include "SourcePath.h"

#include <QDir>
#include <QFileInfo>

namespace SourcePath {

QString problem(const QString &folder, const QString &file)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(file).canonicalFilePath();
    const QString name = QDir(folder).relativeFilePath(file);
    if (target.isEmpty())
        return QStringLiteral("the file %1 is a link to nothing").arg(name);
    // The added slash keeps a sibling folder apart: /data/src2/x does not start with /data/src/.
    if (root.isEmpty() || !target.startsWith(root + QLatin1Char('/')))
        return QStringLiteral("the file %1 is a link to %2, outside the source folder: copy the file itself into the folder").arg(name, target);
    if (!QFileInfo(target).isFile())
        return QStringLiteral("the file %1 is not a regular file").arg(name);
    return {};
}

} // namespace SourcePath
