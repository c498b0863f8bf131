#pragma once

#include <QStringList>
#include <QUrl>

// What a content page may load: the files of the CD's two page folders (the site pages and the
// abstracts, with whatever lies below them), inline data, and nothing else. Not another file of
// the visitor's, not the settings beside the program, not a folder's listing, not the network.
// The one check every page the viewer shows goes through, however it is opened: by the web
// engine for what it loads (ContentRequestInterceptor, links: DocumentPage), by the viewer for a
// page it reads itself to mark the words of a search (ContentViewer).
namespace ContentAccess {

// The real folders whose files pages may show (the program gives them, through the backend).
void setFolders(const QStringList &folders);
QStringList folders();

// Whether a page may load `url` (as a document, a frame or a resource).
bool allows(const QUrl &url);
// The real path of an allowed local file (every link followed), or empty when it is not allowed.
QString allowedFile(const QString &path);

} // namespace ContentAccess
