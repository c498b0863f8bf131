#include "browser/ContentViewer.h"

#include "browser/ContentAccess.h"
#include "browser/ExternalLink.h"
#include "browser/ViewerAccessibility.h"
#include "browser/WebEngineModule.h"
#include "browser/WordMarks.h"
#include "data/ProgramDirectory.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPrinter>
#include <QShortcut>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace {
// The folders of the CD whose files the pages may show, as real paths: the event's pages and the
// abstracts, below the program directory.
QStringList pageFolders()
{
    QStringList real;
    for (const char *folder : {"site", "conteudo/res"}) {
        const QString path = QFileInfo(ProgramDirectory::path() + QLatin1String(folder)).canonicalFilePath();
        if (!path.isEmpty() && path != QLatin1String("/"))
            real.append(path);
    }
    return real;
}
// The largest page shown with the words of a search marked: an abstract is a few kilobytes; a
// larger page is shown as it is, without marks.
constexpr qint64 largestMarkedPage = 2 << 20;

// The zoom steps, as common browsers have them.
constexpr std::array zoomSteps = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

ContentViewer::BackendFactory &factory()
{
    static ContentViewer::BackendFactory make = &ContentViewer::makeWebEngineBackend;
    return make;
}
} // namespace

ContentViewer::ContentViewer(QWidget *parent)
    : QWidget(parent)
    , m_accessibility(new ViewerAccessibility(*this))
{
    auto *layout = new QVBoxLayout(this);
    const int mark = ViewerAccessibility::markWidth;
    layout->setContentsMargins(mark, mark, mark, mark);
}

ContentViewer::~ContentViewer() = default;

void ContentViewer::setBackendFactory(BackendFactory make)
{
    factory() = std::move(make);
}

ContentViewer::BackendFactory ContentViewer::backendFactory()
{
    return factory();
}

std::unique_ptr<ContentBackend> ContentViewer::makeWebEngineBackend(QWidget *parent)
{
    ViewerAccessibility::enableWebAccessibilityWhenNeeded();
    return WebEngineModule::create(parent);
}

ContentBackend &ContentViewer::backendMade()
{
    if (!m_backend) {
        m_backend = factory()(this);
        ContentAccess::setFolders(pageFolders());
        m_backend->setContentFolders(ContentAccess::folders());
        m_backend->setLinkOut([](const QUrl &url) { ExternalLink::offer(url); });
        m_backend->setLoadFinished([this](bool ok) {
            if (ok && !m_findWhenLoaded.isEmpty())
                m_backend->find(m_findWhenLoaded);
            m_findWhenLoaded.clear();
            m_accessibility->nameAfter(ok ? m_backend->title() : QString(), m_backend->widget());
            emit loadFinished(ok);
        });
        if (QWidget *view = m_backend->widget()) {
            layout()->addWidget(view);
            watchWheel(view);
        }
    }
    return *m_backend;
}

void ContentViewer::navigate(const QString &path)
{
    m_requested = path;
    m_findWhenLoaded.clear();
    backendMade().navigate(path);
    m_backend->setZoomFactor(m_zoom);
}

// The page is read here only when the content check allows it, and within the size marks are
// made for; otherwise it is navigated to as it is, and the engine's own check applies.
void ContentViewer::navigateMarked(const QString &path, const WordQuery &query)
{
    backendMade();
    QFile file(ContentAccess::allowedFile(path));
    if (file.fileName().isEmpty() || !QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)
        || file.size() > largestMarkedPage) {
        navigate(path);
        return;
    }
    const MarkedPage page = markWords(QString::fromUtf8(file.read(largestMarkedPage)), query);
    m_requested = path;
    m_findWhenLoaded = page.firstWord;
    m_backend->showHtml(page.html, path);
    m_backend->setZoomFactor(m_zoom);
}

void ContentViewer::printToPdf(const QString &path)
{
    if (!m_backend) {
        emit printFinished(false);
        return;
    }
    m_backend->printToPdf(path, [this](bool ok) { emit printFinished(ok); });
}

void ContentViewer::print(std::unique_ptr<QPrinter> printer)
{
    if (!m_backend) {
        emit printFinished(false);
        return;
    }
    m_printer = std::move(printer);
    m_backend->print(*m_printer, [this](bool ok) {
        m_printer.reset();
        emit printFinished(ok);
    });
}

void ContentViewer::zoomIn()
{
    const auto next = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), m_zoom + 0.001);
    setZoom(next == zoomSteps.end() ? zoomSteps.back() : *next);
}

void ContentViewer::zoomOut()
{
    const auto atOrAbove = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), m_zoom - 0.001);
    setZoom(atOrAbove == zoomSteps.begin() ? zoomSteps.front() : *(atOrAbove - 1));
}

void ContentViewer::resetZoom()
{
    setZoom(1.0);
}

void ContentViewer::setZoom(qreal factor)
{
    m_zoom = factor;
    if (m_backend)
        m_backend->setZoomFactor(factor);
}

void ContentViewer::addZoomKeys(QWidget &scope)
{
    // Ctrl and "=" is Ctrl and "+" without Shift. Each key once: the platform's own zoom keys
    // are among them, and a key bound twice in one place would act on neither.
    const auto add = [this, &scope](QList<QKeySequence> keys, QKeySequence::StandardKey standard, void (ContentViewer::*slot)()) {
        for (const QKeySequence &key : QKeySequence::keyBindings(standard)) {
            if (!keys.contains(key))
                keys << key;
        }
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, &scope);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, slot);
        }
    };
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, QKeySequence::ZoomIn,
        &ContentViewer::zoomIn);
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, QKeySequence::ZoomOut, &ContentViewer::zoomOut);
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, QKeySequence::UnknownKey, &ContentViewer::resetZoom);
}

// The backend's widgets, and those it creates later (the web engine's page surface), hand
// Ctrl + wheel to the viewer.
void ContentViewer::watchWheel(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        if (child->isWidgetType())
            watchWheel(child);
    }
}

void ContentViewer::tellIfDropped(const QUrl &link)
{
    if (link.scheme() == QLatin1String("javascript") || link.scheme() == QLatin1String("data"))
        ExternalLink::offer(link);
}

void ContentViewer::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    m_accessibility->paintMark();
}

bool ContentViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            watchWheel(child);
    } else if (event->type() == QEvent::MouseButtonRelease && m_backend) {
        // Links to script or inline data never reach the viewer as a navigation: the engine drops
        // them on its own. The visitor who clicks one is told so all the same.
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton && release->timestamp() != m_releaseSeen) { // once, not again for each parent
            m_releaseSeen = release->timestamp();
            tellIfDropped(m_backend->linkUnderPointer());
        }
    } else if (event->type() == QEvent::KeyPress && m_backend && !static_cast<QWidget *>(watched)->focusProxy()) {
        // Enter on such a link, told of likewise; only where the key arrives (the engine's widget
        // that has the focus), not again for each parent it is passed up to.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_backend->focusedLink(&ContentViewer::tellIfDropped);
    } else if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
