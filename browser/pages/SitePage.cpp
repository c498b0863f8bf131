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
}

ContentViewer *SitePage::wbNavegador() const
{
    return findChild<ContentViewer *>(QStringLiteral("wbNavegador"));
}

void SitePage::clearBarCaption()
{
}
