#pragma once

#include <QByteArray>
#include <QString>

// A long text held compressed while the image is made (zlib, through qCompress): the abstracts
// of a whole archive, kept from the reading of the source to the writing of the pages and the
// programme, take a fraction of their size. A text that does not shrink is held as it is.
class PackedText
{
public:
    PackedText() = default;
    explicit PackedText(const QString &text);

    bool isEmpty() const { return m_size == 0; }
    // The size of its UTF-8, in bytes.
    qsizetype size() const { return m_size; }
    QByteArray utf8() const;
    QString text() const { return QString::fromUtf8(utf8()); }

private:
    QByteArray m_bytes; // compressed, or the UTF-8 itself
    qsizetype m_size = 0;
    bool m_compressed = false;
};
