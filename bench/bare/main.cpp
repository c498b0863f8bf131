// The floors of the start-up benchmark: the least a Qt Widgets program does to show the start
// menu's picture. A frameless window of the picture's size, centred, holding the picture.
//
//   bench_bare_window [--text] [--attach <database> [<user> <password>]]
//
// With --attach, the window attaches the database first, through the same client and driver as
// the program (QIBASE over the embedded engine) and with the same credentials, the way the start
// window does before it is drawn; the attachment stays open while the window shows. With --text,
// the picture carries the start window's one line of text, drawn with the machine's fonts as the
// start window draws it.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype attach = arguments.indexOf(QStringLiteral("--attach"));
    if (attach > 0 && attach + 1 < arguments.size()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
        db.setDatabaseName(arguments.at(attach + 1));
        const bool credentials = attach + 3 < arguments.size();
        db.setUserName(credentials ? arguments.at(attach + 2) : QStringLiteral("SYSDBA"));
        if (credentials)
            db.setPassword(arguments.at(attach + 3));
        if (!db.open()) {
            std::fprintf(stderr, "bench_bare_window: %s\n", qPrintable(db.lastError().text()));
            return 1;
        }
    }
    QLabel window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QPixmap picture(QStringLiteral(":/pictures/menu.png"));
    window.setPixmap(picture);
    window.setFixedSize(picture.size());
    if (arguments.contains(QStringLiteral("--text"))) {
        auto *line = new QLabel(QStringLiteral("dúvidas com windows vista clique aqui. / doubts about windows vista click here."), &window);
        line->move(212, 538);
        line->adjustSize();
    }
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return app.exec();
}
