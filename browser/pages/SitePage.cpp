#include "SitePage.h"

#include "ui_SitePage.h"

#include "UfrmMain.h"
#include "ContentViewer.h"

SitePage::SitePage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SitePage>())
{
    m_ui->setupUi(this);
}

SitePage::~SitePage() = default;

void SitePage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    connect(m_ui->SpeedButton11, &QToolButton::clicked, &main, &TfrmMain::SpeedButton11Click);
}

ContentViewer *SitePage::wbNavegador() const
{
    return m_ui->wbNavegador;
}

void SitePage::clearBarCaption()
{
    m_ui->Panel2->clear();
}
