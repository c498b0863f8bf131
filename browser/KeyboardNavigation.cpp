/*
 * Window-wide shortcuts are turned into clicks on a button of the page now shown, looked up afresh
 * at each key press, so nothing here has to follow page changes.
 */
#include "browser/KeyboardNavigation.h"

#include "browser/UfrmMain.h"

#include <QAbstractButton>
#include <QShortcut>

KeyboardNavigation::KeyboardNavigation(TfrmMain &window)
    : QObject(&window)
    , m_window(window)
{
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto *shortcut = new QShortcut(key, &window);
        connect(shortcut, &QShortcut::activated, this, &KeyboardNavigation::goBack);
    }
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &window);
    connect(find, &QShortcut::activated, &window, &TfrmMain::showNewSearch);
}

QAbstractButton *KeyboardNavigation::backButton() const
{
    const BrowserPage *shown = m_window.shownPage();
    if (!shown)
        return nullptr;
    // Visibility is tested relative to the page, so buttons the page hides are skipped; with none
    // left, the key does nothing.
    for (QAbstractButton *button : shown->backButtons())
        if (button->isVisibleTo(shown) && button->isEnabled())
            return button;
    return nullptr;
}

void KeyboardNavigation::goBack()
{
    if (QAbstractButton *button = backButton())
        button->click();
}
