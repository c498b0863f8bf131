#pragma once

#include "browser/BrowserPage.h"

#include <memory>

namespace Ui {
class SessionsPage;
}

// Page 8: the sessions of the chosen day by start time, then room; a click on a session shows
// its papers on the agenda page.
class SessionsPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SessionsPage(QWidget *parent = nullptr);
    ~SessionsPage() override;

    QList<QAbstractButton *> backButtons() const override;

    void attach(const DataSources &sources) override;

private slots:
    void DBCtrlGrid1Click();
    void SpeedButton17Click();

private:
    const std::unique_ptr<Ui::SessionsPage> m_ui;
};
