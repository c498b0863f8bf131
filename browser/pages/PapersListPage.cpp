#include "PapersListPage.h"

#include "ui_PapersListPage.h"

#include "UfrmMain.h"

PapersListPage::PapersListPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::PapersListPage>())
{
    m_ui->setupUi(this);
}

PapersListPage::~PapersListPage() = default;

void PapersListPage::attach(TfrmMain &main)
{
    BrowserPage::attach(main);
    m_ui->DBCtrlGrid2->setDataSource(main.dtsMain);
    m_ui->DBNavigator1->setDataSource(main.dtsMain);
    connect(m_ui->SpeedButton10, &QToolButton::clicked, &main, &TfrmMain::SpeedButton15Click);
    connect(m_ui->botVoltarPesq, &QToolButton::clicked, this, &PapersListPage::botVoltarPesqClick);
    connect(m_ui->DBCtrlGrid2, &DBCtrlGrid::panelClicked, this, &PapersListPage::DBCtrlGrid2Click);
}

void PapersListPage::setBackToSearchShown(bool shown)
{
    m_ui->botVoltarPesq->setEnabled(shown);
    m_ui->botVoltarPesq->setVisible(shown);
}

DBCtrlGrid *PapersListPage::DBCtrlGrid2() const { return m_ui->DBCtrlGrid2; }
DBNavigator *PapersListPage::DBNavigator1() const { return m_ui->DBNavigator1; }

void PapersListPage::botVoltarPesqClick()
{
    main().showPage(TfrmMain::tbPesquisar);
}

void PapersListPage::DBCtrlGrid2Click()
{
    main().openAbstractFromList();
}
