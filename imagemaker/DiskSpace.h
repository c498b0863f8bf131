#pragma once

#include <QString>

// How much room an image takes and finds, so that a full disc is said in so many words
// ("no space left on ... (needs about N MB)") instead of as a failed write.
namespace DiskSpace {

// The bytes of the regular files below `folder` (links not followed).
qint64 sizeOf(const QString &folder);

// The bytes an unprivileged user can still write on the file system holding `folder`; -1 when
// unknown.
qint64 available(const QString &folder);

// The message for a file system too full for `needed` bytes.
QString noSpaceMessage(const QString &folder, qint64 needed);

// Whether a failure with `message` while writing into `folder` is the file system being full.
bool isFull(const QString &folder, const QString &message);

// The image's size, and what it fits on: a CD holds 700 MB, a DVD 4.7 GB.
QString sizeReport(qint64 bytes);

} // namespace DiskSpace
