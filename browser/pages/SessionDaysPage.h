#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class SessionDaysPage;
}

class SessionDaysPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SessionDaysPage(QWidget *parent = nullptr);
    ~SessionDaysPage() override;

    void attach(TfrmMain &main) override;

private:
    const std::unique_ptr<Ui::SessionDaysPage> m_ui;
};
