/*
 * Folds text by one of two paths that must agree: a table lookup when every character is below
 * U+0300, and the full ICU sequence otherwise. The table is filled by that same ICU sequence, so
 * both give equal results. nameKey folds first and then filters the folded text. A failure
 * reported by ICU is thrown as std::runtime_error.
 */
#include "data/TextFold.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <stdexcept>

namespace {
// The ICU text of a Qt one without copying: both are UTF-16.
icu::UnicodeString aliased(QStringView text)
{
    // The result borrows the characters, so the text behind the view must outlive it.
    return icu::UnicodeString(false, reinterpret_cast<const char16_t *>(text.data()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

const icu::Normalizer2 &normalizer(bool composing)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns these shared instances; callers must not delete them.
    const icu::Normalizer2 *form = composing ? icu::Normalizer2::getNFCInstance(status)
                                             : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || !form)
        throw std::runtime_error(std::string("ICU normalization is unavailable: ") + u_errorName(status));
    return *form;
}

// Below the combining marks (U+0300), a text folds character by character: no character there
// combines with its neighbours, so each one's folded form is looked up.
constexpr char16_t firstCombining = 0x300;

QString foldedWithIcu(QStringView text);

const std::array<QString, firstCombining> &foldedSingles()
{
    // Built on first use, once even with several threads; if building throws, the next call tries
    // again.
    static const std::array<QString, firstCombining> table = [] {
        std::array<QString, firstCombining> folded;
        for (char16_t c = 0; c < firstCombining; ++c)
            folded[c] = foldedWithIcu(QStringView(&c, 1));
        return folded;
    }();
    return table;
}

bool belowCombining(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= firstCombining)
            return false;
    return true;
}

QString foldedWithIcu(QStringView text)
{
    icu::UnicodeString upper;
    const icu::UnicodeString source = aliased(text);
    // Steps by code point, so a surrogate pair is upper-cased whole and not as two halves.
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1))
        upper.append(UChar32(u_toupper(source.char32At(i))));
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = normalizer(false).normalize(upper, status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        // For "ç": upper-cased to "Ç", decomposed to "C" and U+0327, and only "C" is kept.
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
    }
    // Joins again what decomposing split but the filter kept, such as a Hangul syllable's letters.
    // ICU does nothing once status holds a failure, so the one check below covers both
    // normalizations.
    const icu::UnicodeString composed = normalizer(true).normalize(bare, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU normalization failed: ") + u_errorName(status));
    return fromIcu(composed);
}
} // namespace

namespace TextFold {

QString caseAndAccents(QStringView text)
{
    if (!belowCombining(text))
        return foldedWithIcu(text);
    const std::array<QString, firstCombining> &singles = foldedSingles();
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        // ASCII letters skip the table: "a" is 97, and 97 - 32 gives 65, "A".
        if (c.unicode() < 0x80)
            folded.append(c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c);
        else
            folded.append(singles[c.unicode()]);
    }
    return folded;
}

QString nameKey(QStringView text)
{
    const QString folded = caseAndAccents(text);
    QString key;
    key.reserve(folded.size());
    const icu::UnicodeString source = aliased(folded);
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1)) {
        const UChar32 c = source.char32At(i);
        const int32_t category = U_MASK(u_charType(c));
        if ((category & (U_GC_P_MASK | U_GC_Z_MASK | U_GC_CC_MASK | U_GC_CF_MASK)) || u_isUWhiteSpace(c))
            continue;
        // The index i fits both strings because source aliases folded. A name made only of
        // punctuation and spaces gives an empty key.
        key.append(QStringView(folded).mid(i, U16_LENGTH(c)));
    }
    return key;
}

} // namespace TextFold
