/*
 * Shows the programme as it stands at one moment, taken when the page appears or when the visitor
 * asks for an update; no timer moves it on. refresh() makes a NowSchedule from the programme, the
 * starred papers and the clock, and its phase decides the status line and the groups of sessions.
 * The same next() list serves as the first day, the last day or the coming hour, depending on that
 * phase.
 */
#include "browser/pages/NowPage.h"

#include "ui_NowPage.h"

#include "browser/AgendaStar.h"
#include "data/AgendaStore.h"
#include "data/NowSchedule.h"
#include "data/UdtmMain.h"
#include "data/Guarded.h"

#include <QHeaderView>

namespace {

// How many titles a session's row shows before the rest are only counted.
constexpr int firstPapers = 3;

// One title per line. session.starred is a count, and the starred papers are expected at the front
// of the list, so an index below it gets the star. With five papers, two of them starred, the cell
// has two titles with a star, one without, and "(+2)".
QString papersOf(const NowSchedule::Session &session)
{
    QStringList titles;
    for (qsizetype i = 0; i < session.papers.size() && i < firstPapers; ++i)
        titles << (i < session.starred ? AgendaStar::mark(true) + QLatin1Char(' ') : QString()) + session.papers.at(i).title;
    if (session.papers.size() > firstPapers)
        titles << QStringLiteral("(+%1)").arg(session.papers.size() - firstPapers);
    return titles.join(QStringLiteral("\n"));
}

void addGroup(QTreeWidget &list, const QString &heading, const QList<NowSchedule::Session> &sessions)
{
    // Made with the list as its parent, the row is in the tree at once, which the span on the next
    // line needs.
    auto *group = new QTreeWidgetItem(&list, {heading});
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    group->setForeground(0, QColor(0x00, 0x44, 0x6A));
    // An empty group gets a row that says so, rather than a bare heading.
    if (sessions.isEmpty())
        new QTreeWidgetItem(group, {QString(), QStringLiteral("Nenhuma sessão / No session")});
    for (const NowSchedule::Session &session : sessions) {
        auto *item = new QTreeWidgetItem(group, {session.time, session.name, session.room, papersOf(session)});
        for (int column = 0; column < item->columnCount(); ++column)
            item->setToolTip(column, item->text(column));
        // One starred paper is enough to set the whole session in bold.
        if (session.starred > 0) {
            for (int column = 0; column < item->columnCount(); ++column)
                item->setFont(column, bold);
        }
    }
}

} // namespace

NowPage::NowPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::NowPage>())
{
    m_ui->setupUi(this);
    QHeaderView *header = m_ui->lvwAgora->header();
    header->resizeSection(0, 130);
    header->resizeSection(1, 260);
    header->resizeSection(2, 170);
    Guarded::connect(m_ui->btAtualizarAgora, &QToolButton::clicked, this, &NowPage::btAtualizarAgoraClick);
    Guarded::connect(m_ui->btMinhaAgendaDoAgora, &QToolButton::clicked, this, &NowPage::btMinhaAgendaDoAgoraClick);
    offerMenu(m_ui->SpeedButton22);
}

NowPage::~NowPage() = default;

QList<QAbstractButton *> NowPage::backButtons() const
{
    return {m_ui->SpeedButton22};
}

void NowPage::showEvent(QShowEvent *event)
{
    BrowserPage::showEvent(event);
    // The clock and the stars are read again at each showing, so nothing stays from an earlier
    // visit.
    refresh();
}

void NowPage::refresh()
{
    const Programme &programme = dtmMain().programme();
    const NowSchedule now(programme, AgendaStar::store(dtmMain(), this).papers(), NowSchedule::now());
    const QString clock = now.moment().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    // The zone is named beside the time because the visitor's computer may be set to another one.
    m_ui->lblAgora1->setText(QStringLiteral("Agora / Now: ") + clock + QStringLiteral(" (") + QString::fromUtf8(programme.zone().id())
                             + QLatin1Char(')'));
    QTreeWidget &list = *m_ui->lvwAgora;
    list.clear();
    // Used only in the headings of the first and the last day, whose sessions are taken to share
    // one day. The check keeps constFirst() from being called on an empty list.
    const QString day = now.next().isEmpty() ? QString() : now.next().constFirst().day;
    switch (now.when()) {
    // No group is added here, so the list stays empty below the message.
    case NowSchedule::When::NoProgramme:
        m_ui->lblAgora2->setText(QStringLiteral("A programação não tem sessões / The programme has no sessions"));
        break;
    case NowSchedule::When::Before:
        m_ui->lblAgora2->setText(QStringLiteral("O congresso começa em %1 às %2 / The congress starts on %1 at %2")
                                     .arg(now.firstStart().toString(QStringLiteral("dd/MM/yyyy")),
                                          now.firstStart().toString(QStringLiteral("HH:mm"))));
        addGroup(list, QStringLiteral("Primeiro dia / First day: ") + day, now.next());
        break;
    case NowSchedule::When::After:
        m_ui->lblAgora2->setText(QStringLiteral("O congresso terminou / The congress is over"));
        addGroup(list, QStringLiteral("Último dia / Last day: ") + day, now.next());
        break;
    // This phase includes the pauses between sessions, when running() is empty. Both groups are
    // added even then, and the empty one says that there is no session.
    case NowSchedule::When::During:
        m_ui->lblAgora2->setText(now.running().isEmpty()
                                     ? QStringLiteral("Nenhuma sessão agora / No session now")
                                     : QStringLiteral("%1 sessão(ões) agora / session(s) now").arg(now.running().size()));
        addGroup(list, QStringLiteral("Agora / Now"), now.running());
        addGroup(list, QStringLiteral("Na próxima hora / Within the hour"), now.next());
        break;
    }
    // Expands only the rows that exist at the call, so it comes after the groups.
    list.expandAll();
}

void NowPage::btAtualizarAgoraClick()
{
    refresh();
}

void NowPage::btMinhaAgendaDoAgoraClick()
{
    emit pageRequested(tbMinhaAgenda);
}
