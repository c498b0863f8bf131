/*
 * Draws the menu's entries and turns each click into a signal. One event filter on all the entries
 * paints them and lets Enter press them, so mouse and keyboard end in the same click slots. Where
 * the next page shows a list from the data module, the slot has the module open it before the
 * signal goes out.
 */
#include "browser/pages/MenuPage.h"

#include "ui_MenuPage.h"

#include "data/UdtmMain.h"
#include "data/Guarded.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {
// Between an entry's glyph and its caption.
constexpr int glyphGap = 6;

// A flat entry with an opaque face: glyph and caption centred together (the caption's trailing
// spaces included) above the label that lies on the entry.
void paintEntry(QToolButton &entry)
{
    QPainter painter(&entry);
    const QRect face = entry.rect();
    painter.fillRect(face, entry.palette().button());
    // Pressed wins over hovered: the panel is sunken while the entry is down, raised under the
    // mouse if the entry is enabled, and absent otherwise.
    if (entry.isDown())
        qDrawShadePanel(&painter, face, entry.palette(), true, 1);
    else if (entry.underMouse() && entry.isEnabled())
        qDrawShadePanel(&painter, face, entry.palette(), false, 1);

    // The content ends one pixel above the label: with the label at y = 40, the last content row
    // is 39. An entry without a label uses its whole face.
    const auto *label = entry.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QRect content = face;
    if (label)
        content.setBottom(label->y() - 1);
    // Glyph and caption are both placed from this rectangle, so they shift together while the
    // label stays where it is.
    if (entry.isDown())
        content.translate(1, 1);
    const QSize glyph = entry.iconSize();
    const QFontMetrics metrics(entry.font());
    const int textWidth = metrics.horizontalAdvance(entry.text());
    // Glyph, gap and caption are centred as one block. With a content width of 300, a glyph of 32
    // and a caption of 100, left is (300 - 32 - 6 - 100) / 2 = 81, and the caption starts at 81 +
    // 32 + 6 = 119.
    const int left = content.left() + (content.width() - glyph.width() - glyphGap - textWidth) / 2;
    entry.icon().paint(&painter, QRect(QPoint(left, content.center().y() - glyph.height() / 2 + 1), glyph));
    painter.setFont(entry.font());
    painter.setPen(entry.palette().color(QPalette::ButtonText));
    const QRect caption(left + glyph.width() + glyphGap, content.top(), textWidth + 1, content.height());
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.text());
    if (entry.hasFocus()) {
        // The focus mark of the program's windows.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xE8, 0x74, 0x00), 2));
        // The inset of one pixel keeps the pen, two pixels wide and centred on the outline, inside
        // the entry.
        painter.drawRoundedRect(QRectF(face).adjusted(1, 1, -1, -1), 5, 5);
    }
}
} // namespace

MenuPage::MenuPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::MenuPage>())
{
    m_ui->setupUi(this);
    // The filter acts only on the buttons in this list; one left out would be painted by its
    // style, without the layout above.
    m_entries = {m_ui->SpeedButton3, m_ui->SpeedButton2, m_ui->SpeedButton1, m_ui->SpeedButton4, m_ui->SpeedButton8,
                 m_ui->btMenuMinhaAgenda, m_ui->btMenuAgora};
    for (QToolButton *entry : m_entries)
        entry->installEventFilter(this);
    Guarded::connect(m_ui->SpeedButton3, &QToolButton::clicked, this, &MenuPage::SpeedButton3Click);
    Guarded::connect(m_ui->SpeedButton2, &QToolButton::clicked, this, &MenuPage::SpeedButton2Click);
    Guarded::connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &MenuPage::SpeedButton1Click);
    Guarded::connect(m_ui->SpeedButton4, &QToolButton::clicked, this, &MenuPage::SpeedButton4Click);
    Guarded::connect(m_ui->SpeedButton8, &QToolButton::clicked, this, &MenuPage::SpeedButton8Click);
    Guarded::connect(m_ui->btMenuMinhaAgenda, &QToolButton::clicked, this, &MenuPage::btMenuMinhaAgendaClick);
    Guarded::connect(m_ui->btMenuAgora, &QToolButton::clicked, this, &MenuPage::btMenuAgoraClick);
}

MenuPage::~MenuPage() = default;

QList<QAbstractButton *> MenuPage::backButtons() const
{
    return {m_ui->SpeedButton8};
}

bool MenuPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *entry = qobject_cast<QToolButton *>(watched);
    if (!entry || !m_entries.contains(entry))
        return BrowserPage::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        // The event ends here. Passed on, it would let the button paint itself over this drawing.
        paintEntry(*entry);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) { // Space is the button's own
            // click() does nothing on a disabled entry and otherwise emits clicked, so Enter
            // follows the mouse's path.
            entry->click();
            return true;
        }
    }
    return BrowserPage::eventFilter(watched, event);
}

void MenuPage::SpeedButton3Click()
{
    emit newSearchRequested();
}

void MenuPage::SpeedButton2Click()
{
    // The list is prepared before the signal. None says that it did not come from a search.
    dtmMain().allByTitle();
    emit papersListRequested(PapersListBack::None);
}

void MenuPage::SpeedButton1Click()
{
    // The same two steps as AuthorsPage::showList().
    dtmMain().openAuthors();
    emit pageRequested(tbAutores);
}

void MenuPage::SpeedButton4Click()
{
    dtmMain().openSessionDays();
    emit pageRequested(tbSessao);
}

void MenuPage::SpeedButton8Click()
{
    emit startMenuRequested();
}

void MenuPage::btMenuMinhaAgendaClick()
{
    emit pageRequested(tbMinhaAgenda);
}

void MenuPage::btMenuAgoraClick()
{
    emit pageRequested(tbAgora);
}
