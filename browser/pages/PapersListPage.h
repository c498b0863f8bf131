#pragma once

#include "browser/BrowserPage.h"

#include <memory>

class DBCtrlGrid;
class DBNavigator;

namespace Ui {
class PapersListPage;
}

// The papers list: one panel per paper of the search result or of all papers by title.
class PapersListPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit PapersListPage(QWidget *parent = nullptr);
    ~PapersListPage() override;

    QList<QAbstractButton *> backButtons() const override;

    void attach(const DataSources &sources) override;

    // "Voltar para pesquisa / Back" is offered only for a list that came from the search page.
    void setBackToSearchShown(bool shown);

    DBCtrlGrid *DBCtrlGrid2() const;
    DBNavigator *DBNavigator1() const;

private slots:
    void botVoltarPesqClick();
    void DBCtrlGrid2Click();
    void btCitarTodosClick();

private:
    const std::unique_ptr<Ui::PapersListPage> m_ui;
    DataSource *m_papers = nullptr;
};
