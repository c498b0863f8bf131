#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class MenuPage;
}

class MenuPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit MenuPage(QWidget *parent = nullptr);
    ~MenuPage() override;

    void attach(TfrmMain &main) override;

private:
    const std::unique_ptr<Ui::MenuPage> m_ui;
};
