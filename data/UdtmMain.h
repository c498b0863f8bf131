#pragma once

#include "ConnectionSettings.h"
#include "DataSet.h"
#include "Database.h"
#include "Queries.h"
#include "WordIndex.h"

#include <QObject>

// The data module: the connection, its one transaction and the six data sets.
class TdtmMain : public QObject
{
    Q_OBJECT
public:
    // Throws when the database client library cannot be loaded.
    explicit TdtmMain(QObject *parent = nullptr);
    ~TdtmMain() override;

    // Configures the connection with the settings and attaches.
    void openConnection(const ConnectionSettings &settings);

    Database *const IBdbMain;
    Transaction *const IBtrsMain;
    DataSet *const IBqryPesquisa;
    DataSet *const IBqryCategoria;
    DataSet *const IBqryAutores;
    DataSet *const IBqryDiaSessao;
    DataSet *const IBqrySessao;
    DataSet *const IBqryAgenda;

    // Runs a freshly composed query: close, new text, open, then last and first so that the
    // record count is the number of rows.
    static void runFetchingAll(DataSet &dataSet, const QString &sql, const QVariantList &params = {});

    // The search of the search page on IBqryPesquisa: with words, the papers holding them best
    // first, among those the other criteria select; without, the papers the criteria select in
    // title order. Each papers list reads its rows by key.
    void searchPapers(const Queries::SearchCriteria &criteria);
    // Every paper of the papers list in title order on IBqryPesquisa.
    void listAllByTitle();

    // The word index of the image, opened with the connection; not available on an image
    // without one.
    const WordIndex &wordIndex() const { return m_wordIndex; }
    // The words the papers list was searched by: empty unless its last search had words.
    const WordQuery &listedWords() const { return m_listedWords; }

private:
    void showPapers(std::vector<int> keys, const WordQuery &words = {});
    void DataModuleCreate();
    void DataModuleDestroy();
    static void IBqrySessaoCalcFields(DataSet &dataSet, DataSet::Record &record);

    WordIndex m_wordIndex;
    WordQuery m_listedWords;
};

// The program-wide data module.
extern TdtmMain *dtmMain;
