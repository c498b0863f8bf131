#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class SearchPage;
}

class SearchPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SearchPage(QWidget *parent = nullptr);
    ~SearchPage() override;

    void attach(TfrmMain &main) override;

    // Refills the category list from the database (each time the window is shown).
    void reloadCategories();

private:
    const std::unique_ptr<Ui::SearchPage> m_ui;
};
