#include "browser/CoauthorsList.h"

#include "data/UdtmMain.h"

#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QProxyStyle>

namespace {
// The entries open like links: on one click, as on Enter.
class SingleClickStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

constexpr int authorRole = Qt::UserRole;

// An entry holds its name, its person and its place; the rest of what it shows and says is made
// when asked for, so that the entries of an author of hundreds of co-authors are made at once.
class CoauthorItem : public QListWidgetItem
{
public:
    CoauthorItem(const QString &name, int author, int place, int count, const QFont &font)
        : QListWidgetItem(name, nullptr, UserType)
        , m_author(author)
        , m_place(place)
        , m_count(count)
        , m_font(font)
    {
    }

    QVariant data(int role) const override
    {
        switch (role) {
        case authorRole:
            return m_author;
        case Qt::FontRole:
            return m_font;
        case Qt::ForegroundRole:
            return QColor(0x00, 0x00, 0x80);
        case Qt::ToolTipRole:
            return QStringLiteral("Trabalhos de %1 / Papers of %1").arg(text());
        case Qt::AccessibleTextRole:
            return QStringLiteral("%1, coautor %2 de %3 / co-author %2 of %3").arg(text()).arg(m_place).arg(m_count);
        default:
            return QListWidgetItem::data(role);
        }
    }

private:
    int m_author;
    int m_place; // from 1
    int m_count;
    QFont m_font;
};
} // namespace

CoauthorsList::CoauthorsList(QListWidget &list, TdtmMain &data)
    : QObject(&list)
    , m_list(list)
    , m_data(data)
{
    auto *style = new SingleClickStyle;
    style->setParent(&list);
    list.setStyle(style);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(&list, &QListWidget::itemActivated, this, &CoauthorsList::lstCoautoresItemActivated);
}

void CoauthorsList::lstCoautoresItemActivated(QListWidgetItem *item)
{
    emit coauthorChosen(item->data(authorRole).toInt());
}

void CoauthorsList::showCurrentAuthor()
{
    m_list.clear();
    const std::vector<int> coauthors = m_data.coauthorsOfCurrentAuthor();
    const int count = static_cast<int>(coauthors.size());
    // Written as a link, as it opens like one.
    QFont font = m_list.font();
    font.setUnderline(true);
    for (int i = 0; i < count; ++i)
        m_list.addItem(new CoauthorItem(m_data.authorGroups().shownName(coauthors[size_t(i)]), coauthors[size_t(i)], i + 1, count, font));
    if (count > 0)
        m_list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
}
