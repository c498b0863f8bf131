// Folding against the engine: for hostile texts (accents, special casings, marks that are not
// accents, compatibility forms, emoji, control characters) a text holds another under the
// engine's accent- and case-insensitive LIKE exactly when its folded form holds the other's.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/TextFold.h"
#include "data/UdtmMain.h"

namespace {
// Checks TextFold against the database engine: each text of this table is paired with each one,
// itself included, and the engine's LIKE must give the same answer as a plain string comparison of
// the folded forms. escaped() and engineLike() turn a pair into that query, while the nameKey
// tests ask the engine nothing and compare keys with keys or with a literal. The data module
// engineLike() goes through exists only between initTestCase() and cleanupTestCase().
const QStringList hostileTexts{
    QStringLiteral("José da Silva"), QStringLiteral("JOSE DA SILVA"), QStringLiteral("Ágá"), QStringLiteral("d'Ávila"),
    QStringLiteral("Straße"), QStringLiteral("STRASSE"), QStringLiteral("ẞ"), QStringLiteral("ǅ ǆ Ǆ ǲ"),
    QStringLiteral("ﬁﬀ"), QStringLiteral("FI"), QStringLiteral("æøłđħ"), QStringLiteral("ÆOLDH"),
    QStringLiteral("ıİ"), QStringLiteral("II"), QStringLiteral("ΐ ς Σ"), QStringLiteral("ΙΣ"),
    QStringLiteral("ᾳ α\u0345"), QStringLiteral("ΑΙ"), QStringLiteral("कि"), QStringLiteral("क"),
    QStringLiteral("a\u20dd"), QStringLiteral("e\u0301 é"), QStringLiteral("ǰ J\u030c"), QStringLiteral("J"),
    QStringLiteral("K Å"), QStringLiteral("KA"), QStringLiteral("ª ² ŉ ŀ"), QStringLiteral("A2N"),
    QStringLiteral("𝐀 Ａ ａ ｱ"), QStringLiteral("A"), QStringLiteral("가각"), QStringLiteral("\u1100\u1161"),
    QStringLiteral("Ⅻ ⓐ"), QStringLiteral("ⅻ Ⓐ"), QStringLiteral("😀 👩‍🔬"), QStringLiteral("\u00a0\u200b\t"),
    QStringLiteral("\x01\x1f\x7f"), QStringLiteral("'\"\\%_"), QStringLiteral("Ação Água"), QStringLiteral("ACAO"),
    QStringLiteral("ÇÃÕ ñ ü"), QStringLiteral("CAO NU"), QStringLiteral("Ωω Ω"), QStringLiteral("ΩΩ"),
};

// The pattern that matches `text` literally, with "\" as the escape character.
QString escaped(const QString &text)
{
    // The escape character itself must be escaped too, or it would swallow the character after it:
    // \%_ becomes \\\%\_. Going by single QChar is enough, as neither half of a surrogate pair can
    // equal one of the three signs.
    QString pattern;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            pattern += u'\\';
        pattern += c;
    }
    return pattern;
}

// RDB$DATABASE holds one row, so the query gives one key when the LIKE holds and none when it
// doesn't. The casts give the bare parameters a type, and their 200 characters must hold the
// escaped pattern with its wildcards.
bool engineLike(const QString &text, const QString &pattern)
{
    const Query query{QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE CAST(? AS VARCHAR(200)) COLLATE UNICODE_CI_AI "
                                     "LIKE CAST(? AS VARCHAR(200)) ESCAPE '\\'"),
                      {text, pattern}, std::nullopt};
    return !dtmMain->IBqryPesquisa->readKeys(query).empty();
}
} // namespace

class TextFoldTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::createDataModule(); }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    // Every text against every other, as the whole value and anywhere inside it.
    void foldingMatchesTheEngine()
    {
        int held = 0;
        for (const QString &text : hostileTexts) {
            const QString folded = TextFold::caseAndAccents(text);
            for (const QString &other : hostileTexts) {
                const QString otherFolded = TextFold::caseAndAccents(other);
                const QString what = text + QStringLiteral(" / ") + other + QStringLiteral(" folded ") + folded
                                     + QStringLiteral(" / ") + otherFolded;
                // With a wildcard on both sides LIKE asks for containment; without them, below, it
                // must match the whole value, which is compared with equality of the folded forms.
                QVERIFY2(engineLike(text, QLatin1Char('%') + escaped(other) + QLatin1Char('%')) == folded.contains(otherFolded),
                         qPrintable(what));
                QVERIFY2(engineLike(text, escaped(other)) == (folded == otherFolded), qPrintable(what));
                // Adds one for a pair that matches; a text paired with itself would match in any
                // case and is left out.
                held += folded.contains(otherFolded) && text != other;
            }
        }
        // Enough pairs meet for the table to prove something.
        QVERIFY2(held > 15, qPrintable(QString::number(held)));
    }

    void nameKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("same");
        QTest::newRow("case and accents") << "José da Silva" << "JOSE DA SILVA";
        QTest::newRow("punctuation") << "Silva, J." << "SILVA J";
        QTest::newRow("spacing") << " silva \t j\u00a0" << "SILVA J";
        // The hyphen must count as a blank and the apostrophe as nothing at all.
        QTest::newRow("hyphen and apostrophe") << "Ana-Maria D'Ávila" << "ANA MARIA DAVILA";
        QTest::newRow("invisible characters") << "Sil\u200bva\x01" << "SILVA";
    }
    void nameKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, same);
        // Both spellings go through nameKey(), so a row says that they share a key, not what the
        // key looks like.
        QCOMPARE(TextFold::nameKey(name), TextFold::nameKey(same));
    }

    void nameKeysKeepDifferentNamesApart()
    {
        // A key that dropped the Greek letter along with the accent would make these two names
        // one.
        QVERIFY(TextFold::nameKey(u"Silva") != TextFold::nameKey(u"Silvã Ω"));
        QVERIFY(TextFold::nameKey(u"Souza") != TextFold::nameKey(u"Sousa"));
        // The literal pins the key itself: ß is kept and not widened to SS.
        QCOMPARE(TextFold::nameKey(u"Straße"), QStringLiteral("STRAßE"));
    }
};

MIRZO_DATA_TEST_MAIN(TextFoldTest)

#include "tst_textfold.moc"
