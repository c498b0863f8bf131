#include "browser/KeyboardNavigation.h"

#include "browser/UfrmMain.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QStackedWidget>

#include <array>

namespace {

// Each page's ways back, the one to take first first. Pages whose only way back is their
// "Menu" button go to the menu; the menu page and the site page go back to the start menu.
const std::array<QStringList, 11> &backButtons()
{
    static const std::array<QStringList, 11> buttons = {{
        {QStringLiteral("botVoltarPesq"), QStringLiteral("SpeedButton10")},  // tbGrid
        {QStringLiteral("bttitle"), QStringLiteral("btsessiona")},           // tbPdf
        {QStringLiteral("SpeedButton13")},                                   // tbPesquisar
        {QStringLiteral("SpeedButton8")},                                    // tbsPrincipal
        {QStringLiteral("SpeedButton11")},                                   // tgweb
        {QStringLiteral("btsessionname"), QStringLiteral("btauthors")},      // tbAgenda
        {QStringLiteral("SpeedButton15")},                                   // tbAutores
        {QStringLiteral("SpeedButton9")},                                    // tbSessao
        {QStringLiteral("SpeedButton17")},                                   // tgsessaodia
        {QStringLiteral("SpeedButton21")},                                   // tbMinhaAgenda
        {QStringLiteral("SpeedButton22")},                                   // tbAgora
    }};
    return buttons;
}

} // namespace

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
    const int page = m_window.currentPage();
    if (page < 0 || page >= int(backButtons().size()))
        return nullptr;
    const QWidget *shown = m_window.findChild<QStackedWidget *>(QStringLiteral("pgcMain"))->widget(page);
    for (const QString &name : backButtons()[page]) {
        auto *button = shown->findChild<QAbstractButton *>(name);
        if (button && button->isVisibleTo(shown) && button->isEnabled())
            return button;
    }
    return nullptr;
}

void KeyboardNavigation::goBack()
{
    if (QAbstractButton *button = backButton())
        button->click();
}
