#pragma once

#include "browser/BrowserPage.h"

#include <memory>

namespace Ui {
class SearchPage;
}

// The search form: papers by author, title, words and category, with the number found.
class SearchPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit SearchPage(QWidget *parent = nullptr);
    ~SearchPage() override;

    QList<QAbstractButton *> backButtons() const override;

    // Refills the category list from the database (each time the window is shown).
    void reloadCategories();
    // Empties the criteria texts and the count and puts the focus in the author box; the window
    // shows the page first.
    void enterSearchPage();

public slots:
    void SpeedButton6Click(); // run the search
    void SpeedButton5Click(); // show the result

private slots:
    void edtAutorChange();
    void edtTitleChange();
    void edtPalavrasChange();

private:
    void offerWords();

    const std::unique_ptr<Ui::SearchPage> m_ui;
};
