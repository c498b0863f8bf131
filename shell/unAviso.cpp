/*
 * Shows the modal warning about Windows Vista's account control and holds start-up until it is
 * answered. checkCompatibility() asks the current SystemVersionProvider and, on a match,
 * showModally() waits in a nested event loop; showing the window is what builds its controls.
 * Going on closes the window, which destroys it and clears frmAviso, while asking to end only
 * hides it and emits endRequested(). Either way the wait ends and the caller continues.
 */
#include "shell/unAviso.h"

#include "ui_unAviso.h"

#include "resources/pictures.h"
#include "shell/DesktopData.h"
#include "shell/SystemVersion.h"
#include "data/Guarded.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

TfrmAviso *frmAviso = nullptr;

namespace {
const QString englishProblem = QStringLiteral(
    "We have detected that you are a Windows Vista user. In order to this CD works correctly it's necessary to "
    "disable the UAC(User Account Control). Otherwise, the papers won't be showed. This feature blocks the reading "
    "from the database contained on this CD. This is a security rule from Windows Vista, in which some "
    "applications don't run correctly.");
const QString englishRemedy = QStringLiteral(
    "To disable this option, access Control Panel | User Account. Right after, turn off this feature.");

// Where the window's outer frame is placed on the screen.
constexpr QPoint screenPosition(405, 79);
constexpr qreal smallestPointSize = 6;

// The buttons' captions in smaller type, the same for all, where the system's font is too wide
// for them.
void fitCaptions(std::initializer_list<QPushButton *> buttons)
{
    QFont font = (*buttons.begin())->font();
    const auto tooWide = [&] {
        return std::any_of(buttons.begin(), buttons.end(),
                           [](QPushButton *b) { return b->sizeHint().width() > b->width(); });
    };
    // Half a point at a time, so 9 goes to 8.5, then 8. A font sized in pixels reports -1 points
    // and is left as it is.
    while (tooWide() && font.pointSizeF() > smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        for (QPushButton *button : buttons)
            button->setFont(font);
    }
}
} // namespace

QString uacNoticeText(const QString &englishProblem, const QString &englishRemedy)
{
    const auto spaces = [](int count) { return QString(count, QLatin1Char(' ')); };
    // Four runs of spaces part five paragraphs. NoticeLabel makes one line break of each, be it 18
    // or 214 long, so a run must keep at least two spaces.
    return QStringLiteral("Detectamos que é usuário de Windows Vista. Para esse CD funcionar corretamente é "
                          "necessário desativar o UAC (User Account Control).")
        + spaces(18)
        + QStringLiteral("Do contrário, os artigos não poderão ser exibidos. Esse recurso impede que seja feita a "
                         "leitura do banco de dados contido neste CD. Essa é uma regra de segurança adotada no "
                         "windows Vista que faz com que alguns aplicativos não executem corretamente.")
        + spaces(92)
        + QStringLiteral("Para desativar, acessar Painel de Controle | Conta de Usuários. Em seguida desligue o "
                         "recurso UAC.")
        + spaces(214) + englishProblem + spaces(79) + englishRemedy;
}

NoticeLabel::NoticeLabel(QWidget *parent)
    : QLabel(parent)
{
    paintOnMenuColour(*this);
}

void NoticeLabel::paintEvent(QPaintEvent *)
{
    static const QRegularExpression run(QStringLiteral(" {2,}"));
    const QString lines = text().replace(run, QStringLiteral("\n"));
    const QRect box = contentsRect();
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QFont type = font();
    // Measured with the box and flags drawText() gets below, so the height found is the height
    // drawn. Only a local copy of the font shrinks: setting the label's own here would ask for
    // another paint.
    while (QFontMetrics(type).boundingRect(box, flags, lines).height() > box.height()
           && type.pointSizeF() > smallestPointSize)
        type.setPointSizeF(type.pointSizeF() - 0.5);
    QPainter painter(this);
    painter.setFont(type);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(box, flags, lines);
}

void paintOnMenuColour(QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    widget.setPalette(palette);
    // Without this a child widget shows its parent's background and the palette's colour stays
    // unseen.
    widget.setAutoFillBackground(true);
}

TfrmAviso::TfrmAviso(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TfrmAviso>())
{
    setObjectName(QStringLiteral("frmAviso"));
    // Button1Click() relies on this: close() then destroys the window, and that ends the wait in
    // showModally().
    setAttribute(Qt::WA_DeleteOnClose);
}

// The window's controls, built when it is first shown: on most systems it never is.
void TfrmAviso::build()
{
    if (m_built)
        return;
    m_built = true;
    m_ui->setupUi(this);
    m_ui->Image1->setPixmap(pictures::pixmap(pictures::warning, devicePixelRatio()));
    move(screenPosition);
    // Taken while the form still has its designed height, for resizeEvent() to keep. With a form
    // 400 high and a picture at 10, 350 high, it is 40; at a height of 420 the picture becomes 370
    // high.
    m_pictureBottomMargin = height() - m_ui->Image1->y() - m_ui->Image1->height();
    m_ui->Label2->setText(uacNoticeText(englishProblem, englishRemedy));
    fitCaptions({m_ui->Button1, m_ui->Button2});
    Guarded::connect(m_ui->Button1, &QPushButton::clicked, this, &TfrmAviso::Button1Click);
    Guarded::connect(m_ui->Button2, &QPushButton::clicked, this, &TfrmAviso::Button2Click);
}

void TfrmAviso::setVisible(bool visible)
{
    // Built before the base class shows anything, so that the window appears with its size, place
    // and controls set.
    if (visible)
        build();
    QWidget::setVisible(visible);
}

TfrmAviso::~TfrmAviso()
{
    if (frmAviso == this)
        frmAviso = nullptr;
}

void TfrmAviso::checkCompatibility()
{
    // frmAviso is null once the warning has been closed, so a later show of the start window
    // passes here without it.
    if (!SystemVersionProvider::current().read().isVista() || !frmAviso)
        return;
    frmAviso->showModally();
}

void TfrmAviso::showModally()
{
    QEventLoop wait;
    // Emitted after ~TfrmAviso() has run, so frmAviso is already null when the wait ends this way.
    connect(this, &QObject::destroyed, &wait, &QEventLoop::quit); // closed: it destroys itself
    connect(this, &TfrmAviso::endRequested, &wait, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    DesktopData::useCheckedFonts(); // shown from the start window's show handler, before its text
    show();
    wait.exec(QEventLoop::DialogExec);
    // The window may be gone now.
}

void TfrmAviso::Button1Click()
{
    close();
}

void TfrmAviso::Button2Click()
{
    // Hidden, not closed: the object lives on until Program::destroy() deletes it. The signal has
    // Program note the request and ends the wait; start-up still runs on to its event loop before
    // the program quits.
    hide();
    emit endRequested();
}

void TfrmAviso::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Until build() has run setupUi(), there is no Image1 to resize.
    if (!m_built)
        return;
    // The picture's box keeps its left, top and bottom edges where they are on the form.
    m_ui->Image1->resize(m_ui->Image1->width(), height() - m_pictureBottomMargin - m_ui->Image1->y());
}
