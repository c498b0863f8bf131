#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class PapersListPage;
}

class PapersListPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit PapersListPage(QWidget *parent = nullptr);
    ~PapersListPage() override;

    void attach(TfrmMain &main) override;

private:
    const std::unique_ptr<Ui::PapersListPage> m_ui;
};
