#include "PackedText.h"

namespace {
// The fastest of zlib's levels: the reading of the source stays as fast, and text still shrinks
// to about a third.
constexpr int level = 1;
// Below this a text is held as it is: zlib's own bytes would take what compression gains.
constexpr qsizetype smallest = 128;
} // namespace

PackedText::PackedText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    m_size = utf8.size();
    if (m_size >= smallest) {
        QByteArray packed = qCompress(utf8, level);
        if (packed.size() < m_size) {
            packed.squeeze();
            m_bytes = std::move(packed);
            m_compressed = true;
            return;
        }
    }
    m_bytes = utf8;
    m_bytes.squeeze(); // toUtf8 reserves three bytes a character
}

QByteArray PackedText::utf8() const
{
    return m_compressed ? qUncompress(m_bytes) : m_bytes;
}
