#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// The number forms of the editor's fields and table cells other than money (model/Money). What the
// editor writes is one invariant form with a decimal point, whatever the device's language; what the
// user types may use the point or the decimal separator of the user's locale. Group separators are
// refused rather than read as nothing, so that "12,5" never becomes 125. A reader returns none for text
// it cannot read.
class FieldFormat {
public:
    // At most seven significant digits, no trailing zeros: 50, 33.3, 1E+07.
    static QString FormatFloat(float value);
    // White space around, a sign, one decimal separator and an exponent are accepted.
    static std::optional<float> ParseFloat(const QString& text, const QLocale& locale = QLocale());

    // Plain digits with a leading minus sign when negative.
    static QString FormatInteger(qint32 value);
    // A 32-bit whole number with white space around it and a leading sign, nothing else.
    static std::optional<qint32> ParseInteger(const QString& text);
};

}  // namespace Zelvat
