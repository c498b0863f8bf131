#pragma once

#include "browser/BrowserPage.h"

class ContentViewer;

#include <memory>

namespace Ui {
class SitePage;
}

// Page 4: one of the event's site pages in the viewer wbNavegador.
class SitePage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SitePage(QWidget *parent = nullptr);
    ~SitePage() override;

    QList<QAbstractButton *> backButtons() const override;

    ContentViewer *wbNavegador() const;
    // Empties the caption of the bar Panel2.
    void clearBarCaption();

private slots:
    void SpeedButton11Click(); // back to the start menu

private:
    const std::unique_ptr<Ui::SitePage> m_ui;
};
