#include "data/TextFold.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace {
// The ICU text of a Qt one without copying: both are UTF-16.
icu::UnicodeString aliased(QStringView text)
{
    return icu::UnicodeString(false, reinterpret_cast<const char16_t *>(text.data()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

const icu::Normalizer2 &normalizer(bool composing)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *form = composing ? icu::Normalizer2::getNFCInstance(status)
                                             : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || !form)
        throw std::runtime_error(std::string("ICU normalization is unavailable: ") + u_errorName(status));
    return *form;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

namespace TextFold {

QString caseAndAccents(QStringView text)
{
    if (isAscii(text)) {
        QString folded(text.size(), Qt::Uninitialized);
        QChar *out = folded.data();
        for (const QChar c : text)
            *out++ = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
        return folded;
    }
    icu::UnicodeString upper;
    const icu::UnicodeString source = aliased(text);
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1))
        upper.append(UChar32(u_toupper(source.char32At(i))));
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = normalizer(false).normalize(upper, status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
    }
    const icu::UnicodeString composed = normalizer(true).normalize(bare, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU normalization failed: ") + u_errorName(status));
    return fromIcu(composed);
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
        key.append(QStringView(folded).mid(i, U16_LENGTH(c)));
    }
    return key;
}

} // namespace TextFold
