#include "data/TitleOrder.h"

#include <QStringList>

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <thread>

namespace {
// The longest sort key the engine keeps of a title: its sort keeps (length / 4) * 6 bytes of a
// text of `length` UTF-16 bytes at least, 1,500 for the 500 characters of TITULO.
constexpr int engineKeyBytes = 1500;

// The title as the engine's UPPER makes it (each character on its own), without the trailing
// spaces the collation ignores.
icu::UnicodeString comparable(const QString &title)
{
    const icu::UnicodeString source(false, reinterpret_cast<const char16_t *>(title.constData()), int32_t(title.size()));
    icu::UnicodeString upper;
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1))
        upper.append(UChar32(u_toupper(source.char32At(i))));
    int32_t end = upper.length();
    while (end > 0 && upper.charAt(end - 1) == u' ')
        --end;
    upper.truncate(end);
    return upper;
}

std::unique_ptr<icu::Collator> rootCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(collator) : nullptr;
}

// The sort keys of a run of titles, one after another in `bytes`.
struct Keys
{
    std::string bytes;
    std::vector<std::uint32_t> ends;
    bool fits = true;
};

void makeKeys(const icu::Collator &collator, const std::vector<QString> &titles, std::size_t from, std::size_t to, Keys &keys)
{
    keys.ends.reserve(to - from);
    std::vector<uint8_t> key(engineKeyBytes + 1);
    for (std::size_t i = from; i < to; ++i) {
        const int32_t length = collator.getSortKey(comparable(titles[i]), key.data(), int32_t(key.size()));
        if (length <= 0 || length > engineKeyBytes) {
            keys.fits = false;
            return;
        }
        keys.bytes.append(reinterpret_cast<const char *>(key.data()), std::size_t(length));
        keys.ends.push_back(std::uint32_t(keys.bytes.size()));
    }
}

// Texts whose order shows the rules: ties after upper-casing or by canonical equivalence
// (broken by the number), trailing and inner spaces, accents after letters, signs and digits
// before letters, special casings, other scripts, marks and symbols.
const char16_t *const sample[] = {
    u"água", u"AGUA", u"ÁGUA", u"Agua viva", u"AGUAS", u"agua-viva", u"Água ", u"agua\u00a0viva", u"e\u0301", u"é",
    u"E", u"ê", u"Ê", u"ë", u"Straße", u"STRASSE", u"STRAẞE", u"ǆ", u"Ǆ", u"ǅ", u"ﬁm", u"FIM", u"ıİ", u"II", u"ΐ ς",
    u"ΙΣ", u"Ωω", u"Ω", u"10 anos", u"9 anos", u"1º", u"1o", u"½", u"(parêntese)", u"\"aspas\"", u"'apóstrofo",
    u"-hífen", u"_sublinhado", u"%", u"#", u"@", u"Ação", u"ACAO", u"AÇÃO", u"ação social", u"Ação-social", u"ñandu",
    u"NANDU", u"Øre", u"ORE", u"Æsir", u"AESIR", u"Łódź", u"LODZ", u"ђ", u"Ж", u"ж", u"中文", u"日本", u"가각", u"\u1100\u1161",
    u"कि", u"क", u"a\u20dd", u"😀", u"👩\u200d🔬", u"Ⅻ", u"ⓐ", u"𝐀", u"Ａ", u"ｱ", u"a\u0345", u"ᾳ", u"\u200bzero", u"zero",
    u"", u" ", u"  espaços  ", u"espaços",
};
} // namespace

namespace TitleOrder {

std::optional<std::vector<std::uint32_t>> order(const std::vector<QString> &titles, const std::vector<int> &keys)
{
    const std::unique_ptr<icu::Collator> collator = rootCollator();
    if (!collator)
        return std::nullopt;
    // The keys take about 3 µs a title: parts of them are made side by side.
    const std::size_t parts = std::clamp<std::size_t>(titles.size() / 4096, 1, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<Keys> made(parts);
    {
        std::vector<std::jthread> helpers;
        for (std::size_t part = 1; part < parts; ++part)
            helpers.emplace_back([&, part] {
                makeKeys(*collator, titles, titles.size() * part / parts, titles.size() * (part + 1) / parts, made[part]);
            });
        makeKeys(*collator, titles, 0, titles.size() / parts, made[0]);
    }
    std::vector<std::string_view> sortKeys;
    sortKeys.reserve(titles.size());
    for (const Keys &part : made) {
        if (!part.fits)
            return std::nullopt;
        std::uint32_t start = 0;
        for (const std::uint32_t end : part.ends) {
            sortKeys.push_back(std::string_view(part.bytes).substr(start, end - start));
            start = end;
        }
    }
    std::vector<std::uint32_t> places(titles.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = std::uint32_t(i);
    std::sort(places.begin(), places.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int byKey = sortKeys[a].compare(sortKeys[b]);
        return byKey != 0 ? byKey < 0 : keys[a] < keys[b];
    });
    return places;
}

QString sampleInEngineOrder()
{
    QStringList rows;
    int number = 0;
    for (const char16_t *text : sample) {
        const QString literal = QString::fromUtf16(text).replace(QLatin1Char('\''), QStringLiteral("''"));
        rows.append(QStringLiteral("SELECT CAST('%1' AS VARCHAR(40)) AS T, %2 AS N FROM RDB$DATABASE").arg(literal).arg(number++));
    }
    return QStringLiteral("SELECT N FROM (\n") + rows.join(QStringLiteral("\nUNION ALL ")) +
           QStringLiteral(")\nORDER BY UPPER(T) COLLATE UNICODE, N");
}

bool agreesOnSample(const std::vector<int> &engineOrder)
{
    std::vector<QString> texts;
    std::vector<int> numbers;
    for (const char16_t *text : sample) {
        numbers.push_back(int(texts.size()));
        texts.push_back(QString::fromUtf16(text));
    }
    const std::optional<std::vector<std::uint32_t>> ours = order(texts, numbers);
    return ours && std::equal(ours->begin(), ours->end(), engineOrder.begin(), engineOrder.end(),
                              [](std::uint32_t place, int number) { return int(place) == number; });
}

} // namespace TitleOrder
