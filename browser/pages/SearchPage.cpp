/*
 * Collects the author, title, category and words criteria and has the data module run them as one
 * search. Typing drives the check boxes of the three text criteria, while that of the category is
 * not tied to its list here. reloadCategories() has to fill that list before enterSearchPage()
 * picks an entry from it. A search shows only the number of papers found; the list itself is
 * opened by a second button, offered when there is something to show.
 */
#include "browser/pages/SearchPage.h"

#include "ui_SearchPage.h"

#include "data/UdtmMain.h"
#include "data/Guarded.h"

namespace {
// Starts with a space because the number is put directly before it.
const QString foundSuffix = QStringLiteral(" registro(s) encontrado(s) - register(s) found");
// What entering the page gives the category list; the list shows the item it begins.
const QString categoryOnEntry = QStringLiteral("Todas");

// Why the words criterion is off.
QString unavailableWords(WordIndex::State state)
{
    // Belongs leaves the switch and returns an empty text, which also clears a tooltip set
    // earlier.
    switch (state) {
    case WordIndex::State::Belongs:
        break;
    case WordIndex::State::Missing:
        return QStringLiteral("Esta edição dos anais não tem índice de palavras / These proceedings have no index of words");
    case WordIndex::State::Unreadable:
        return QStringLiteral("O índice de palavras desta edição não pode ser lido / "
                              "The index of words of these proceedings cannot be read");
    case WordIndex::State::Damaged:
        return QStringLiteral("O índice de palavras desta edição está danificado / "
                              "The index of words of these proceedings is damaged");
    case WordIndex::State::OtherEdition:
        return QStringLiteral("O índice de palavras pertence a outra edição dos anais / "
                              "The index of words belongs to another edition of the proceedings");
    }
    return {};
}

// The box converts whatever is typed to upper case; the cursor stays after the same character.
void upperCase(QLineEdit &edit)
{
    const QString text = edit.text();
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    // The part before the cursor is converted by itself, since upper case can be longer: in "aßb"
    // with the cursor at 2, "aß" becomes "ASS" and the cursor moves to 3.
    const int cursor = int(text.left(edit.cursorPosition()).toUpper().size());
    // setText() emits textChanged and so enters follow() again; that pass finds the text already
    // in upper case and stops. It also moves the cursor to the end, so the position is set
    // afterwards.
    edit.setText(upper);
    edit.setCursorPosition(cursor);
}

// The check box of a criterion is checked while its text is not empty.
void follow(QLineEdit &edit, QCheckBox &check)
{
    upperCase(edit);
    // A box the visitor set by hand keeps its state only until the text changes again.
    check.setChecked(!edit.text().isEmpty());
}
} // namespace

SearchPage::SearchPage(QWidget *parent)
    : BrowserPage(parent)
    , m_ui(std::make_unique<Ui::SearchPage>())
{
    m_ui->setupUi(this);
    Guarded::connect(m_ui->edtAutor, &QLineEdit::textChanged, this, &SearchPage::edtAutorChange);
    Guarded::connect(m_ui->edtTitle, &QLineEdit::textChanged, this, &SearchPage::edtTitleChange);
    Guarded::connect(m_ui->edtPalavras, &QLineEdit::textChanged, this, &SearchPage::edtPalavrasChange);
    Guarded::connect(m_ui->SpeedButton6, &QToolButton::clicked, this, &SearchPage::SpeedButton6Click);
    // Enter in a search box starts the search, as "Iniciar busca / Start search" does.
    connect(m_ui->edtAutor, &QLineEdit::returnPressed, m_ui->SpeedButton6, &QToolButton::click);
    connect(m_ui->edtTitle, &QLineEdit::returnPressed, m_ui->SpeedButton6, &QToolButton::click);
    connect(m_ui->edtPalavras, &QLineEdit::returnPressed, m_ui->SpeedButton6, &QToolButton::click);
    Guarded::connect(m_ui->SpeedButton5, &QToolButton::clicked, this, &SearchPage::SpeedButton5Click);
    offerMenu(m_ui->SpeedButton13);
}

SearchPage::~SearchPage() = default;

QList<QAbstractButton *> SearchPage::backButtons() const
{
    return {m_ui->SpeedButton13};
}

void SearchPage::reloadCategories()
{
    // Read before the list is cleared, so that an exception here leaves the old entries in place.
    const QStringList names = dtmMain().categoryNames();
    m_ui->cbCategoria->clear();
    m_ui->cbCategoria->addItem(Queries::allCategories);
    m_ui->cbCategoria->addItems(names);
    m_ui->cbCategoria->setCurrentIndex(0);
}

void SearchPage::enterSearchPage()
{
    // Clearing a box that held text emits textChanged, which unchecks its criterion too.
    m_ui->edtAutor->clear();
    m_ui->edtTitle->clear();
    m_ui->edtPalavras->clear();
    offerWords();
    // If no item begins with this text, findText() gives -1 and the list shows no choice.
    m_ui->cbCategoria->setCurrentIndex(m_ui->cbCategoria->findText(categoryOnEntry, Qt::MatchStartsWith));
    m_ui->lblResultado->clear();
    // The last result belongs to the criteria just cleared, so it cannot be opened until a new
    // search finds something.
    m_ui->SpeedButton5->hide();
    m_ui->edtAutor->setFocus();
}

void SearchPage::edtAutorChange()
{
    follow(*m_ui->edtAutor, *m_ui->ckautor);
}

void SearchPage::edtTitleChange()
{
    follow(*m_ui->edtTitle, *m_ui->cktitle);
}

void SearchPage::edtPalavrasChange()
{
    follow(*m_ui->edtPalavras, *m_ui->ckpalavras);
}

// The words criterion works only on an image with a word index; otherwise it stays off and says why.
void SearchPage::offerWords()
{
    const WordIndex &index = dtmMain().wordIndex();
    // The casts give both controls the one type that the braced list needs.
    for (QWidget *control : {static_cast<QWidget *>(m_ui->ckpalavras), static_cast<QWidget *>(m_ui->edtPalavras)}) {
        control->setEnabled(index.available());
        control->setToolTip(unavailableWords(index.state()));
    }
}

void SearchPage::SpeedButton6Click()
{
    // Disabling a check box does not uncheck it, so both states are tested; otherwise a search
    // could ask for words when there is no usable index.
    const bool byWords = m_ui->ckpalavras->isChecked() && m_ui->ckpalavras->isEnabled();
    // The values are matched by position: each criterion's flag comes just before its text, and
    // the text is passed even when the flag is off.
    const int found = dtmMain().search({m_ui->ckautor->isChecked(), m_ui->edtAutor->text(), m_ui->cktitle->isChecked(),
                                       m_ui->edtTitle->text(), m_ui->ckcategoria->isChecked(),
                                       m_ui->cbCategoria->currentText(), byWords, m_ui->edtPalavras->text()});
    m_ui->lblResultado->setText(QString::number(found) + foundSuffix);
    m_ui->SpeedButton5->setVisible(found > 0);
}

void SearchPage::SpeedButton5Click()
{
    // The result is opened only now, before the page that lists it is requested. ToSearch marks
    // the list as one with a way back to this page.
    dtmMain().openSearchResult();
    emit papersListRequested(PapersListBack::ToSearch);
}
