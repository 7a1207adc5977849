#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// The invariant text forms of the values in stored XML. Parsing accepts surrounding XML white space and
// returns none for text that does not convert.
class XmlValueText {
public:
    // 7 significant digits when they read back to the same float, else 9; trailing zeros dropped; the
    // exponent form (1E+07, 1E-05) where the %G style uses it; infinities as INF and -INF, not-a-number as
    // NaN, negative zero as -0.
    static QString FromFloat(float value);
    static QString FromInt(qint32 value);
    static QString FromBool(bool value);

    // Decimal or exponent form with an optional sign, or INF, -INF, NaN. Too large to be a float is none;
    // too small to be one reads as zero.
    static std::optional<float> ToFloat(QStringView text);
    // Decimal with an optional sign; none when it does not fit 32 bits.
    static std::optional<qint32> ToInt(QStringView text);
    // "true", "false", "1" or "0".
    static std::optional<bool> ToBool(QStringView text);
};

}  // namespace Zelvat
