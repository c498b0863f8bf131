#include "AbstractPage.h"

#include "ui_AbstractPage.h"

#include "ContentViewer.h"
#include "PapersListPage.h"
#include "UfrmMain.h"

AbstractPage::AbstractPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AbstractPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->bttitle, &QToolButton::clicked, this, &AbstractPage::bttitleClick);
    connect(m_ui->btsessiona, &QToolButton::clicked, this, &AbstractPage::btsessionaClick);
}

AbstractPage::~AbstractPage() = default;

void AbstractPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    connect(m_ui->SpeedButton19, &QToolButton::clicked, &main, &TfrmMain::SpeedButton15Click);
}

ContentViewer *AbstractPage::wbResumo() const
{
    return m_ui->wbResumo;
}

void AbstractPage::showBackButton(bool toAgenda)
{
    m_ui->btsessiona->setVisible(toAgenda);
    m_ui->bttitle->setVisible(!toAgenda);
}

void AbstractPage::bttitleClick()
{
    main().showPage(TfrmMain::tbGrid);
    main().papersListPage()->setBackToSearchShown(false);
}

void AbstractPage::btsessionaClick()
{
    main().showPage(TfrmMain::tbAgenda);
}
