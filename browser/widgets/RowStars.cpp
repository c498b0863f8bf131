/*
 * Connects a panel list's stars, a button and the agenda store. A star toggled in the list reaches
 * toggle(), which changes the store, refreshes the button and then tells the list model; the list
 * model in turn asks the lookup installed by the constructor whether a paper is starred. The
 * constructor reads the grid's data source once, so the source must be set before: one set later
 * gets neither the lookup nor the signal connections.
 */
#include "browser/widgets/RowStars.h"

#include "browser/AgendaStar.h"
#include "browser/widgets/DBCtrlGrid.h"
#include "data/AgendaStore.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Guarded.h"

#include <QAbstractButton>

namespace {
const QString paperKey = QStringLiteral("ID_TRA");
} // namespace

RowStars::RowStars(DBCtrlGrid &grid, QAbstractButton &button, TdtmMain &data)
    : QObject(&grid)
    , m_grid(grid)
    , m_data(data)
    , m_button(&button)
{
    grid.setStarsShown(true);
    Guarded::connect(&grid, &DBCtrlGrid::starToggled, this, &RowStars::toggle);
    Guarded::connect(&button, &QAbstractButton::clicked, this, &RowStars::toggleCurrent);
    if (DataSource *source = grid.dataSource()) {
        m_model = source->model();
        // Read while the list paints: an unreadable agenda is reported, and the row unstarred.
        if (m_model)
            m_model->setStarLookup(paperKey, [this](const QString &paper) {
                bool found = false;
                Guarded::run([&] { found = starred(paper); });
                return found;
            });
        Guarded::connect(source, &DataSource::dataChanged, this, &RowStars::showCurrent);
        Guarded::connect(source, &DataSource::rowsChanged, this, &RowStars::showCurrent);
    }
    showCurrent();
}

RowStars::~RowStars()
{
    // The installed lookup captures this object, so it must not stay behind in a list model that
    // lives longer.
    if (m_model)
        m_model->setStarLookup({}, {});
}

QRect RowStars::starRect(const QRect &panel)
{
    return DBCtrlGrid::starRect(panel);
}

// Rows count from 0, and a negative row stands for the current record. The result is empty when
// the data set is missing, closed or empty, or the row lies past its records; callers take that as
// no paper.
QString RowStars::paperAt(int row) const
{
    DataSet *set = m_grid.dataSource() ? m_grid.dataSource()->dataSet() : nullptr;
    if (!set || !set->active() || set->isEmpty() || row >= set->recordCount())
        return {};
    return set->textAt(row < 0 ? set->recNo() : row, paperKey);
}

bool RowStars::starred(const QString &paper)
{
    return AgendaStar::store(m_data, this).contains(paper);
}

void RowStars::toggle(int row)
{
    const QString paper = paperAt(row);
    if (paper.isEmpty())
        return;
    AgendaStar::store(m_data, this).toggle(paper);
    showCurrent();
    if (m_model)
        m_model->starsChanged();
}

void RowStars::showCurrent()
{
    if (!m_button)
        return;
    const QString paper = paperAt(-1);
    m_button->setEnabled(!paper.isEmpty());
    // An empty key is not looked up in the store: without a paper the button is disabled and shows
    // the unstarred mark.
    const bool isStarred = !paper.isEmpty() && starred(paper);
    DataSet *set = m_grid.dataSource()->dataSet();
    AgendaStar::show(*m_button, paper.isEmpty() ? QString() : set->text(QStringLiteral("TITULO")), isStarred);
    m_button->setText(AgendaStar::mark(isStarred));
}
