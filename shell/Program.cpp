#include "Program.h"

#include "UdtmMain.h"
#include "UfrmMain.h"
#include "itg.h"
#include "unAviso.h"

#include <QApplication>

Program::~Program()
{
    destroy();
}

void Program::create()
{
    frmSplash = new TfrmSplash;
    QObject::connect(frmSplash, &TfrmSplash::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    dtmMain = new TdtmMain;
    frmMain = new TfrmMain;
    frmMain->setStartWindow(frmSplash);
    frmAviso = new TfrmAviso;
    frmAviso->setAttribute(Qt::WA_DeleteOnClose);
}

int Program::run()
{
    frmSplash->show();
    return QApplication::exec();
}

void Program::destroy()
{
    delete frmAviso; // clears frmAviso itself
    delete frmMain;
    frmMain = nullptr;
    delete dtmMain;
    dtmMain = nullptr;
    delete frmSplash;
    frmSplash = nullptr;
}
