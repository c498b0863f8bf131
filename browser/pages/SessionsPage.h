#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class SessionsPage;
}

class SessionsPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SessionsPage(QWidget *parent = nullptr);
    ~SessionsPage() override;

    void attach(TfrmMain &main) override;

private:
    const std::unique_ptr<Ui::SessionsPage> m_ui;
};
