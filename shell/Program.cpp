#include "shell/Program.h"

#include "shell/Application.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"
#include "shell/itg.h"
#include "shell/unAviso.h"
#include "data/ProgramDirectory.h"
#include "resources/pictures.h"

#include <QApplication>

Program::~Program()
{
    destroy();
}

void Program::create()
{
    // The pictures an image drew for its congress take the place of the program's own.
    pictures::setImageFolder(ProgramDirectory::path() + QLatin1String(pictures::imageFolderName));
    frmSplash = new TfrmSplash;
    QObject::connect(frmSplash, &TfrmSplash::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    dtmMain = new TdtmMain;
    frmMain = new TfrmMain(*dtmMain);
    frmMain->setStartWindow(frmSplash);
    frmAviso = new TfrmAviso; // destroys itself when closed
    QObject::connect(frmAviso, &TfrmAviso::endRequested, frmAviso, [this] { m_endRequested = true; });
}

int Program::run()
{
    if (Application::terminationRequested())
        return 0;
    frmSplash->show();
    if (Application::terminationRequested()) // asked to end while the show handler ran
        return 0;
    if (m_endRequested) // the warning's "Close": end as soon as the loop runs
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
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
