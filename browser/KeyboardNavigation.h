#pragma once

#include <QObject>

class QAbstractButton;
class TfrmMain;

// The browser window's keys beyond each control's own: Escape and Alt+Left do what the visible
// back button of the page does (each page names its ways back), Ctrl+F opens the search page.
class KeyboardNavigation : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardNavigation(TfrmMain &window);

    // The way back of the current page: the first of its back buttons that is shown.
    QAbstractButton *backButton() const;

private:
    void goBack();

    TfrmMain &m_window;
};
