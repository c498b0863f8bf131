/*
 * Shows the starred papers as a tree of days, papers and the clashes below them, and acts on the
 * row the visitor picks. refresh() rebuilds the whole tree from the agenda store and a plan made
 * from it, each time the page is shown and after each change made here; no row is updated in
 * place. Rows carry paper ids in two data roles, one for removing the star and one for opening an
 * abstract, and the slots work from these ids rather than from the row's text.
 */
#include "browser/pages/MyAgendaPage.h"

#include "ui_MyAgendaPage.h"

#include "browser/AgendaStar.h"
#include "browser/VisitorFiles.h"
#include "data/AgendaCalendar.h"
#include "data/AgendaPlan.h"
#include "data/AgendaStore.h"
#include "data/UdtmMain.h"
#include "data/Guarded.h"

#include <QDir>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>

namespace {

// The starred paper a row belongs to, the one "Tirar da agenda / Unstar" removes. It is empty on
// the rows of days, free time and the empty agenda.
constexpr int paperRole = Qt::UserRole;
// The paper whose title the row shows (a paper's own row, or the other paper a clash names): its
// abstract opens from the row.
constexpr int titleRole = Qt::UserRole + 1;
// A single click opens an abstract only in this column.
constexpr int titleColumn = 1;

// Makes a row below the parent. With a null parent the row belongs to nobody until the caller adds
// it to the list. The tooltips repeat the cells, so that a text cut off by its column can still be
// read.
QTreeWidgetItem *row(QTreeWidgetItem *parent, const QStringList &texts, const QString &paperId = {})
{
    auto *item = new QTreeWidgetItem(parent, texts);
    item->setData(0, paperRole, paperId);
    for (int column = 0; column < texts.size(); ++column)
        item->setToolTip(column, texts.at(column));
    return item;
}

// Covers only the columns the row has texts for, as columnCount() is the item's own count and not
// the tree's.
void paint(QTreeWidgetItem *item, const QColor &color, bool bold = false)
{
    for (int column = 0; column < item->columnCount(); ++column) {
        item->setForeground(column, color);
        QFont font = item->font(column);
        font.setBold(bold);
        item->setFont(column, font);
    }
}

// Of the day only the part before the first space is used: a day "12/05 Monday" would give
// "12/05". A day without a space is used whole.
QString placeOf(const PaperRecord &paper)
{
    return paper.sessionName + QStringLiteral(", ") + paper.room + QStringLiteral(", ") + paper.day.section(QLatin1Char(' '), 0, 0)
           + QLatin1Char(' ') + AgendaPlan::timeText(paper);
}

// The starred papers that are in no session, as the proceedings hold them.
QList<PaperRecord> unscheduled(TdtmMain &data, const QStringList &starred)
{
    // Papers that have a placement are left out because the plan gets the programme as well; only
    // the others have to be read from the data module.
    QList<PaperRecord> papers;
    for (const QString &id : starred) {
        if (data.programme().placementsOf(id).isEmpty())
            papers << data.paper(id);
    }
    return papers;
}

} // namespace

MyAgendaPage::MyAgendaPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::MyAgendaPage>())
{
    m_ui->setupUi(this);
    m_ui->lblMinhaAgenda1->setText(QStringLiteral("Minha agenda / My agenda"));
    QHeaderView *header = m_ui->lvwMinhaAgenda->header();
    header->resizeSection(0, 150);
    header->resizeSection(1, 430);
    header->resizeSection(2, 230);
    Guarded::connect(m_ui->btTirarDaAgenda, &QToolButton::clicked, this, &MyAgendaPage::btTirarDaAgendaClick);
    Guarded::connect(m_ui->btExportarMinhaAgenda, &QToolButton::clicked, this, &MyAgendaPage::btExportarMinhaAgendaClick);
    Guarded::connect(m_ui->btEsquecerAgenda, &QToolButton::clicked, this, &MyAgendaPage::btEsquecerAgendaClick);
    Guarded::connect(m_ui->btAgoraDaAgenda, &QToolButton::clicked, this, &MyAgendaPage::btAgoraDaAgendaClick);
    Guarded::connect(m_ui->lvwMinhaAgenda, &QTreeWidget::currentItemChanged, this, &MyAgendaPage::lvwMinhaAgendaCurrentChanged);
    Guarded::connect(m_ui->lvwMinhaAgenda, &QTreeWidget::itemClicked, this, &MyAgendaPage::lvwMinhaAgendaItemClicked);
    Guarded::connect(m_ui->lvwMinhaAgenda, &QTreeWidget::itemActivated, this, &MyAgendaPage::lvwMinhaAgendaItemActivated);
    offerMenu(m_ui->SpeedButton21);
}

MyAgendaPage::~MyAgendaPage() = default;

QList<QAbstractButton *> MyAgendaPage::backButtons() const
{
    return {m_ui->SpeedButton21};
}

void MyAgendaPage::showEvent(QShowEvent *event)
{
    BrowserPage::showEvent(event);
    // Stars can change on other pages while this one is hidden, so the tree is built anew at each
    // showing.
    refresh();
}

void MyAgendaPage::refresh()
{
    AgendaStore &agenda = AgendaStar::store(dtmMain(), this);
    const QString where = QDir::toNativeSeparators(agenda.filePath());
    // Tested before kept(), so that a folder that cannot be written is reported whatever kept()
    // says.
    if (agenda.sessionOnly())
        m_ui->lblOndeAgenda->setText(
            QStringLiteral("A pasta %1 não pode ser escrita: esta agenda vale só nesta sessão. / The folder cannot be "
                           "written: this agenda lasts for this session only.")
                .arg(QDir::toNativeSeparators(QFileInfo(agenda.filePath()).path())));
    else if (agenda.kept())
        m_ui->lblOndeAgenda->setText(QStringLiteral("Guardada em / Kept in: %1").arg(where));
    else
        m_ui->lblOndeAgenda->setText(
            QStringLiteral("Marque trabalhos com ☆ nas listas e nos resumos; a agenda será guardada em / Star papers on "
                           "the lists and abstracts; the agenda will be kept in: %1")
                .arg(where));

    const QStringList starred = agenda.papers();
    const AgendaPlan plan(dtmMain().programme(), starred, unscheduled(dtmMain(), starred));
    QTreeWidget &list = *m_ui->lvwMinhaAgenda;
    // This deletes every row. No pointer to a row may be used across a refresh, which is why
    // m_opened holds a paper id and not an item.
    list.clear();
    QTreeWidgetItem *dayRow = nullptr;
    // A start value unlike any expected heading, the empty one included, so that the first item
    // starts a day row and dayRow is set before a child is added to it.
    QString day = QStringLiteral("\n");
    // The clashes and alsoIn of an item are positions in this same list, so the loops below look
    // the other papers up in it.
    const QList<AgendaPlan::Item> &items = plan.items();
    for (const AgendaPlan::Item &item : items) {
        const PaperRecord &paper = item.paper;
        const QString heading = item.scheduled() ? paper.day : QStringLiteral("Fora da programação / Not in the programme");
        // A day row starts whenever the heading differs from the one before. This relies on the
        // plan giving the items of one day in sequence; a day that came back later would get a
        // second row.
        if (heading != day) {
            day = heading;
            dayRow = row(nullptr, {heading});
            list.addTopLevelItem(dayRow);
            // The span is held by the view, so it can be set only after the row has been added to
            // the list.
            dayRow->setFirstColumnSpanned(true);
            paint(dayRow, QColor(0x00, 0x44, 0x6A), true);
        }
        if (item.freeMinutesBefore > 0) {
            // The gap ends where this paper starts. A start at 10:30 with 45 free minutes before
            // it gives 09:45 as its beginning, shown as "09:45 - 10:30" with the duration behind
            // it.
            const QString from = item.slot.start.addSecs(-60 * item.freeMinutesBefore).toString(QStringLiteral("HH:mm"));
            QTreeWidgetItem *gap = row(dayRow, {QStringLiteral("Livre / Free"),
                                                QStringLiteral("%1 - %2 (%3)").arg(from, item.slot.start.toString(QStringLiteral("HH:mm")),
                                                                                   AgendaPlan::duration(item.freeMinutesBefore))});
            paint(gap, QColor(0x2E, 0x7D, 0x32));
        }
        const QString time = item.clashes.isEmpty() ? AgendaPlan::timeText(paper)
                                                    : QStringLiteral("⚠ ") + AgendaPlan::timeText(paper);
        QTreeWidgetItem *entry = row(dayRow, {time, AgendaStar::mark(true) + QLatin1Char(' ') + paper.title, paper.sessionName, paper.room},
                                     paper.id);
        // On a paper's own row both roles hold the same id; the search for the opened paper below
        // recognises it by this.
        entry->setData(0, titleRole, paper.id);
        if (!item.clashes.isEmpty())
            paint(entry, QColor(0xB0, 0x00, 0x20), true);
        for (int other : item.clashes) {
            // The row belongs to one paper and names the other. If A and B clash, the row below A
            // carries A for unstarring and B for its title: a click on the title opens B, while
            // removing the star from this row removes A's.
            QTreeWidgetItem *clash = row(entry, {QStringLiteral("Conflito / Clash"),
                                                 QStringLiteral("com / with: ") + items.at(other).paper.title,
                                                 placeOf(items.at(other).paper)},
                                         paper.id);
            clash->setData(0, titleRole, items.at(other).paper.id);
            paint(clash, QColor(0xB0, 0x00, 0x20));
            clash->setFirstColumnSpanned(false);
        }
        // These rows get no titleRole, so clicking or activating them opens nothing. They can
        // still remove the star, which belongs to the paper and not to one of its sessions.
        for (int other : item.alsoIn)
            row(entry, {QStringLiteral("Também / Also"), QStringLiteral("na sessão / in session: ") + placeOf(items.at(other).paper)},
                paper.id);
    }
    list.expandAll();
    if (!m_opened.isEmpty()) {
        for (QTreeWidgetItemIterator it(&list); *it; ++it) {
            // Both roles are compared because a clash row of another paper can name the opened one
            // and may come first in the tree. A paper shown in two sessions is found at its first
            // row; one no longer starred is not found, and no row is chosen.
            if ((*it)->data(0, titleRole).toString() == m_opened && (*it)->data(0, paperRole).toString() == m_opened) {
                list.setCurrentItem(*it);
                break;
            }
        }
    }
    if (items.isEmpty()) {
        QTreeWidgetItem *none = row(nullptr, {QStringLiteral("Nenhum trabalho na agenda / No paper in the agenda")});
        list.addTopLevelItem(none);
        none->setFirstColumnSpanned(true);
    }
    // The total is taken from the starred papers and not from the rows, so a paper in two sessions
    // counts once. One arg() call fills both places of %2.
    m_ui->lblMinhaAgenda1->setText(
        plan.clashCount() > 0
            ? QStringLiteral("Minha agenda / My agenda: %1 trabalho(s), %2 em conflito / paper(s), %2 clashing").arg(starred.size()).arg(plan.clashCount())
            : QStringLiteral("Minha agenda / My agenda: %1 trabalho(s) / paper(s)").arg(starred.size()));
    m_ui->btExportarMinhaAgenda->setEnabled(!starred.isEmpty());
    // Stays enabled without any star as long as the store reports the agenda as kept, so that it
    // can still be forgotten.
    m_ui->btEsquecerAgenda->setEnabled(!starred.isEmpty() || agenda.kept());
    // Called directly, so that the button matches the new tree even if no change of the current
    // row was signalled.
    lvwMinhaAgendaCurrentChanged();
}

void MyAgendaPage::lvwMinhaAgendaCurrentChanged()
{
    const QTreeWidgetItem *current = m_ui->lvwMinhaAgenda->currentItem();
    m_ui->btTirarDaAgenda->setEnabled(current && !current->data(0, paperRole).toString().isEmpty());
}

// A click on a title opens that paper's abstract; a click elsewhere on the row only selects it (for
// "Tirar da agenda / Unstar").
void MyAgendaPage::lvwMinhaAgendaItemClicked(QTreeWidgetItem *item, int column)
{
    if (column == titleColumn)
        openAbstract(item);
}

// Enter on the current row (or a double-click on it) opens its paper's abstract.
void MyAgendaPage::lvwMinhaAgendaItemActivated(QTreeWidgetItem *item)
{
    openAbstract(item);
}

// Once per click: a style that activates on a single click reports the click twice, and the
// second finds the page already left.
void MyAgendaPage::openAbstract(const QTreeWidgetItem *item)
{
    const QString paperId = item ? item->data(0, titleRole).toString() : QString();
    if (paperId.isEmpty() || !isVisible())
        return;
    // Stored before the signal, because the next showing of this page reads it in refresh().
    m_opened = paperId;
    emit abstractRequested(paperId, AbstractOrigin::MyAgenda);
}

void MyAgendaPage::btTirarDaAgendaClick()
{
    const QTreeWidgetItem *current = m_ui->lvwMinhaAgenda->currentItem();
    if (!current)
        return;
    // The id is read from the row before refresh() deletes it.
    AgendaStar::store(dtmMain(), this).setStarred(current->data(0, paperRole).toString(), false);
    refresh();
}

void MyAgendaPage::btExportarMinhaAgendaClick()
{
    const CongressSettings congress = dtmMain().congress();
    const QString path = VisitorFiles::chooseSaveFile(this, QStringLiteral("Exportar agenda / Export calendar"),
                                                      AgendaCalendar::fileName(congress, QStringLiteral("minha-agenda")),
                                                      QStringLiteral("iCalendar (*.ics)"));
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    QList<PaperRecord> papers;
    // Unlike the plan in refresh(), this one is not given the papers outside the programme, which
    // have no session time to put in a calendar. A paper with two items in the plan is passed on
    // twice, once for each session.
    const AgendaPlan plan(dtmMain().programme(), AgendaStar::store(dtmMain(), this).papers());
    for (const AgendaPlan::Item &item : plan.items())
        papers << item.paper;
    VisitorFiles::write(path, AgendaCalendar::write(papers, congress));
}

void MyAgendaPage::btEsquecerAgendaClick()
{
    AgendaStar::store(dtmMain(), this).forget();
    refresh();
}

void MyAgendaPage::btAgoraDaAgendaClick()
{
    emit pageRequested(tbAgora);
}
