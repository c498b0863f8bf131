#pragma once

#include "browser/BrowserPage.h"

#include <memory>

namespace Ui {
class SessionDaysPage;
}

// Page 7: the days that have sessions; a click on a day lists its sessions.
class SessionDaysPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SessionDaysPage(QWidget *parent = nullptr);
    ~SessionDaysPage() override;

    QList<QAbstractButton *> backButtons() const override;

    void attach(const DataSources &sources) override;

    // Opens the day list (an open list keeps its current day) and asks for this page.
    void showDays();

private slots:
    void btDiasAgoraClick();
    void btDiasMinhaAgendaClick();
    void dbctgTodosClick();

private:
    const std::unique_ptr<Ui::SessionDaysPage> m_ui;
};
