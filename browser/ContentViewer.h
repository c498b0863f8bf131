#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class WordQuery;

// What shows a content page: asked only to navigate to a local file path.
class ContentBackend
{
public:
    using LoadFinished = std::function<void(bool ok)>;

    virtual ~ContentBackend() = default;
    virtual void navigate(const QString &path) = 0;
    virtual QWidget *widget() = 0;
    // Called each time a page has finished loading (ok) or failed to (the backend then shows
    // its own error display). Backends that load nothing never call it.
    virtual void setLoadFinished(LoadFinished handler) { Q_UNUSED(handler) }
    // Shows a page given as HTML text, as if it had been loaded from the path (links and
    // pictures resolve against it). Backends that cannot just show the file.
    virtual void showHtml(const QString &html, const QString &basePath)
    {
        Q_UNUSED(html)
        navigate(basePath);
    }
    // Finds a text in the page shown, selecting its first occurrence and scrolling it into view,
    // without running any script of the page.
    virtual void find(const QString &text) { Q_UNUSED(text) }
};

// An embedded viewer of content pages. Its backend (the web engine) is created on the first
// navigation, so nothing pays for the engine until a page is really shown: the engine is a
// module loaded then (WebEngineModule), which makes backends implementing ContentBackend.
// Links inside a page are followed by the backend itself.
class ContentViewer : public QWidget
{
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<ContentBackend>(QWidget *parent)>;

    explicit ContentViewer(QWidget *parent = nullptr);
    ~ContentViewer() override;

    void navigate(const QString &path);
    // Shows the page at the path with the words the query looks for marked, the first of them
    // scrolled into view. A page that cannot be read is navigated to as it is.
    void navigateMarked(const QString &path, const WordQuery &query);
    // The path last asked for, as it was given.
    QString requestedPath() const { return m_requested; }
    ContentBackend *backend() const { return m_backend.get(); }

    // Replaces how backends are made, for every viewer navigating for the first time afterwards
    // (tests record here).
    static void setBackendFactory(BackendFactory factory);
    static BackendFactory backendFactory();
    // The web engine backend the program uses, made by the web engine module.
    static std::unique_ptr<ContentBackend> makeWebEngineBackend(QWidget *parent);

signals:
    void loadFinished(bool ok);

private:
    ContentBackend &backendMade();

    std::unique_ptr<ContentBackend> m_backend;
    QString m_requested;
    QString m_findWhenLoaded;
};
