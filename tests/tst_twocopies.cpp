// Two copies of the program at once on one image (a visitor's double double-click), and a copy
// started by another user of the machine at the same time: both reach the start menu, search,
// and have the database open together before either ends.
#include "TestSupport.h"

#include "ProgramRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <future>
#include <sys/stat.h>

namespace {
// A directory every user can write in, as /tmp.
QString shared(const QTemporaryDir &dir)
{
    if (::chmod(QFile::encodeName(dir.path()).constData(), 01777) != 0)
        qFatal("cannot share %s", qPrintable(dir.path()));
    return dir.path();
}

// Searches by title, then tells the other copy it got here and waits until the other did too.
QStringList script(const QString &meeting, const QString &self, const QString &other)
{
    return ProgramRun::searchByTitle(QStringLiteral("DE"))
           + QStringList{QStringLiteral("signal %1/%2").arg(meeting, self), QStringLiteral("await %1/%2").arg(meeting, other),
                         QStringLiteral("close frmSplash")};
}
} // namespace

class TwoCopiesTest : public QObject
{
    Q_OBJECT
private slots:
    void bothCopiesSearch_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("one user, two copies") << false;
        QTest::newRow("two users") << true;
    }
    void bothCopiesSearch()
    {
        QFETCH(bool, otherUser);
        std::optional<ProgramRun::User> second;
        if (otherUser) {
            second = ProgramRun::unprivilegedUser();
            if (!second)
                QSKIP("a second user needs the tests to run as root, to start the program as \"nobody\"");
        }
        // Where the two copies meet, and their temporary directory (the lock directories go there).
        // (The probe's steps split at blanks: the paths must have none.)
        QTemporaryDir meeting(QDir::tempPath() + QStringLiteral("/mirzo-meeting-XXXXXX"));
        QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/mirzo-temp-XXXXXX"));
        const QString executable = TestSupport::programImageDir() + QStringLiteral("/mirzo2012");

        auto start = [&](const std::optional<ProgramRun::User> &user, const QString &self, const QString &other) {
            ProgramRun::Options options;
            options.user = user;
            options.environment = ProgramRun::visitorEnvironment();
            options.environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            options.environment.insert(QStringLiteral("TMPDIR"), shared(temp));
            options.script = script(shared(meeting), self, other);
            return std::async(std::launch::async, [executable, options] { return ProgramRun::run(executable, options); });
        };
        auto first = start(std::nullopt, QStringLiteral("first"), QStringLiteral("second"));
        auto other = start(second, QStringLiteral("second"), QStringLiteral("first"));
        const ProgramRun::Result results[] = {first.get(), other.get()};

        static const QRegularExpression found(QStringLiteral("^lblResultado=[1-9][0-9]* registro\\(s\\) encontrado\\(s\\) - register\\(s\\) found$"));
        for (const ProgramRun::Result &result : results) {
            QVERIFY2(result.finished && !result.crashed && result.exitCode == 0, qPrintable(result.output));
            QVERIFY2(result.errors.isEmpty() && result.boxes.isEmpty(), qPrintable(result.output));
            QCOMPARE(result.texts.size(), 1);
            QVERIFY2(found.match(result.texts.first()).hasMatch(), qPrintable(result.output));
        }
        QCOMPARE(results[0].texts, results[1].texts);
    }
};

MIRZO_TEST_MAIN(TwoCopiesTest)

#include "tst_twocopies.moc"
