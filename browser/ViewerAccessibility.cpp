/*
 * Gives a content viewer its accessible name and its focus mark. The object is a child of the
 * viewer and lives no longer than it. The focus watcher only asks for a repaint; the drawing is
 * done by paintMark, which has to run within the viewer's own painting.
 */
#include "browser/ViewerAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
// The focus mark of the program's windows (the lists' current panel has it too).
const QColor focusMarkColor(0xE8, 0x74, 0x00);
} // namespace

ViewerAccessibility::ViewerAccessibility(QWidget &viewer)
    : QObject(&viewer)
    , m_viewer(viewer)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inside = [this](const QWidget *widget) { return widget && (widget == &m_viewer || m_viewer.isAncestorOf(widget)); };
        // Focus moving between two widgets inside the viewer leaves the mark as it is, so only
        // entering or leaving repaints.
        if (inside(old) != inside(now))
            m_viewer.update();
    });
}

void ViewerAccessibility::nameAfter(const QString &title, QWidget *page)
{
    // A name given beforehand is kept as the subject, so a later title replaces the previous one
    // instead of being added to it.
    if (m_subject.isEmpty())
        m_subject = m_viewer.accessibleName();
    const QString shown = title.trimmed();
    QString name = m_subject;
    if (!shown.isEmpty())
        name = m_subject.isEmpty() ? shown : m_subject + QStringLiteral(": ") + shown;
    m_viewer.setAccessibleName(name);
    if (page)
        page->setAccessibleName(name);
    QAccessibleEvent event(&m_viewer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

bool ViewerAccessibility::focusInside() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == &m_viewer || m_viewer.isAncestorOf(focus));
}

void ViewerAccessibility::paintMark() const
{
    if (!focusInside())
        return;
    QPainter painter(&m_viewer);
    painter.setPen(QPen(focusMarkColor, markWidth));
    // A pen of width 2 covers one pixel on each side of its line; moving the rectangle in by 1
    // keeps the whole stroke inside the widget.
    painter.drawRect(QRectF(m_viewer.rect()).adjusted(markWidth / 2.0, markWidth / 2.0, -markWidth / 2.0, -markWidth / 2.0));
}

void ViewerAccessibility::enableWebAccessibilityWhenNeeded()
{
    // A value already set in the environment is left as it is.
    if (QAccessible::isActive() && qEnvironmentVariableIsEmpty("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}
