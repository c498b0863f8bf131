/*
 * Shows papers in a grid of panels that shares one data source with the navigator, so both move
 * the same current record and a click reads the paper from it. attach() has to come before any
 * click, as m_papers is null until then. What is listed is decided elsewhere, and the page is told
 * through setBackToSearchShown() whether a way back to the search applies.
 */
#include "browser/pages/PapersListPage.h"

#include "ui_PapersListPage.h"

#include "browser/CitationDialog.h"
#include "browser/DataSource.h"
#include "browser/widgets/RowStars.h"
#include "data/Guarded.h"
#include "data/UdtmMain.h"

PapersListPage::PapersListPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::PapersListPage>())
{
    m_ui->setupUi(this);
    offerMenu(m_ui->SpeedButton10);
    Guarded::connect(m_ui->botVoltarPesq, &QToolButton::clicked, this, &PapersListPage::botVoltarPesqClick);
    Guarded::connect(m_ui->DBCtrlGrid2, &DBCtrlGrid::panelClicked, this, &PapersListPage::DBCtrlGrid2Click);
    Guarded::connect(m_ui->btCitarTodos, &QToolButton::clicked, this, &PapersListPage::btCitarTodosClick);
}

PapersListPage::~PapersListPage() = default;

QList<QAbstractButton *> PapersListPage::backButtons() const
{
    return {m_ui->botVoltarPesq, m_ui->SpeedButton10};
}

void PapersListPage::attach(const DataSources &sources)
{
    m_papers = sources.dtsMain;
    m_ui->DBCtrlGrid2->setDataSource(m_papers);
    m_ui->DBNavigator1->setDataSource(m_papers);
    // Each call makes another RowStars for the same grid and button, so attach() is meant to be
    // called once per page.
    new RowStars(*m_ui->DBCtrlGrid2, *m_ui->btEstrelaLista, *sources.dtmMain);
}

void PapersListPage::setBackToSearchShown(bool shown)
{
    // Hiding alone would not be enough: click() still works on a hidden button, but does nothing
    // on a disabled one.
    m_ui->botVoltarPesq->setEnabled(shown);
    m_ui->botVoltarPesq->setVisible(shown);
}

DBCtrlGrid *PapersListPage::DBCtrlGrid2() const { return m_ui->DBCtrlGrid2; }
DBNavigator *PapersListPage::DBNavigator1() const { return m_ui->DBNavigator1; }

void PapersListPage::botVoltarPesqClick()
{
    emit pageRequested(tbPesquisar);
}

void PapersListPage::DBCtrlGrid2Click()
{
    // The signal's paper comes from the current record, so the clicked panel must already be the
    // current one here.
    emit abstractRequested(m_papers->dataSet()->text(QStringLiteral("ID_TRA")), AbstractOrigin::PapersList);
}

// The whole list as it stands, in its order, in one file of the style the visitor picks.
void PapersListPage::btCitarTodosClick()
{
    auto *dialog = new CitationDialog(dtmMain().listedPapers(), dtmMain().congress(), this);
    // open() returns at once, so the dialog outlives this method and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
