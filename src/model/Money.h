#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// Amounts of money: whole numbers of hundredths of the currency unit, shown in whole units with
// decimals. One form everywhere an amount is shown (the editor's fields, the clock, the viewers, the
// page): a point as decimal separator, no group separators, no trailing zeros, at most seven significant
// digits. What the user types may use the point or the decimal separator of the user's locale.
class Money {
public:
    // 250 is "2.5", 1 is "0.01", 2000000000 is "2E+07".
    static QString Format(qint32 hundredths);
    // A prize in whole currency units as decimal digits; "-" for one beyond every number.
    static QString FormatWholeUnits(float units);

    // The typed amount in hundredths, read from its digits: 4.99 is 499 and digits past the hundredths
    // are dropped (4.999 is 499). White space around and a leading sign are accepted; group separators
    // and exponents are refused rather than read as something else ("12,5" is never 125). None for text
    // that is no amount or whose hundredths do not fit in 32 bits.
    static std::optional<qint32> Parse(const QString& text, const QLocale& locale = QLocale());

    // Typed text trimmed, with the locale's decimal separator written as a point; the editor's other
    // numbers are typed the same way. A point always counts as a decimal separator too, so text holding
    // both kinds reads as two separators and is refused.
    static QString WithDecimalPoint(const QString& text, const QLocale& locale);
};

}  // namespace Zelvat
