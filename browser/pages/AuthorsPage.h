#pragma once

#include "browser/BrowserPage.h"

#include <memory>

namespace Ui {
class AuthorsPage;
}

// Page 6: every author of a published paper; a double-click shows that author's papers on the
// agenda page.
class AuthorsPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit AuthorsPage(QWidget *parent = nullptr);
    ~AuthorsPage() override;

    QList<QAbstractButton *> backButtons() const override;

    void attach(const DataSources &sources) override;

    // Opens the authors list (an open list keeps its current author) and asks for this page.
    void showList();

private slots:
    void DBGrid1DblClick();

private:
    const std::unique_ptr<Ui::AuthorsPage> m_ui;
};
