#pragma once

#include "browser/BrowserPage.h"

#include <memory>

namespace Ui {
class NowPage;
}

// What is on now, by the clock in the congress's time zone: the sessions running and those
// starting within the hour, with their room, time and first papers, those holding starred papers
// first. Before the congress it says when it starts and shows the first day; after it, the last.
class NowPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit NowPage(QWidget *parent = nullptr);
    ~NowPage() override;

    QList<QAbstractButton *> backButtons() const override;

    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void btAtualizarAgoraClick();
    void btMinhaAgendaDoAgoraClick();

private:
    const std::unique_ptr<Ui::NowPage> m_ui;
};
