#pragma once

#include "data/SearchCriteria.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QCoreApplication>
#include <QTest>

class DataSet;

// What the tests of the data layer need: the fixture image and the data module over it.
namespace TestSupport {

// The image built for the tests: the fixture database, the settings file and the content pages.
// Each test process has a copy of its own (the embedded engine lets one process at a time have a
// database file open).
QString imageDir();

// Copies the test image (or another directory) into `target`; returns the target's path.
QString copyImage(const QString &target, const QString &from = imageDir());
// Copies the test image into `target` and makes the change (SQL) in its database, unless empty;
// returns the target's path.
QString editedImage(const QString &target, const QString &change);

// Every file under `dir` (relative path) with the hash of its content.
QMap<QString, QByteArray> checksums(const QString &dir);
// Every entry under `dir`, files and directories, as relative paths.
QStringList entries(const QString &dir);

// A file's whole content; empty when it cannot be read.
QByteArray contents(const QString &path);
// Writes `content` as the whole file at `path`; false when it cannot.
bool writeContents(const QString &path, const QByteArray &content);

// Writes the settings file of an image in `dir`.
void writeSettings(const QString &dir, const QString &database, const QString &user, const QString &password);

// Creates the data module over the test image (or another), attached, and destroys it.
void createDataModule(const QString &image = imageDir());
void destroyDataModule();

// The ID_TRA of the papers the data module's search finds, in the order it lists them.
QList<int> searched(const Queries::SearchCriteria &criteria);

// The data module's rows of a data set, each field by name joined with '|'.
QStringList rows(DataSet &dataSet, const QStringList &fields);

// Changes a database file with Firebird's own tools: writable for the change, then read-only
// again as it ships.
void alterDatabase(const QString &file, const QString &sql);

// Keeps the persons of a database in it (with the triggers that watch its tables), as the image
// maker does once the rows are in; read-only again after.
void keepPersons(const QString &database);

// Runs a query on the fixture with isql-fb and returns its output lines (for reference rows).
QStringList isql(const QString &database, const QString &sql);

} // namespace TestSupport

// A QtTest main for the data layer: no window system, errors reach the test as exceptions.
#include "data/EngineEnvironment.h"

#define MIRZO_DATA_TEST_MAIN(TestObject)                                                                               \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        EngineEnvironment::preparePrivateLockDirectory();                                                              \
        QCoreApplication app(argc, argv);                                                                              \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
