/*
 * Hosts the web viewer, turns the back button into a request for the start menu and gives the page
 * the viewer's zoom keys.
 */
#include "browser/pages/SitePage.h"

#include "ui_SitePage.h"

#include "browser/ContentViewer.h"
#include "data/Guarded.h"

SitePage::SitePage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SitePage>())
{
    m_ui->setupUi(this);
    Guarded::connect(m_ui->SpeedButton11, &QToolButton::clicked, this, &SitePage::SpeedButton11Click);
    m_ui->wbNavegador->addZoomKeys(*this);
}

SitePage::~SitePage() = default;

QList<QAbstractButton *> SitePage::backButtons() const
{
    return {m_ui->SpeedButton11};
}

ContentViewer *SitePage::wbNavegador() const
{
    // The viewer belongs to the page's form: callers must not delete it or keep it longer than the
    // page.
    return m_ui->wbNavegador;
}

void SitePage::clearBarCaption()
{
    m_ui->Panel2->clear();
}

void SitePage::SpeedButton11Click()
{
    emit startMenuRequested();
}
