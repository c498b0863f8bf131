#include "browser/BrowserPage.h"

#include <QAbstractButton>

void BrowserPage::offerMenu(QAbstractButton *button)
{
    connect(button, &QAbstractButton::clicked, this, &BrowserPage::menuRequested);
}
