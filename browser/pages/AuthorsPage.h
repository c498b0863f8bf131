#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class AuthorsPage;
}

class AuthorsPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit AuthorsPage(QWidget *parent = nullptr);
    ~AuthorsPage() override;

    void attach(TfrmMain &main) override;

private:
    const std::unique_ptr<Ui::AuthorsPage> m_ui;
};
