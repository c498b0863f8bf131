#pragma once

#include "browser/BrowserPage.h"

#include <memory>

namespace Ui {
class AgendaPage;
}

// Page 5: the papers of one session in their order of presentation, or of one author. The
// heading names the day, time, session and room of the current paper.
class AgendaPage : public BrowserPage
{
    Q_OBJECT
public:
    explicit AgendaPage(QWidget *parent = nullptr);
    ~AgendaPage() override;

    QList<QAbstractButton *> backButtons() const override;

    void attach(const DataSources &sources) override;

    // Offers the way back to where the agenda came from: the authors list or the sessions.
    void offerWayBack(AgendaOrigin origin);

public slots:
    // The agenda's current row changed: the heading follows it.
    void dtsAgendaDataChange();

private slots:
    void dbctgAgendaClick();
    void btsessionnameClick();
    void btauthorsClick();
    void btExportarAgendaClick();

private:
    const std::unique_ptr<Ui::AgendaPage> m_ui;
    DataSource *m_agenda = nullptr;
    AgendaOrigin m_origin = AgendaOrigin::Sessions;
};
