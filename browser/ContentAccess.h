#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// What a content page may load: the files of the CD's two page folders (the site pages and the
// abstracts, with whatever lies below them), inline data, and nothing else. Not another file of
// the visitor's, not the settings beside the program, not a folder's listing, not the network.
namespace ContentAccess {

// The real folders whose files pages may show (the program gives them, through the backend).
void setFolders(const QStringList &folders);
QStringList folders();

// Whether a page may load `url` (as a document, a frame or a resource).
bool allows(const QUrl &url);

} // namespace ContentAccess

// Refuses, for every page of the profile, each request ContentAccess does not allow; script,
// markup and links alike go through here.
class ContentRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
