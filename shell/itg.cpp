#include "shell/itg.h"

#include "ui_itg.h"

#include "data/CongressSettings.h"
#include "data/ConnectionSettings.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"
#include "browser/WindowPlacement.h"
#include "resources/pictures.h"
#include "shell/DesktopData.h"
#include "shell/unAviso.h"
#include "data/Guarded.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>

TfrmSplash *frmSplash = nullptr;

namespace {
const QString englishProblem = QStringLiteral(
    "We detected that you are a Windows Vista user. In order to this CD works correctly it's necessary to disable "
    "the UAC(User Account Control). In the opposite, the papers won't be showed. This feature blocks the reading "
    "from the database contained on this CD. This is a security rule by Windows Vista where some applications "
    "don't run correctly.");
const QString englishRemedy =
    QStringLiteral("To disable this option, access Control Panel | User Account. Follow, turn off this feature.");

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isSpaceKey(const QEvent *event)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Space;
}

// A left click on a label, or Space or Enter while it has the focus.
bool activatesLabel(const QWidget *label, const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint());
    }
    return isEnterKey(event) || isSpaceKey(event);
}
} // namespace

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TfrmSplash>())
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint); // before the controls: changing it later renews theirs
    m_ui->setupUi(this);
    setWindowTitle(CongressSettings::windowTitle(windowTitle()));
    m_ui->Image1->setPixmap(pictures::pixmap(pictures::startMenu, devicePixelRatio()));
    // The link's line is shown as drawn at build time: no font is set up before the first paint.
    m_ui->Label1->setDrawing(pictures::pixmap(pictures::startLink, devicePixelRatio()));
    paintOnMenuColour(*m_ui->Label1);

    Guarded::connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &TfrmSplash::SpeedButton1Click);
    Guarded::connect(m_ui->btcomiss, &QToolButton::clicked, this, &TfrmSplash::btcomissClick);
    Guarded::connect(m_ui->btresumo, &QToolButton::clicked, this, &TfrmSplash::btresumoClick);
    Guarded::connect(m_ui->btApp, &QToolButton::clicked, this, &TfrmSplash::btAppClick);
    Guarded::connect(m_ui->btSair, &QToolButton::clicked, this, &TfrmSplash::btSairClick);
    for (QToolButton *button : findChildren<QToolButton *>())
        button->installEventFilter(this); // Enter activates a hot button as Space does
    m_ui->Label1->installEventFilter(this);
    m_ui->Label4->installEventFilter(this);
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    WindowPlacement::centreOnScreen(*this);
    FormShow();
}

void TfrmSplash::FormShow()
{
    TfrmAviso::checkCompatibility();
    Guarded::run([] { dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory()); });
    m_readAheadOnPaint = true;
}

bool TfrmSplash::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // The first text is laid out after this: the machine's fonts, or the image's where it
        // gives none, are set up right after the painting (before any click or key is handled).
        QTimer::singleShot(0, this, [] { DesktopData::useCheckedFonts(); });
        // The two links take the focus from the keyboard once the window is painted: a label
        // that takes the focus lays its text out in a text document of its own, which costs more
        // than the rest of the window on the way to its first paint.
        for (QLabel *link : {static_cast<QLabel *>(m_ui->Label1), m_ui->Label4})
            link->setFocusPolicy(Qt::TabFocus);
    }
    // Once the start menu is painted (its painting ends after this event), the names and titles
    // the searches match, the authors list's persons and the order of each day's sessions are
    // read apart: nothing of it on the way to the first paint.
    if (event->type() == QEvent::Paint && m_readAheadOnPaint) {
        m_readAheadOnPaint = false;
        QTimer::singleShot(0, dtmMain, [] { Guarded::run([] { dtmMain->readSearchCatalogAhead(); }); });
        QTimer::singleShot(0, dtmMain, [] { Guarded::run([] { dtmMain->readAuthorsAhead(); }); });
        QTimer::singleShot(0, dtmMain, [] { Guarded::run([] { dtmMain->readSessionOrderAhead(); }); });
    }
    return handled;
}

void TfrmSplash::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

bool TfrmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever a control does with a click or a key (the Tab that gives a link the focus too)
    // may lay out text: the fonts are set up first, should it come before the call made once the
    // window is painted. (The focus the window's activation gives its first entry lays out none.)
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        DesktopData::useCheckedFonts();
    if (watched == m_ui->Label1 && activatesLabel(m_ui->Label1, event)) {
        Label1Click();
        return true;
    }
    if (watched == m_ui->Label4 && activatesLabel(m_ui->Label4, event)) {
        Label4Click();
        return true;
    }
    if (auto *button = qobject_cast<QToolButton *>(watched); button && isEnterKey(event)) {
        button->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSplash::SpeedButton1Click()
{
    frmMain->showOnPage(TfrmMain::tbsPrincipal);
}

void TfrmSplash::btcomissClick()
{
    frmMain->showSitePage(QStringLiteral("index"));
}

void TfrmSplash::btresumoClick()
{
    frmMain->showSitePage(QStringLiteral("comissao"));
}

void TfrmSplash::btAppClick()
{
    frmMain->showSitePage(QStringLiteral("patrocinadores"));
}

void TfrmSplash::btSairClick()
{
    close();
}

void TfrmSplash::Label1Click()
{
    // The notice is laid out when first shown: its long wrapped text is not on the way to the
    // start window's first paint.
    if (m_ui->Label2->text().isEmpty())
        m_ui->Label2->setText(uacNoticeText(englishProblem, englishRemedy));
    m_ui->pnAviso->show();
    if (m_ui->Label1->hasFocus()) // reached from the keyboard: go on into the panel
        m_ui->Label4->setFocus(Qt::TabFocusReason);
}

void TfrmSplash::Label4Click()
{
    if (m_ui->Label4->hasFocus())
        m_ui->Label1->setFocus(Qt::TabFocusReason);
    m_ui->pnAviso->hide();
}
