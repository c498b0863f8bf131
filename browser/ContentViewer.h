#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class ViewerAccessibility;
class WordQuery;
class QPrinter;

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
    // The real folders whose files pages may load; nothing else of the machine is read.
    virtual void setContentFolders(const QStringList &folders) { Q_UNUSED(folders) }
    // Called for a link the visitor follows out of those pages: it is never shown here.
    using LinkOut = std::function<void(const QUrl &url)>;
    virtual void setLinkOut(LinkOut handler) { Q_UNUSED(handler) }
    // Shows a page given as HTML text, as if it had been loaded from the path (links and
    // pictures resolve against it). Backends that cannot just show the file.
    virtual void showHtml(const QString &html, const QString &basePath)
    {
        Q_UNUSED(html)
        navigate(basePath);
    }
    // The link under the pointer in the page shown, if any.
    virtual QUrl linkUnderPointer() const { return {}; }
    // The link that has the keyboard focus in the page shown, if any, told later to `found`
    // (with an empty link when the page goes first).
    using LinkFound = std::function<void(const QUrl &url)>;
    virtual void focusedLink(LinkFound found) { found({}); }
    // Finds a text in the page shown, selecting its first occurrence and scrolling it into view,
    // without running any script of the page.
    virtual void find(const QString &text) { Q_UNUSED(text) }

    // Printing the page shown, and its zoom. `done` is called once the job has ended, with
    // whether it succeeded; backends that cannot print call it at once with false.
    using Done = std::function<void(bool ok)>;
    virtual void printToPdf(const QString &path, Done done) { Q_UNUSED(path) done(false); }
    virtual void print(QPrinter &printer, Done done) { Q_UNUSED(printer) done(false); }
    virtual void setZoomFactor(qreal factor) { Q_UNUSED(factor) }
    // The title of the page shown (its <title>), empty when it has none.
    virtual QString title() const { return {}; }
};

// An embedded viewer of content pages, named after the page it shows for assistive technology
// and marked while it has the focus (ViewerAccessibility). Its backend (the web engine) is created on the first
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

    // Saves the page shown as a PDF file, or prints it on the printer (kept until the job
    // ends); printFinished tells how it went. Nothing shown yet: it fails at once.
    void printToPdf(const QString &path);
    void print(std::unique_ptr<QPrinter> printer);

    // Zoom of the page shown, kept across pages: a step larger or smaller, or back to 100 %.
    // Ctrl and the wheel over the page do the same.
    void zoomIn();
    void zoomOut();
    void resetZoom();
    qreal zoomFactor() const { return m_zoom; }
    // Ctrl + +, Ctrl + − and Ctrl + 0 anywhere inside `scope` zoom this viewer.
    void addZoomKeys(QWidget &scope);

signals:
    void loadFinished(bool ok);
    void printFinished(bool ok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ContentBackend &backendMade();
    void setZoom(qreal factor);
    void watchWheel(QObject *object);
    // Links to script or inline data go nowhere; the visitor who follows one is told why.
    static void tellIfDropped(const QUrl &link);

    ViewerAccessibility *const m_accessibility;
    std::unique_ptr<ContentBackend> m_backend;
    std::unique_ptr<QPrinter> m_printer;
    QString m_requested;
    QString m_findWhenLoaded;
    qreal m_zoom = 1.0;
    quint64 m_releaseSeen = 0; // the time of the last mouse release looked at
};
