/*
 * Passes a page's menu clicks on as a signal and keeps the data module, which connectData() must
 * set before dtmMain() is used.
 */
#include "browser/BrowserPage.h"

#include <QAbstractButton>

void BrowserPage::offerMenu(QAbstractButton *button)
{
    connect(button, &QAbstractButton::clicked, this, &BrowserPage::menuRequested);
}

void BrowserPage::connectData(const DataSources &sources)
{
    m_dtmMain = sources.dtmMain;
    attach(sources);
}

TdtmMain &BrowserPage::dtmMain() const
{
    Q_ASSERT(m_dtmMain);
    return *m_dtmMain;
}
