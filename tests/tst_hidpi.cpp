// On a screen of device pixel ratio 2 the pictures drawn at build time are shown from their
// twice-as-large drawings, pixel for pixel, not enlarged from the plain ones.
#include "TestSupport.h"

#include "shell/Program.h"
#include "data/ProgramDirectory.h"
#include "browser/UfrmMain.h"
#include "shell/itg.h"
#include "resources/pictures.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {
// Set before the application object exists, as a visitor's environment would.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage doubleSize(const char *path)
{
    const QString name = QString::fromLatin1(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return QImage(name.left(dot) + QStringLiteral("@2x") + name.mid(dot));
}
} // namespace

class HighDensityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Program> m_program;

private slots:
    void initTestCase()
    {
        QVERIFY(scaled);
        ProgramDirectory::setOverride(TestSupport::imageDir());
        m_program = std::make_unique<Program>();
        m_program->create();
    }
    void cleanupTestCase()
    {
        m_program.reset();
        ProgramDirectory::setOverride({});
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    void startWindowShowsTheDoubleSizeArtwork()
    {
        frmSplash->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmSplash));
        QCOMPARE(frmSplash->devicePixelRatio(), 2.0);

        const QPixmap grab = frmSplash->grab();
        QCOMPARE(grab.size(), frmSplash->size() * 2);
        QCOMPARE(grab.deviceIndependentSize().toSize(), QSize(799, 549));

        const QImage sharp = rgb(doubleSize(pictures::startMenu));
        QCOMPARE(sharp.size(), QSize(1600, 1100));
        const QImage enlarged = rgb(QImage(QString::fromLatin1(pictures::startMenu))
                                        .scaled(1600, 1100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // The title and the dish, away from the hot buttons and the help link; the picture lies
        // one row higher than it is drawn, two rows of device pixels.
        const QRect area(0, 250, 390, 280);
        const QImage shown = rgb(frmSplash->grab(area).toImage());
        const QRect device(area.topLeft() * 2 + QPoint(0, 2), area.size() * 2);
        QCOMPARE(shown.size(), device.size());
        QVERIFY(shown == sharp.copy(device));
        QVERIFY(shown != enlarged.copy(device));
        frmSplash->hide();
    }

    void barGlyphsComeFromTheirDoubleSizeDrawings()
    {
        const auto *close = qobject_cast<QToolButton *>(TestSupport::named(frmMain, QStringLiteral("SpeedButton20")));
        QVERIFY(close);
        const QPixmap shown = close->icon().pixmap(QSize(34, 34), 2.0);
        QCOMPARE(shown.size(), QSize(68, 68));
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                 doubleSize(pictures::close).convertToFormat(QImage::Format_ARGB32));
    }

    void bannerLogoIsTheDoubleSizeOne()
    {
        const auto *logo = qobject_cast<QLabel *>(TestSupport::named(frmMain, QStringLiteral("imgLogo")));
        QVERIFY(logo);
        const QPixmap pixmap = logo->pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QCOMPARE(rgb(pixmap.toImage()), rgb(doubleSize(pictures::logo)));
    }
};

MIRZO_TEST_MAIN(HighDensityTest)
#include "tst_hidpi.moc"
