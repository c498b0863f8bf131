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
    for (int i = 0; i < count; ++i) {
        const QString name = m_data.authorGroups().shownName(coauthors[size_t(i)]);
        // Made whole before the list takes it, which then tells its views once, not at each part.
        auto *item = new QListWidgetItem(name);
        item->setData(authorRole, coauthors[size_t(i)]);
        item->setData(Qt::AccessibleTextRole, QStringLiteral("%1, coautor %2 de %3 / co-author %2 of %3").arg(name).arg(i + 1).arg(count));
        item->setFont(font);
        item->setForeground(QColor(0x00, 0x00, 0x80));
        item->setToolTip(QStringLiteral("Trabalhos de %1 / Papers of %1").arg(name));
        m_list.addItem(item);
    }
    if (count > 0)
        m_list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
}
