#pragma once

#include "browser/BrowserPage.h"

#include <QList>

#include <memory>

class QToolButton;

namespace Ui {
class MenuPage;
}

// The menu of the browser window: five wide entries, and two for the visitor (their agenda, what
// is on now), each with its English label lying on it
// (a click on the label is a click on its entry).
class MenuPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit MenuPage(QWidget *parent = nullptr);
    ~MenuPage() override;

    QList<QAbstractButton *> backButtons() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void SpeedButton3Click(); // search
    void SpeedButton2Click(); // all papers by title
    void SpeedButton1Click(); // authors
    void SpeedButton4Click(); // session days
    void SpeedButton8Click(); // back to the start menu
    void btMenuMinhaAgendaClick(); // the visitor's agenda
    void btMenuAgoraClick();       // what is on now

private:
    const std::unique_ptr<Ui::MenuPage> m_ui;
    QList<QToolButton *> m_entries;
};
