#pragma once

#include "BrowserPage.h"

class ContentViewer;

#include <memory>

namespace Ui {
class SitePage;
}

class SitePage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SitePage(QWidget *parent = nullptr);
    ~SitePage() override;

    void attach(TfrmMain &main) override;

    ContentViewer *wbNavegador() const;
    void clearBarCaption();

private:
    const std::unique_ptr<Ui::SitePage> m_ui;
};
