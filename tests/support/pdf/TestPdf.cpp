/*
 * Builds the PDF in memory in two passes: first the bodies of all objects, then the file around
 * them, noting the byte offset of each for the cross-reference table. Object numbers are fixed by
 * position, so objects can refer to later ones.
 */
#include "TestPdf.h"

#include <QList>

namespace TestPdf {

QByteArray withPages(const QStringList &pages)
{
    QList<QByteArray> objects; // object n is objects[n - 1]
    const int count = static_cast<int>(pages.size());
    // Catalog and page tree are 1 and 2, then each page takes two numbers, itself and its content.
    // Two pages give pages 3 and 5, contents 4 and 6, font 7.
    const int font = 3 + 2 * count;
    QByteArray kids;
    for (int i = 0; i < count; ++i)
        kids += QByteArray::number(3 + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>";
    for (int i = 0; i < count; ++i) {
        QByteArray text = pages.at(i).toLatin1();
        // The backslash goes first, or those added before the parentheses would be doubled.
        text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        const QByteArray stream = "BT /F1 14 Tf 72 770 Td (" + text + ") Tj ET";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 "
                       + QByteArray::number(font) + " 0 R >> >> /Contents " + QByteArray::number(4 + 2 * i) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    }
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int n = 1; n <= objects.size(); ++n) {
        offsets << pdf.size();
        pdf += QByteArray::number(n) + " 0 obj\n" + objects.at(n - 1) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes: ten digits of offset and ten more characters, line end
    // included.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace TestPdf
