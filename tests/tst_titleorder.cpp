// The title order made with ICU against the engine's ORDER BY UPPER(...) COLLATE UNICODE, with
// the key breaking ties: hostile texts (accents, special casings, marks, scripts, emoji,
// spaces, signs) and texts equal once upper-cased or canonically equivalent.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/TitleOrder.h"
#include "data/UdtmMain.h"

using Texts = QStringList;

namespace {
// The places of the texts as the engine orders them, the place breaking ties.
std::vector<std::uint32_t> engineOrder(const Texts &texts)
{
    QStringList rows;
    QVariantList params;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        rows.append(QStringLiteral("SELECT CAST(? AS VARCHAR(500)) AS T, %1 AS N FROM RDB$DATABASE").arg(i));
        params.append(texts.at(i));
    }
    const Query query {QStringLiteral("SELECT N FROM (") + rows.join(QStringLiteral(" UNION ALL ")) +
                           QStringLiteral(") ORDER BY UPPER(T) COLLATE UNICODE, N"),
                       params, std::nullopt};
    const std::vector<int> numbers = dtmMain->IBqryPesquisa->readKeys(query);
    return std::vector<std::uint32_t>(numbers.begin(), numbers.end());
}
} // namespace

class TitleOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::createDataModule(); }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    void orderIsTheEngines_data()
    {
        QTest::addColumn<Texts>("texts");
        QTest::newRow("accents after letters, case ignored")
            << Texts {"água", "AGUA", "Agua viva", "ÁGUA", "aguas", "Águas", "AGUÁ", "agüa", "Ação", "acao", "AÇÃO", "Acaso"};
        QTest::newRow("ties broken by the key") << Texts {"Título", "TÍTULO", "título", "Título", "e\u0301", "é", "É", "E\u0301"};
        QTest::newRow("trailing and inner spaces")
            << Texts {"Água ", "Água", "Água  ", " Água", "Á gua", "Água\u00a0", "Água\t", "", " ", "  "};
        QTest::newRow("signs and digits before letters")
            << Texts {"10 anos", "9 anos", "1º lugar", "1o lugar", "½", "(A)", "\"A\"", "'A", "-A", "_A", "%A", "#A", "@A", "A", "Ⅻ", "ⓐ"};
        QTest::newRow("special casings") << Texts {"Straße", "STRASSE", "STRAẞE", "ǆ", "Ǆ", "ǅ", "ﬁm", "FIM", "ıİ", "II", "ΐ ς", "ΙΣ", "Ωω", "Ω"};
        QTest::newRow("other scripts and marks")
            << Texts {"中文", "日本", "가각", "\u1100\u1161", "कि", "क", "a\u20dd", "😀", "👩\u200d🔬", "𝐀", "Ａ", "ｱ", "a\u0345", "ᾳ",
                      "Ж", "ж", "ђ", "Øre", "ORE", "Æsir", "AESIR", "Łódź", "LODZ", "\u200bzero", "zero", "\x01\x1f\x7f"};
        QTest::newRow("long titles alike but for the end")
            << Texts {QString(499, u'a') + u'b', QString(499, u'A') + u'a', QString(400, u'a') + QString(99, u'á') + u'a',
                      QString(400, u'a') + QString(100, u'á'), QString(500, u'a')};
    }
    void orderIsTheEngines()
    {
        QFETCH(Texts, texts);
        std::vector<int> keys;
        for (qsizetype i = 0; i < texts.size(); ++i)
            keys.push_back(int(i));
        const std::optional<std::vector<std::uint32_t>> ours = TitleOrder::order(std::vector<QString>(texts.begin(), texts.end()), keys);
        QVERIFY(ours);
        QCOMPARE(*ours, engineOrder(texts));
    }

    // The sample the program checks the engine with is ordered alike, and a wrong order is seen.
    void sampleAgrees()
    {
        const std::vector<int> engine = dtmMain->IBqryPesquisa->readKeys({TitleOrder::sampleInEngineOrder(), {}, std::nullopt});
        QVERIFY(TitleOrder::agreesOnSample(engine));
        std::vector<int> swapped = engine;
        std::swap(swapped[3], swapped[4]);
        QVERIFY(!TitleOrder::agreesOnSample(swapped));
        QVERIFY(!TitleOrder::agreesOnSample({}));
    }

    // A title whose sort key is longer than the engine keeps of it is not ordered here.
    void keyTooLongForTheEngine()
    {
        const std::vector<QString> titles {QStringLiteral("Água"), QString(500, u'á')};
        QVERIFY(!TitleOrder::order(titles, {1, 2}));
    }
};

MIRZO_DATA_TEST_MAIN(TitleOrderTest)

#include "tst_titleorder.moc"
