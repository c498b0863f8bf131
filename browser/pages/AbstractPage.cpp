#include "AbstractPage.h"

#include "ui_AbstractPage.h"

#include "UfrmMain.h"
#include "ContentViewer.h"

AbstractPage::AbstractPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AbstractPage>())
{
    m_ui->setupUi(this);
}

AbstractPage::~AbstractPage() = default;

void AbstractPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
}

ContentViewer *AbstractPage::wbResumo() const
{
    return findChild<ContentViewer *>(QStringLiteral("wbResumo"));
}

void AbstractPage::showBackButton(bool toAgenda)
{
    Q_UNUSED(toAgenda);
}
