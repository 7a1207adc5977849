#include "model/Money.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Digits with an optional fraction, or a fraction alone, after an optional sign; the fraction apart, so
// that the amount is read from its digits and never through a float.
const QRegularExpression AmountPattern(u"^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"_s);

template <class... Format>
QString Written(float value, Format... format) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}
}  // namespace

QString Money::Format(qint32 hundredths) {
    return Written(static_cast<float>(hundredths) * 0.01F, std::chars_format::general, 7).replace(u'e', u'E');
}

QString Money::FormatWholeUnits(float units) {
    if (!std::isfinite(units))
        return u"-"_s;
    if (units == 0.0F)
        units = 0.0F;  // no "-0"
    return Written(units, std::chars_format::fixed, 0);
}

QString Money::WithDecimalPoint(const QString& text, const QLocale& locale) {
    QString trimmed = text.trimmed();
    const QString separator = locale.decimalPoint();
    if (separator != u"."_s && !separator.isEmpty())
        trimmed.replace(separator, u"."_s);
    return trimmed;
}

std::optional<qint32> Money::Parse(const QString& text, const QLocale& locale) {
    const QRegularExpressionMatch match = AmountPattern.match(WithDecimalPoint(text, locale));
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // 2^31 hundredths is the first amount beyond 32 bits on either side but one: the negative limit.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 hundredths = 0;
    for (const QChar digit : whole) {
        hundredths = hundredths * 10 + digit.digitValue();
        if (hundredths * 100 > limit)
            return std::nullopt;
    }
    hundredths *= 100;
    for (int place = 0; place < 2; ++place)
        hundredths += (place < fraction.size() ? fraction.at(place).digitValue() : 0) * (place == 0 ? 10 : 1);
    const bool negative = match.captured(1) == u"-"_s;
    if (hundredths > limit || (hundredths == limit && !negative))
        return std::nullopt;
    return static_cast<qint32>(negative ? -hundredths : hundredths);
}

}  // namespace Zelvat
