// Errors are caught where a handler is entered and shown by the program's error handler: nothing
// reaches Qt's event loop, whose last net says so in the log when it is reached.
#include "TestSupport.h"

#include "browser/UfrmMain.h"
#include "data/DataSet.h"
#include "data/Guarded.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QAction>
#include <QRegularExpression>

#include <stdexcept>

namespace {
const QRegularExpression unguarded(QStringLiteral("unguarded"));

class Failing : public QObject
{
public:
    int runs = 0;
    void fail(bool)
    {
        ++runs;
        throw std::runtime_error("Falhou / Failed");
    }
};
} // namespace

class GuardedTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QTest::failOnWarning(unguarded);
        RecordingReporter::messages().clear();
    }

    void guardedSlotHandsItsErrorOn()
    {
        QAction action;
        Failing receiver;
        Guarded::connect(&action, &QAction::triggered, &receiver, &Failing::fail);
        action.trigger(); // returns: the error stayed in the slot
        QCOMPARE(receiver.runs, 1);
        QCOMPARE(RecordingReporter::messages(), QStringList {QStringLiteral("Falhou / Failed.")});
    }

    void failingPageHandlerShowsOneBox_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("control");
        QTest::newRow("authors") << "IBqryNomes" << "SpeedButton1"; // the names the list groups
        QTest::newRow("session days") << "IBqryDiaSessao" << "SpeedButton4";
        QTest::newRow("authors' label") << "IBqryNomes" << "Label9";
    }
    // The query fails in the engine: the click's handler ends there, the page stays.
    void failingPageHandlerShowsOneBox()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, control);
        QVERIFY(TestSupport::openBrowserFixture());
        DataSet &set = *dtmMain->findChild<DataSet *>(dataSet);
        const QString sql = set.sql();
        set.setSql(QStringLiteral("select NOME from NO_SUCH_TABLE"));
        TestSupport::clickNamed(frmMain, control);
        set.setSql(sql);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
        const QStringList boxes = TestSupport::closeBrowserFixture();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.constFirst().contains(QStringLiteral("NO_SUCH_TABLE")), qPrintable(boxes.constFirst()));
    }
};

MIRZO_TEST_MAIN(GuardedTest)
#include "tst_guarded.moc"
