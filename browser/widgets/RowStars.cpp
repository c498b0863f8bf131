#include "browser/widgets/RowStars.h"

#include "browser/AgendaStar.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "data/AgendaStore.h"
#include "data/DataSet.h"
#include "data/Guarded.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace {

void drawStar(QWidget &on, const QRect &where, bool starred)
{
    QPainter painter(&on);
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(starred ? QColor(0xE8, 0x74, 0x00) : QColor(0x60, 0x60, 0x60));
    painter.drawText(where, Qt::AlignCenter, AgendaStar::mark(starred));
}

} // namespace

RowStars::RowStars(DBCtrlGrid &grid, QAbstractButton &button, TdtmMain &data)
    : QObject(&grid)
    , m_grid(grid)
    , m_data(data)
    , m_button(&button)
    , m_panel(grid.currentPanel())
{
    grid.installEventFilter(this);
    grid.currentPanel()->installEventFilter(this);
    Guarded::connect(&button, &QAbstractButton::clicked, this, &RowStars::toggleCurrent);
    auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), &grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    Guarded::connect(key, &QShortcut::activated, this, &RowStars::toggleCurrent);
    if (DataSource *source = grid.dataSource()) {
        Guarded::connect(source, &DataSource::dataChanged, this, &RowStars::showCurrent);
        Guarded::connect(source, &DataSource::rowsChanged, this, &RowStars::showCurrent);
    }
    showCurrent();
}

QRect RowStars::starRect(const QRect &panel)
{
    return {panel.right() - 44, panel.top() + 4, 36, 34};
}

QString RowStars::paperAt(int row) const
{
    DataSet *set = m_grid.dataSource() ? m_grid.dataSource()->dataSet() : nullptr;
    if (!set || !set->active() || set->isEmpty() || row >= set->recordCount())
        return {};
    return set->textAt(row < 0 ? set->recNo() : row, QStringLiteral("ID_TRA"));
}

void RowStars::toggle(int row)
{
    const QString paper = paperAt(row);
    if (paper.isEmpty())
        return;
    AgendaStar::store(m_data, this).toggle(paper);
    showCurrent();
    m_grid.update();
}

void RowStars::showCurrent()
{
    if (!m_button)
        return;
    const QString paper = paperAt(-1);
    m_button->setEnabled(!paper.isEmpty());
    const bool starred = !paper.isEmpty() && AgendaStar::store(m_data, this).contains(paper);
    DataSet *set = m_grid.dataSource()->dataSet();
    AgendaStar::show(*m_button, paper.isEmpty() ? QString() : set->text(QStringLiteral("TITULO")), starred);
    m_button->setText(AgendaStar::mark(starred));
    m_grid.update();
}

int RowStars::starAt(const QPoint &pos) const
{
    const int row = m_grid.rowAt(pos);
    return row >= 0 && starRect(m_grid.panelRect(row)).contains(pos) ? row : -1;
}

// Drawn over the panels once the list has drawn them; the current panel's controls lie on it as
// widgets, so its star is drawn on them too.
void RowStars::paintStars()
{
    for (int row = m_grid.topRow(); row < m_grid.topRow() + m_grid.rowCount(); ++row) {
        const QRect panel = m_grid.panelRect(row);
        const QString paper = paperAt(row); // the agenda is read only for a list with rows
        if (!panel.isNull() && !paper.isEmpty())
            drawStar(m_grid, starRect(panel), AgendaStar::store(m_data, this).contains(paper));
    }
}

// An error (the agenda unreadable) ends the event's handling here and is reported.
bool RowStars::eventFilter(QObject *watched, QEvent *event)
{
    bool handled = false;
    Guarded::run([&] { handled = filter(watched, event); });
    return handled;
}

bool RowStars::filter(QObject *watched, QEvent *event)
{
    // Only the events handled here reach the list's members: the list's own destruction sends
    // others once its members are gone.
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease && type != QEvent::KeyPress)
        return false;
    QWidget *panel = m_panel;
    const bool onGrid = watched == &m_grid;
    if (!onGrid && (!panel || watched != panel))
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (onGrid) {
            static_cast<QObject &>(m_grid).event(event); // the list first, then the stars over it
            paintStars();
            return true;
        }
        static_cast<QObject *>(panel)->event(event);
        if (const QString paper = paperAt(-1); !paper.isEmpty())
            drawStar(*panel, starRect(panel->rect()), AgendaStar::store(m_data, this).contains(paper));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = onGrid ? mouse->position().toPoint() : panel->mapTo(&m_grid, mouse->position().toPoint());
        const int row = mouse->button() == Qt::LeftButton ? starAt(pos) : -1;
        if (row < 0)
            return false;
        m_pressedStar = true;
        if (event->type() == QEvent::MouseButtonPress)
            toggle(row);
        return true;
    }
    case QEvent::MouseButtonRelease:
        return std::exchange(m_pressedStar, false); // a click on a star opens no paper
    case QEvent::KeyPress:
        if (onGrid && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Asterisk) {
            toggle();
            return true;
        }
        return false;
    default: return false;
    }
}
