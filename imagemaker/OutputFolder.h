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

// The building folder of a run: "<output>.building-XXXXXX", holding a note with the run's
// process id. Created by create(); stale ones of runs that were killed are removed by
// removeStale(), folders of a run still going are left alone.
namespace Building {
QString create(const QString &output);
void removeStale(const QString &output);
} // namespace Building

} // namespace OutputFolder
