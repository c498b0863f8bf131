#pragma once

#include <QString>
#include <QStringList>

// Where an image goes, and the rules that keep the organizer's own files safe there.
//
// An image made by mirzo2012-make-image carries a marker file at its root listing every file and
// folder the command wrote. An existing OUT_DIR is replaced only when it is empty or when it is
// such an image holding nothing the marker does not list; anything else (an image of an older
// tool, a file added by hand, someone's documents) is left untouched and the run refused.
namespace OutputFolder {

// The marker's name, at the image's root.
extern const QString markerName;

// The folder the image goes to: `output` made absolute, a link followed to its target (so that
// an image for a stick lands on the stick). Throws std::runtime_error for a link to nothing or
// to what is not a folder.
QString resolve(const QString &output);

// Throws std::runtime_error when the source folder and the output are one, or one lies inside
// the other (a replaced image would take the source with it).
void checkApart(const QString &source, const QString &output);

// Throws std::runtime_error unless `output` is missing, empty, or an earlier image holding only
// what its marker lists; the message names a few of the entries that are not the image's.
void checkReplaceable(const QString &output);

// Writes the marker into a finished image: every entry below `image`, folders ending in "/".
void writeMarker(const QString &image);

// Every entry below `folder` (relative paths, folders ending in "/"), links not followed.
QStringList entriesBelow(const QString &folder);

// Removes a folder tree, making read-only parts (an image laid out as on a CD) writable first;
// whether it is gone.
bool removeTree(const QString &folder);

// Whether `folder` is the root of a mounted file system (a stick, a bind mount): such a folder
// cannot be renamed, so the image is built inside it and its entries moved into place.
bool isMountPoint(const QString &folder);

// Swaps the entries of the finished image `image` into `output`, a folder on the same file
// system that cannot be replaced as a whole: the entries of the earlier image there are moved
// into `aside` first (removed with it by the caller), then the image's entries into `output`;
// on failure what was moved goes back. Entries that are neither, a building folder of a run
// and an empty lost+found, stay. Throws std::runtime_error.
void moveEntries(const QString &image, const QString &output, const QString &aside);

// The building folder of a run: "<output>.building-XXXXXX" beside the output, or, when the
// output is a mount point, ".mirzo2012-make-image-building-XXXXXX" inside it (on the same file
// system), holding a note with the run's process id. Created by create(); stale ones of runs
// that were killed are removed by removeStale(), folders of a run still going are left alone.
namespace Building {
QString create(const QString &output, bool inside = false);
void removeStale(const QString &output);
// Whether `name`, an entry at the root of an output, is a building folder of a run.
bool isBuildingFolder(const QString &output, const QString &name);
} // namespace Building

} // namespace OutputFolder
