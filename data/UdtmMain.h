#pragma once

#include "ConnectionSettings.h"
#include "DataSet.h"
#include "Database.h"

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

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    static void IBqrySessaoCalcFields(DataSet &dataSet, DataSet::Record &record);
};

// The program-wide data module.
extern TdtmMain *dtmMain;
