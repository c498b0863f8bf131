// The words criterion of the search page over the fixture's word index, the accent- and
// case-insensitive author and title criteria, the marks in an abstract opened from a words
// search, and an image without a word index. Pages 9 and 13 of the test image come from
// tests/fixture/res (their words are listed in its README).
#include "TestSupport.h"

#include "browser/pages/AbstractPage.h"
#include "data/ConnectionSettings.h"
#include "browser/ContentViewer.h"
#include "data/DataSet.h"
#include "data/PaperKeys.h"
#include "data/ProgramDirectory.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"
#include "browser/WordMarks.h"
#include "data/WordQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

using Ids = QList<int>;
using Prepare = std::function<void(const QString &path)>;
Q_DECLARE_METATYPE(Prepare)

namespace {
const QString found = QStringLiteral(" registro(s) encontrado(s) - register(s) found");
// Every paper the search lists, in Portuguese alphabetical order of the title.
const Ids inTitleOrder {1, 13, 5, 7, 9, 4, 6, 3, 8, 2};

template <typename T = QWidget>
T *widget(const char *name)
{
    return qobject_cast<T *>(TestSupport::named(frmMain, QString::fromLatin1(name)));
}

Ids ids()
{
    Ids result;
    for (int row = 0; row < dtmMain->IBqryPesquisa->recordCount(); ++row)
        result.append(dtmMain->IBqryPesquisa->textAt(row, QStringLiteral("ID_TRA")).toInt());
    return result;
}

void click(const char *name) { TestSupport::clickNamed(frmMain, QString::fromLatin1(name)); }

// The browser over another image than the test's.
void openImage(const QString &image)
{
    ProgramDirectory::setOverride(image);
    dtmMain = new TdtmMain;
    dtmMain->openConnection(ConnectionSettings::loadFromProgramDirectory());
    frmMain = new TfrmMain;
    frmMain->show();
}

// The test image copied into `dir` ("image"), `prepare` done to its file `relative`, then opened
// as the program opens it; false where preparing failed. reopenTestImage() goes back.
bool openPreparedCopy(const QTemporaryDir &dir, const QString &relative, const Prepare &prepare)
{
    TestSupport::destroyAll();
    const QString image = TestSupport::copyImage(dir.filePath(QStringLiteral("image")));
    prepare(image + relative);
    if (QTest::currentTestFailed())
        return false;
    openImage(image);
    return true;
}

void reopenTestImage()
{
    TestSupport::destroyAll();
    ProgramDirectory::setOverride(TestSupport::imageDir());
}

void enterSearchPage()
{
    frmMain->showPage(TfrmMain::tbsPrincipal);
    click("SpeedButton3");
}

// Fills the boxes as a visitor types them (each box checks itself) and starts the search.
void search(const QString &author, const QString &title, const QString &words, const QString &category = {})
{
    enterSearchPage();
    widget<QLineEdit>("edtAutor")->setText(author);
    widget<QLineEdit>("edtTitle")->setText(title);
    widget<QLineEdit>("edtPalavras")->setText(words);
    if (!category.isEmpty()) {
        widget<QCheckBox>("ckcategoria")->setChecked(true);
        widget<QComboBox>("cbCategoria")->setCurrentText(category);
    }
    click("SpeedButton6");
    widget<QCheckBox>("ckcategoria")->setChecked(false);
}
} // namespace

class WordsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        TestSupport::createBrowser();
        frmMain->show();
    }
    void cleanup()
    {
        TestSupport::destroyAll();
        RecordingReporter::messages().clear();
    }

    void search_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("category");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("title without accents") << "" << "agua" << "" << "" << Ids{13, 6}; // "ÁGUA E…" among the A's
        QTest::newRow("title, other case and accents") << "" << "AVALIACAO" << "" << "" << Ids{5};
        QTest::newRow("author without accents") << "joao" << "" << "" << "" << Ids{1, 3};
        QTest::newRow("author in mixed case") << "maria silva" << "" << "" << "" << Ids{1};
        QTest::newRow("author, cedilla and tilde left out") << "conceicao" << "" << "" << "" << Ids{13, 7};
        QTest::newRow("\"_\" keeps its meaning") << "" << "SIS_2012" << "" << "" << Ids{5, 4};
        QTest::newRow("a word of the title") << "" << "" << "cerrado" << "" << Ids{9};
        QTest::newRow("stem, Portuguese") << "" << "" << "análises" << "" << Ids{9, 13, 4}; // page 4: "analisados"
        QTest::newRow("stem, without accents") << "" << "" << "analise" << "" << Ids{13, 9, 4}; // the form as typed ranks first
        QTest::newRow("stem, English") << "" << "" << "networks" << "" << Ids{9, 13};
        QTest::newRow("every word, any order") << "" << "" << "neurais redes" << "" << Ids{9, 13};
        QTest::newRow("phrase") << "" << "" << "\"redes neurais\"" << "" << Ids{9};
        QTest::newRow("phrase out of order") << "" << "" << "\"neurais redes\"" << "" << Ids{};
        QTest::newRow("a word no paper holds") << "" << "" << "análises zzzz" << "" << Ids{};
        QTest::newRow("words and category") << "" << "" << "networks" << "Ciências Agrárias e Ambientais" << Ids{9};
        QTest::newRow("words and author") << "renata" << "" << "networks" << "" << Ids{13};
        QTest::newRow("words and title") << "" << "solos" << "networks" << "" << Ids{9};
    }
    void search()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, words);
        QFETCH(QString, category);
        QFETCH(Ids, expected);
        ::search(author, title, words, category);
        QVERIFY2(RecordingReporter::messages().isEmpty(), qPrintable(RecordingReporter::messages().join(u'|')));
        QCOMPARE(ids(), expected);
        QCOMPARE(widget<QLabel>("lblResultado")->text(), QString::number(expected.size()) + found);
    }

    // The papers found by words are kept in their order among those the other criteria list,
    // whether the listed keys lie close together or far apart.
    void keptAmongListed_data()
    {
        QTest::addColumn<Ids>("found");
        QTest::addColumn<Ids>("listed");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("close together") << Ids{9, 13, 4, 11, 1} << Ids{1, 13, 5, 7, 9, 4} << Ids{9, 13, 4, 1};
        QTest::newRow("outside the listed range") << Ids{0, 2, 14, -3} << Ids{1, 13, 2} << Ids{2};
        QTest::newRow("far apart") << Ids{2000000000, 7, 1, -2000000000, 5} << Ids{1, 2000000000, -2000000000}
                                   << Ids{2000000000, 1, -2000000000};
        QTest::newRow("none listed") << Ids{3, 1} << Ids{} << Ids{};
    }
    void keptAmongListed()
    {
        QFETCH(Ids, found);
        QFETCH(Ids, listed);
        QFETCH(Ids, expected);
        std::vector<int> kept(found.begin(), found.end());
        PaperKeys::keepListed(kept, std::vector<int>(listed.begin(), listed.end()));
        QCOMPARE(Ids(kept.begin(), kept.end()), expected);
    }

    // With the word index, the papers are found unsorted and put in the title order the index
    // keeps; without it (below), the engine sorts them: the same order either way.
    void titleOrderFromTheIndex()
    {
        ::search({}, {}, {});
        QCOMPARE(ids(), inTitleOrder);
        ::search({}, QStringLiteral("o"), {});
        QCOMPARE(ids(), (Ids{1, 13, 5, 7, 9, 4, 6, 3, 8, 2}));
        ::search(QStringLiteral("a"), {}, {}, QStringLiteral("Educação, Saúde e Sociedade"));
        QCOMPARE(ids(), (Ids{13, 5, 7, 4, 6, 8}));
    }

    void wordsBoxFollowsItsText()
    {
        enterSearchPage();
        QVERIFY(widget("ckpalavras")->isEnabled());
        QVERIFY(widget("ckpalavras")->toolTip().isEmpty());
        widget<QLineEdit>("edtPalavras")->setText(QStringLiteral("água"));
        QVERIFY(widget<QCheckBox>("ckpalavras")->isChecked());
        QCOMPARE(widget<QLineEdit>("edtPalavras")->text(), QStringLiteral("ÁGUA"));
        widget<QLineEdit>("edtPalavras")->clear();
        QVERIFY(!widget<QCheckBox>("ckpalavras")->isChecked());
    }

    // Whatever is typed gives a count or nothing at all to match, never an error.
    void badInput_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("count"); // -1: any count
        QTest::newRow("quotes around nothing") << "\"\"" << 10;
        QTest::newRow("unbalanced quote") << "\"redes neurais" << 1;
        QTest::newRow("operators") << "networks AND OR NOT" << 0;
        QTest::newRow("minus and star") << "-networks *" << 2;
        QTest::newRow("field-like") << "title:networks" << 0;
        QTest::newRow("stop-words only") << "de da do" << -1;
        QTest::newRow("punctuation only") << "!?;:.,()[]{}" << 10;
        QTest::newRow("control characters") << QStringLiteral("redes\u0001\tneurais\n") << 2;
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('a')) << 0;
        QTest::newRow("10,000 words") << QStringLiteral("redes ").repeated(2000) << 2;
    }
    void badInput()
    {
        QFETCH(QString, words);
        QFETCH(int, count);
        ::search({}, {}, words);
        QVERIFY2(RecordingReporter::messages().isEmpty(), qPrintable(RecordingReporter::messages().join(u'|')));
        if (count >= 0)
            QCOMPARE(ids().size(), count);
        QVERIFY(widget<QLabel>("lblResultado")->text().endsWith(found));
    }

    void marksTheWordsOfAPage()
    {
        QFile file(TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_9.htm"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const MarkedPage page = markWords(QString::fromUtf8(file.readAll()), WordQuery::parse(QStringLiteral("ANALISE \"redes neurais\"")));
        QCOMPARE(page.firstWord, QStringLiteral("Análises"));
        QVERIFY(page.html.contains(QStringLiteral("<mark>Análises</mark> químicas")));
        QVERIFY(page.html.contains(QStringLiteral("<mark>redes</mark> <mark>neurais</mark>")));
        QVERIFY(page.html.contains(QStringLiteral("<title>Manejo de solos degradados no Cerrado - MIRZO 2012</title>"))); // head untouched
        QVERIFY(!page.html.contains(QStringLiteral("<mark>Manejo")));
    }

    // Opened from a words search, the abstract is shown with its words marked and the first
    // one found by the viewer; opened after any other search, as it is.
    void abstractFromAWordsSearchIsMarked()
    {
        ::search({}, {}, QStringLiteral("networks"));
        click("SpeedButton5");
        click("DBText3"); // the title on the first panel
        ContentViewer *viewer = frmMain->abstractPage()->wbResumo();
        QCOMPARE(viewer->requestedPath(), TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_9.htm"));
        QCOMPARE(RecordingBackend::shownHtml().size(), 1);
        QVERIFY(RecordingBackend::shownHtml().first().contains(QStringLiteral("neural <mark>networks</mark>")));

        ::search({}, QStringLiteral("solos"), {});
        click("SpeedButton5");
        click("DBText3"); // the title on the first panel
        QVERIFY(RecordingBackend::shownHtml().isEmpty());
        QCOMPARE(RecordingBackend::navigations().last(), TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_9.htm"));
    }

    // An index the program cannot vouch for is not used at all: the words criterion is off and
    // says why, nothing is reported, and the list by title comes in the engine's order.
    void refusedIndex_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("why");
        QTest::addColumn<Ids>("byTitle");
        const QString missing = QStringLiteral("Esta edição dos anais não tem índice de palavras / These proceedings have no index of words");
        const QString damaged = QStringLiteral("O índice de palavras desta edição está danificado / The index of words of these proceedings is damaged");
        const QString unreadable = QStringLiteral("O índice de palavras desta edição não pode ser lido / The index of words of these proceedings cannot be read");
        const QString otherEdition = QStringLiteral("O índice de palavras pertence a outra edição dos anais / The index of words belongs to another edition of the proceedings");
        const auto write = [](const QByteArray &content) {
            return Prepare([content](const QString &index) {
                QFile file(index);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(content);
            });
        };
        QTest::newRow("missing") << Prepare([](const QString &index) { QVERIFY(QFile::remove(index)); }) << missing << inTitleOrder;
        // Since the index was made, paper 9 (which holds "networks") was withdrawn and paper 2 retitled.
        QTest::newRow("the database changed since") << Prepare([](const QString &index) {
            TestSupport::alterDatabase(QFileInfo(index).path() + QStringLiteral("/ORTUN_MIRZO2012.GDB"),
                                       QStringLiteral("UPDATE TRABALHOS SET STATUS = 'N' WHERE ID_TRA = 9;\n"
                                                      "UPDATE TRABALHOS SET TITULO = 'Aaa, antes de todos' WHERE ID_TRA = 2;"));
        }) << otherEdition << Ids{2, 1, 13, 5, 7, 4, 6, 3, 8};
        QTest::newRow("a stub naming an index elsewhere")
            << write("auto " + QFile::encodeName(TestSupport::imageDir()) + "/ORTUN_MIRZO2012.palavras\n") << damaged << inTitleOrder;
        QTest::newRow("a stub naming itself") << Prepare([](const QString &index) {
            QFile file(index);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("auto " + QFile::encodeName(index) + "\n");
        }) << damaged << inTitleOrder;
        QTest::newRow("empty") << write({}) << damaged << inTitleOrder;
        QTest::newRow("1 MiB of zeros") << write(QByteArray(1 << 20, '\0')) << damaged << inTitleOrder;
        QTest::newRow("8 GiB of zeros") << Prepare([](const QString &index) {
            QFile file(index);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(8LL << 30)); // sparse
        }) << damaged << inTitleOrder;
        QTest::newRow("a folder") << Prepare([](const QString &index) {
            QVERIFY(QFile::remove(index) && QDir().mkdir(index));
        }) << unreadable << inTitleOrder;
    }
    void refusedIndex()
    {
        QFETCH(Prepare, prepare);
        QFETCH(QString, why);
        QFETCH(Ids, byTitle);
        QTemporaryDir dir;
        const bool opened = openPreparedCopy(dir, QStringLiteral("/ORTUN_MIRZO2012.palavras"), [&prepare](const QString &index) {
            QFile::setPermissions(index, QFile::ReadOwner | QFile::WriteOwner);
            prepare(index);
        });
        if (!opened)
            return;
        enterSearchPage();
        for (const char *name : {"ckpalavras", "edtPalavras"}) {
            QVERIFY(!widget(name)->isEnabled());
            QCOMPARE(widget(name)->toolTip(), why);
        }
        widget<QLineEdit>("edtPalavras")->setText(QStringLiteral("networks")); // typed all the same
        click("SpeedButton6");
        QCOMPARE(ids(), byTitle);
        ::search(QStringLiteral("joao"), {}, {});
        QCOMPARE(ids(), (Ids{1, 3}));
        QVERIFY2(RecordingReporter::messages().isEmpty(), qPrintable(RecordingReporter::messages().join(u'|')));
        reopenTestImage();
    }

    // An abstract opened from a words search is read to be marked only when the viewer's content
    // check allows it and it is of an abstract's size; otherwise the viewer is sent to it as from
    // the list, and its own check applies.
    void markedOnlyWhenAllowed_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<bool>("marked");
        QTest::newRow("a page of the image") << Prepare([](const QString &) {}) << true;
        QTest::newRow("a link out of the image") << Prepare([](const QString &page) {
            const QString outside = QFileInfo(page).path() + QStringLiteral("/../../../outside.htm");
            QVERIFY(QFile::rename(page, outside) && QFile::link(outside, page));
        }) << false;
        QTest::newRow("3 MiB") << Prepare([](const QString &page) {
            QFile file(page);
            QVERIFY(file.open(QIODevice::Append));
            file.write(QByteArray(3 << 20, ' ') + "<p>networks</p>");
        }) << false;
    }
    void markedOnlyWhenAllowed()
    {
        QFETCH(Prepare, prepare);
        QFETCH(bool, marked);
        QTemporaryDir dir;
        if (!openPreparedCopy(dir, QStringLiteral("/conteudo/res/trab_9.htm"), prepare))
            return;
        const QString page = dir.filePath(QStringLiteral("image")) + QStringLiteral("/conteudo/res/trab_9.htm");
        ::search({}, {}, QStringLiteral("networks"));
        click("SpeedButton5");
        click("DBText3"); // paper 9, on the first panel
        QCOMPARE(frmMain->abstractPage()->wbResumo()->requestedPath(), page);
        if (marked) {
            QCOMPARE(RecordingBackend::shownHtml().size(), 1);
            QVERIFY(RecordingBackend::shownHtml().first().contains(QStringLiteral("neural <mark>networks</mark>")));
        } else {
            QCOMPARE(RecordingBackend::shownHtml(), QStringList());
            QCOMPARE(RecordingBackend::navigations().last(), page);
        }
        reopenTestImage();
    }
};

MIRZO_TEST_MAIN(WordsTest)

#include "tst_words.moc"
