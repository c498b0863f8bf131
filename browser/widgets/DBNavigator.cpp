/*
 * Four buttons that step a data set and are enabled according to where its current record stands.
 * A click runs the DataSet member function bound to its button inside Guarded::run(); the data
 * source's notifications lead to updateButtons(), which works out the enabled states afresh. That
 * method finds the buttons by object name without testing for null, so all four must exist before
 * it first runs.
 */
#include "browser/widgets/DBNavigator.h"

#include "browser/DataSource.h"
#include "data/Guarded.h"

#include <QHBoxLayout>
#include <QToolButton>

DBNavigator::DBNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Makes the click handler for one step. The data set is looked up at each click instead of
    // being captured here, so a source set or replaced later is used, and a click without an open
    // data set does nothing.
    const auto move = [this](void (DataSet::*step)()) {
        return [this, step] {
            if (DataSet *set = m_source ? m_source->dataSet() : nullptr; set && set->active())
                Guarded::run([set, step] { (set->*step)(); });
        };
    };
    connect(addButton(QStringLiteral("First"), QStringLiteral("first"), tr("Primeiro / First")),
            &QToolButton::clicked, this, move(&DataSet::first));
    connect(addButton(QStringLiteral("Prior"), QStringLiteral("prior"), tr("Anterior / Prior")),
            &QToolButton::clicked, this, move(&DataSet::prior));
    connect(addButton(QStringLiteral("Next"), QStringLiteral("next"), tr("Próximo / Next")),
            &QToolButton::clicked, this, move(&DataSet::next));
    connect(addButton(QStringLiteral("Last"), QStringLiteral("last"), tr("Último / Last")),
            &QToolButton::clicked, this, move(&DataSet::last));
    updateButtons();
}

QToolButton *DBNavigator::addButton(const QString &name, const QString &glyph, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/pictures/") + glyph + QStringLiteral(".png")));
    button->setToolTip(tip);
    button->setAccessibleName(name);
    button->setIconSize(QSize(20, 20));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout()->addWidget(button);
    return button;
}

void DBNavigator::setDataSource(DataSource *source)
{
    DataSource::relink(m_source, source, this, &DBNavigator::updateButtons, &DBNavigator::updateButtons);
    updateButtons();
}

QToolButton *DBNavigator::button(const QString &name) const
{
    return findChild<QToolButton *>(name, Qt::FindDirectChildrenOnly);
}

void DBNavigator::updateButtons()
{
    DataSet *set = m_source ? m_source->dataSet() : nullptr;
    const bool rows = set && set->active() && !set->isEmpty();
    const bool atFirst = !rows || set->recNo() <= 0;
    // The last row held is the end only once everything is fetched. With recordCount() 20 and
    // recNo() 19, Next stays enabled while allFetched() is false; once it is true, 19 >= 19
    // disables it. Testing !rows first also keeps a null set from being dereferenced.
    const bool atLast = !rows || (set->allFetched() && set->recNo() >= set->recordCount() - 1);
    button(QStringLiteral("First"))->setEnabled(!atFirst);
    button(QStringLiteral("Prior"))->setEnabled(!atFirst);
    button(QStringLiteral("Next"))->setEnabled(!atLast);
    button(QStringLiteral("Last"))->setEnabled(!atLast);
}
