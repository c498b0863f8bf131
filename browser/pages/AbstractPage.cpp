#include "browser/pages/AbstractPage.h"

#include "ui_AbstractPage.h"

#include "browser/ContentViewer.h"

AbstractPage::AbstractPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AbstractPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->bttitle, &QToolButton::clicked, this, &AbstractPage::bttitleClick);
    connect(m_ui->btsessiona, &QToolButton::clicked, this, &AbstractPage::btsessionaClick);
    offerMenu(m_ui->SpeedButton19);
}

AbstractPage::~AbstractPage() = default;

ContentViewer *AbstractPage::wbResumo() const
{
    return m_ui->wbResumo;
}

void AbstractPage::offerWayBack(AbstractOrigin origin)
{
    const bool toAgenda = origin == AbstractOrigin::Agenda;
    m_ui->btsessiona->setVisible(toAgenda);
    m_ui->bttitle->setVisible(!toAgenda);
}

void AbstractPage::bttitleClick()
{
    emit papersListRequested(PapersListBack::None);
}

void AbstractPage::btsessionaClick()
{
    emit pageRequested(tbAgenda);
}
