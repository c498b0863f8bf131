#include "itg.h"

#include "ui_itg.h"

#include "ConnectionSettings.h"
#include "UdtmMain.h"
#include "unAviso.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>

TfrmSplash *frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TfrmSplash>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen *s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TfrmSplash::FormShow()
{
    TfrmAviso::checkCompatibility();
    dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
}

void TfrmSplash::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}
