#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What assistive technology and the keyboard find of a content viewer: the viewer is named after
// the page it shows ("Resumo / Abstract: <the page's title>"), and while the focus is inside it,
// it carries the focus mark of the program's windows around the page.
class ViewerAccessibility : public QObject
{
    Q_OBJECT
public:
    // Width of the focus mark, kept free around the page.
    static constexpr int markWidth = 2;

    explicit ViewerAccessibility(QWidget &viewer);

    // The viewer shows a page of this title (empty: what it is only).
    void nameAfter(const QString &title, QWidget *page);
    // Whether the focus is inside the viewer, the mark then drawn.
    bool focusInside() const;
    // Draws the mark on the viewer, when the focus is inside it.
    void paintMark() const;

    // Before the web engine starts: its documents' accessibility tree is made only when assistive
    // technology is there (it costs the engine time otherwise).
    static void enableWebAccessibilityWhenNeeded();

private:
    QWidget &m_viewer;
    QString m_subject; // what the viewer is, as its name was first given
};
