#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// The number forms of the editor's fields and table cells: one invariant form with a decimal point,
// whatever the device's language. A reader returns none for text it cannot read.
class FieldFormat {
public:
    // Hundredths of the currency unit shown in whole units: 250 is "2.5".
    static QString FormatMoney(qint32 hundredths);
    // The typed amount times 100, truncated toward zero; none when that does not fit in 32 bits.
    static std::optional<qint32> ParseMoney(const QString& text);

    // At most seven significant digits, no trailing zeros: 50, 33.3, 1E+07.
    static QString FormatFloat(float value);
    // White space around, a sign, commas between digits, a decimal point and an exponent are accepted.
    static std::optional<float> ParseFloat(const QString& text);

    // Plain digits with a leading minus sign when negative.
    static QString FormatInteger(qint32 value);
    // A 32-bit whole number with white space around it and a leading sign, nothing else.
    static std::optional<qint32> ParseInteger(const QString& text);
};

}  // namespace Zelvat
