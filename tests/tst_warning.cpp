// The compatibility warning: shown modally before the connection opens, on Windows Vista only, and
// the notice it shares with the start window's help panel.
#include "TestSupport.h"

#include "shell/Program.h"
#include "data/ProgramDirectory.h"
#include "shell/SystemVersion.h"
#include "data/UdtmMain.h"
#include "shell/itg.h"
#include "shell/unAviso.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {
// Answers read() with a fixed version, so a test can pose as another Windows release whatever
// machine it runs on.
class FakeSystemVersion : public SystemVersionProvider
{
public:
    explicit FakeSystemVersion(SystemVersion version)
        : m_version(version)
    {
    }
    SystemVersion read() const override { return m_version; }

private:
    SystemVersion m_version;
};

// Puts the fake in place of the real version source, handing over its ownership. It stays until
// the next call or until cleanup() passes nullptr.
void pretendSystem(int platformId, int major, int minor)
{
    SystemVersionProvider::setCurrent(std::make_unique<FakeSystemVersion>(SystemVersion{platformId, major, minor}));
}

// Stands by the warning window: notes what held when it came up, then answers it as a visitor would.
class Visitor : public QObject
{
public:
    using Answer = std::function<void(TfrmAviso &)>;

    // frmAviso must already exist, so a Visitor is made after init() has created the program and
    // before the start window is shown.
    explicit Visitor(Answer answer)
        : m_answer(std::move(answer))
    {
        frmAviso->installEventFilter(this);
    }

    // Stays false when the warning never comes up; the two flags below mean something only once
    // this one is true.
    bool shown = false;
    // False is both the starting value and the wanted one, so the tests check it together with
    // shown and modal, which show that the visit took place.
    bool connectedWhileUp = false;
    bool modal = false;

    // Only watches: the first Show event queues the visit, and later ones are ignored so that the
    // window is answered once.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            // The zero timer puts the visit off until an event loop runs, which is the warning's
            // own modal loop. Answering inside the Show event would come before the window is
            // fully up.
            QTimer::singleShot(0, this, [this] {
                // Both flags are taken before the answer, because the answer may destroy the
                // window and set frmAviso to null.
                modal = QApplication::activeModalWidget() == frmAviso && frmAviso->isVisible();
                connectedWhileUp = dtmMain->IBdbMain->connected();
                m_answer(*frmAviso);
            });
        }
        // False lets the event go on to the window, which would otherwise not get its own Show
        // handling.
        return false;
    }

private:
    Answer m_answer;
};

// Button1 goes on with start-up: the warning is destroyed and the connection opens.
void clickContinue(TfrmAviso &window)
{
    TestSupport::clickNamed(&window, QStringLiteral("Button1"));
}

// Button2 asks for the program to end, yet the window is only hidden and the show handler still
// runs to its end.
void clickClose(TfrmAviso &window)
{
    TestSupport::clickNamed(&window, QStringLiteral("Button2"));
}

// The three Portuguese pieces are the same in both windows and are compared character by
// character, so their wording and capitals must match the shown text exactly.
const QString noticePt1 = QStringLiteral(
    "Detectamos que é usuário de Windows Vista. Para esse CD funcionar corretamente é necessário desativar o UAC "
    "(User Account Control).");
const QString noticePt2 = QStringLiteral(
    "Do contrário, os artigos não poderão ser exibidos. Esse recurso impede que seja feita a leitura do banco de "
    "dados contido neste CD. Essa é uma regra de segurança adotada no windows Vista que faz com que alguns "
    "aplicativos não executem corretamente.");
const QString noticePt3 = QStringLiteral(
    "Para desativar, acessar Painel de Controle | Conta de Usuários. Em seguida desligue o recurso UAC.");
} // namespace

// Lets addColumn and QFETCH carry the std::function. The macro specializes a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Visitor::Answer)

class WarningTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Program> m_program;

private slots:
    // Runs before each data row, so every row gets new windows and an empty message list. The
    // directory is set before the program is created.
    void init()
    {
        RecordingReporter::messages().clear();
        ProgramDirectory::setOverride(TestSupport::imageDir());
        m_program = std::make_unique<Program>();
        m_program->create();
    }
    void cleanup()
    {
        // The program goes first, while the directory and version it ran with are still in place.
        m_program.reset();
        // Without this a fake would outlive its row, and the "this host" row would read the
        // version left by the row before.
        SystemVersionProvider::setCurrent(nullptr);
        ProgramDirectory::setOverride({});
    }

    void shownOnlyOnVista_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("platformId");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("warned");
        // Only platform 2 with version 6.0 warns. Each of the next three rows departs from that in
        // one respect: 5.1, 6.1, then platform 1.
        QTest::newRow("Vista") << false << 2 << 6 << 0 << true;
        QTest::newRow("XP") << false << 2 << 5 << 1 << false;
        QTest::newRow("7") << false << 2 << 6 << 1 << false;
        QTest::newRow("6.0 outside the NT family") << false << 1 << 6 << 0 << false;
        // The three numbers are ignored here; the real version is read, and the row expects a
        // machine that is not running Vista.
        QTest::newRow("this host") << true << 0 << 0 << 0 << false;
    }
    void shownOnlyOnVista()
    {
        QFETCH(bool, host);
        QFETCH(int, platformId);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, warned);
        if (!host)
            pretendSystem(platformId, major, minor);
        Visitor visitor(clickContinue);

        // show() returns only after the warning has been answered, since its modal loop runs
        // inside the start window's show handler. The checks below therefore need no waiting.
        frmSplash->show();
        QCOMPARE(visitor.shown, warned);
        if (warned) {
            QVERIFY(visitor.modal);
            QVERIFY(!visitor.connectedWhileUp); // before the connection opens
        } else {
            // When no warning is due the window still exists, merely unseen; it is not destroyed
            // as it is after Continue.
            QVERIFY(frmAviso && !frmAviso->isVisible());
        }
        QVERIFY(frmSplash->isVisible());
        QVERIFY(dtmMain->IBdbMain->connected());
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    void goingOnDestroysTheWarning_data()
    {
        QTest::addColumn<Visitor::Answer>("answer");
        QTest::newRow("Continue") << Visitor::Answer(clickContinue);
        QTest::newRow("Enter on Continue") << Visitor::Answer([](TfrmAviso &window) {
            QTest::keyClick(TestSupport::named(&window, QStringLiteral("Button1")), Qt::Key_Return);
        });
        // Closing the window by its frame counts as going on, unlike Button2, which ends the
        // program.
        QTest::newRow("close box") << Visitor::Answer([](TfrmAviso &window) { window.close(); });
    }
    void goingOnDestroysTheWarning()
    {
        QFETCH(Visitor::Answer, answer);
        pretendSystem(SystemVersion::platformNT, 6, 0);
        // QPointer turns null when the object is deleted, which tells real destruction from a mere
        // reset of the global frmAviso.
        const QPointer<TfrmAviso> window = frmAviso;
        Visitor visitor(answer);

        frmSplash->show();
        QVERIFY(visitor.shown);
        QVERIFY(window.isNull());
        QCOMPARE(frmAviso, nullptr);
        QVERIFY(dtmMain->IBdbMain->connected());
        QVERIFY(frmSplash->isVisible());
        // The system still reads as Vista and frmAviso is null, so the call must cope with a
        // window that is gone.
        TfrmAviso::checkCompatibility(); // nothing left to show
    }

    void closeEndsTheProgramOnceStartUpIsDone_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("database readable") << true;
        QTest::newRow("database missing") << false;
    }
    void closeEndsTheProgramOnceStartUpIsDone()
    {
        QFETCH(bool, readable);
        QTemporaryDir withoutDatabase;
        if (!readable) {
            // Only the settings file is copied, so the settings can be read but the database is
            // not there to open.
            QFile::copy(TestSupport::imageDir() + QStringLiteral("/mirzo2012.ini"),
                        withoutDatabase.filePath(QStringLiteral("mirzo2012.ini")));
            ProgramDirectory::setOverride(withoutDatabase.path());
        }
        pretendSystem(SystemVersion::platformNT, 6, 0);
        Visitor visitor(clickClose);
        // Should the program not end by itself, this ends the loop with a failing code.
        QTimer safetyNet;
        safetyNet.setSingleShot(true);
        connect(&safetyNet, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        safetyNet.start(60000);

        // Zero means the program ended by itself; the safety net would make it 1 after 60 seconds.
        QCOMPARE(m_program->run(), 0);
        QVERIFY(visitor.shown);
        QVERIFY(visitor.modal);
        QVERIFY(!visitor.connectedWhileUp);
        // The show handler went on after the warning: the connection opened, or its error was shown.
        QCOMPARE(dtmMain->IBdbMain->connected(), readable);
        QCOMPARE(RecordingReporter::messages().size(), readable ? 0 : 1);
        QVERIFY(frmAviso && !frmAviso->isVisible()); // only hidden
    }

    void placedAndAnchored()
    {
        frmAviso->show();
        QCOMPARE(frmAviso->frameGeometry().topLeft(), QPoint(405, 79));
        QCOMPARE(frmAviso->size(), QSize(519, 459));
        QWidget *picture = TestSupport::named(frmAviso, QStringLiteral("Image1"));
        QCOMPARE(picture->geometry(), QRect(0, 0, 517, 235));
        // The window grows by 100 in height and 81 in width: the picture's height goes from 235 to
        // 335 while its width stays 517.
        frmAviso->resize(600, 559);
        QCOMPARE(picture->geometry(), QRect(0, 0, 517, 335)); // left, top and bottom edges held
        frmAviso->hide();
    }

    void noticeText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("start window's help panel")
            << "frmSplash"
            << QStringList{
                   QStringLiteral("We detected that you are a Windows Vista user. In order to this CD works correctly "
                                  "it's necessary to disable the UAC(User Account Control). In the opposite, the "
                                  "papers won't be showed. This feature blocks the reading from the database "
                                  "contained on this CD. This is a security rule by Windows Vista where some "
                                  "applications don't run correctly."),
                   QStringLiteral("To disable this option, access Control Panel | User Account. Follow, turn off "
                                  "this feature.")};
        QTest::newRow("warning")
            << "frmAviso"
            << QStringList{
                   QStringLiteral("We have detected that you are a Windows Vista user. In order to this CD works "
                                  "correctly it's necessary to disable the UAC(User Account Control). Otherwise, the "
                                  "papers won't be showed. This feature blocks the reading from the database "
                                  "contained on this CD. This is a security rule from Windows Vista, in which some "
                                  "applications don't run correctly."),
                   QStringLiteral("To disable this option, access Control Panel | User Account. Right after, turn "
                                  "off this feature.")};
    }
    void noticeText()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, english);
        // The cast gives both branches a common type, as the two window classes are unrelated
        // pointers to the conditional operator.
        QWidget *root = window == QStringLiteral("frmSplash") ? static_cast<QWidget *>(frmSplash) : frmAviso;
        if (root == frmSplash) // the start window sets the notice as its help panel first opens
            TestSupport::clickNamed(frmSplash, QStringLiteral("Label1"));
        auto *label = qobject_cast<QLabel *>(TestSupport::named(root, QStringLiteral("Label2")));
        QVERIFY(label);
        QCOMPARE(label->size(), QSize(384, 208));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText); // runs of spaces kept as they are

        const QString text = label->text();
        const QRegularExpression run(QStringLiteral(" {2,}"));
        QList<qsizetype> runs;
        for (auto it = run.globalMatch(text); it.hasNext();)
            runs.append(it.next().capturedLength());
        // Four runs of spaces part five pieces: 18 and 92 within the Portuguese, 214 before the
        // English, 79 within it. Single spaces between words do not count, as the pattern needs at
        // least two.
        QCOMPARE(runs, (QList<qsizetype>{18, 92, 214, 79}));
        QCOMPARE(text.split(run), (QStringList{noticePt1, noticePt2, noticePt3} + english));
    }
};

MIRZO_TEST_MAIN(WarningTest)
#include "tst_warning.moc"
