// The floor of the start-up benchmark: the least a Qt Widgets program does to show the start
// menu's picture. A frameless window of the picture's size, centred, holding the picture.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QPixmap picture(QStringLiteral(":/pictures/menu.png"));
    window.setPixmap(picture);
    window.setFixedSize(picture.size());
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return app.exec();
}
