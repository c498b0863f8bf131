#pragma once

#include "browser/BrowserPage.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class MyAgendaPage;
}

// The visitor's own agenda: the starred papers by day and time with their session, room and
// time; a clash (another starred paper at the same time in another room) named on both, the free
// time between them, a paper presented twice offered in both sessions. Says where the agenda is
// kept, or that it lasts for this session only; exports it as a calendar and forgets it.
class MyAgendaPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit MyAgendaPage(QWidget *parent = nullptr);
    ~MyAgendaPage() override;

    QList<QAbstractButton *> backButtons() const override;

    // Lays the agenda out again as it stands.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void btTirarDaAgendaClick();
    void btExportarMinhaAgendaClick();
    void btEsquecerAgendaClick();
    void btAgoraDaAgendaClick();
    void lvwMinhaAgendaCurrentChanged();
    void lvwMinhaAgendaItemClicked(QTreeWidgetItem *item, int column);
    void lvwMinhaAgendaItemActivated(QTreeWidgetItem *item);

private:
    void openAbstract(const QTreeWidgetItem *item);

    const std::unique_ptr<Ui::MyAgendaPage> m_ui;
    // The paper whose abstract was opened last: its row is current again on the way back.
    QString m_opened;
};
