#pragma once

#include "BrowserPage.h"

#include <memory>

namespace Ui {
class AgendaPage;
}

class AgendaPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit AgendaPage(QWidget *parent = nullptr);
    ~AgendaPage() override;

    void attach(TfrmMain &main) override;

private:
    const std::unique_ptr<Ui::AgendaPage> m_ui;
};
