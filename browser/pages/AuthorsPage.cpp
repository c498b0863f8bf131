/*
 * Lists the authors in a grid bound to the shared data module, so the current row of the grid is
 * also the module's current author. A double-click therefore passes no author along; it has the
 * module select that author's papers first and then asks for the agenda page.
 */
#include "browser/pages/AuthorsPage.h"

#include "ui_AuthorsPage.h"

#include "data/UdtmMain.h"
#include "data/Guarded.h"

AuthorsPage::AuthorsPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::AuthorsPage>())
{
    m_ui->setupUi(this);
    Guarded::connect(m_ui->DBGrid1, &DBGrid::dblClick, this, &AuthorsPage::DBGrid1DblClick);
    offerMenu(m_ui->SpeedButton15);
}

AuthorsPage::~AuthorsPage() = default;

QList<QAbstractButton *> AuthorsPage::backButtons() const
{
    return {m_ui->SpeedButton15};
}

void AuthorsPage::attach(const DataSources &sources)
{
    m_ui->DBGrid1->setDataSource(sources.dtsAutores);
}

void AuthorsPage::showList()
{
    dtmMain().openAuthors();
    emit pageRequested(tbAutores);
}

void AuthorsPage::DBGrid1DblClick()
{
    dtmMain().papersOfCurrentAuthor();
    emit agendaRequested(AgendaOrigin::Authors);
}
