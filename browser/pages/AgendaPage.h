#pragma once

#include "browser/BrowserPage.h"

#include <memory>

class CoauthorsList;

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

    // Offers the way back to where the agenda came from: the authors list or the sessions. An
    // author's agenda names the author and lists the co-authors, each opening their own agenda.
    void offerWayBack(AgendaOrigin origin);

public slots:
    // The agenda's current row changed: the heading follows it.
    void dtsAgendaDataChange();

private slots:
    void dbctgAgendaClick();
    void btsessionnameClick();
    void btauthorsClick();
    void btExportarAgendaClick();
    void lstCoautoresChosen(int author);

private:
    const std::unique_ptr<Ui::AgendaPage> m_ui;
    void showAuthor(bool shown);

    DataSource *m_agenda = nullptr;
    CoauthorsList *m_coauthors = nullptr;
    AgendaOrigin m_origin = AgendaOrigin::Sessions;
};
