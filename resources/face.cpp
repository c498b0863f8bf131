/*
 * Holds the face that the drawings read and writes a congress's dates in Portuguese, English and
 * compact form. The current face starts as a copy of the demo's and setFace replaces it, so it has
 * to be set before the pictures are drawn.
 */
#include "face.h"

#include "painting.h"

namespace art {

namespace {
Face current = demoFace();

const char *const monthsPt[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const monthsEn[] = {"January", "February", "March", "April", "May", "June", "July",
                                "August", "September", "October", "November", "December"};

// Months count from 1 to 12, as in en; other numbers would read outside the table.
QString pt(int month)
{
    return QString::fromUtf8(monthsPt[month - 1]);
}

QString en(int month)
{
    return QString::fromLatin1(monthsEn[month - 1]);
}

// Pads to two digits for the compact form: 9 becomes "09".
QString two(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
} // namespace

const Face &demoFace()
{
    static const Face demo {QStringLiteral("MIRZO 2012"),
                            QStringLiteral("III Congresso Multidisciplinar de Pesquisa e Extensão"),
                            QStringLiteral("3rd Multidisciplinary Congress on Research and Outreach"),
                            QStringLiteral("15 a 17 de outubro de 2012"),
                            QStringLiteral("October 15–17, 2012"),
                            QStringLiteral("15–17 · 10 · 2012"),
                            QStringLiteral("Santa Rita do Mirzo"),
                            QStringLiteral("Brasil"),
                            QColor(0xA3, 0xC6, 0x34),
                            QImage(),
                            true};
    return demo;
}

// The reference is to the shared face itself, so what it shows changes with the next setFace.
const Face &face()
{
    return current;
}

void setFace(const Face &face)
{
    current = face;
}

// The cases go from the most in common to the least, and each names a shared month or year once.
// The order matters: a single day would also pass the second test and come out as "15 a 15".
Dates datesOf(int y1, int m1, int d1, int y2, int m2, int d2)
{
    if (y1 == y2 && m1 == m2 && d1 == d2)
        return {QStringLiteral("%1 de %2 de %3").arg(d1).arg(pt(m1)).arg(y1), QStringLiteral("%1 %2, %3").arg(en(m1)).arg(d1).arg(y1),
                QStringLiteral("%1 · %2 · %3").arg(two(d1), two(m1)).arg(y1)};
    if (y1 == y2 && m1 == m2)
        return {QStringLiteral("%1 a %2 de %3 de %4").arg(d1).arg(d2).arg(pt(m1)).arg(y1),
                QStringLiteral("%1 %2–%3, %4").arg(en(m1)).arg(d1).arg(d2).arg(y1),
                QStringLiteral("%1–%2 · %3 · %4").arg(two(d1), two(d2), two(m1)).arg(y1)};
    // September 30 to October 2, 2012 gives "30 de setembro a 2 de outubro de 2012" and "30 · 09 –
    // 02 · 10 · 2012".
    if (y1 == y2)
        return {QStringLiteral("%1 de %2 a %3 de %4 de %5").arg(d1).arg(pt(m1)).arg(d2).arg(pt(m2)).arg(y1),
                QStringLiteral("%1 %2 – %3 %4, %5").arg(en(m1)).arg(d1).arg(en(m2)).arg(d2).arg(y1),
                QStringLiteral("%1 · %2 – %3 · %4 · %5").arg(two(d1), two(m1), two(d2), two(m2)).arg(y1)};
    // Only here do the years differ, so both are written out.
    return {QStringLiteral("%1 de %2 de %3 a %4 de %5 de %6").arg(d1).arg(pt(m1)).arg(y1).arg(d2).arg(pt(m2)).arg(y2),
            QStringLiteral("%1 %2, %3 – %4 %5, %6").arg(en(m1)).arg(d1).arg(y1).arg(en(m2)).arg(d2).arg(y2),
            QStringLiteral("%1 · %2 · %3 – %4 · %5 · %6").arg(two(d1), two(m1)).arg(y1).arg(two(d2), two(m2)).arg(y2)};
}

} // namespace art
