#include "editing/FieldFormat.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Digits with an optional fraction, or a fraction alone, after an optional sign. The fraction is
// captured apart so that money can be read from its digits.
const QRegularExpression DecimalPattern(u"^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"_s);
const QRegularExpression FloatPattern(u"^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"_s);
const QRegularExpression IntegerPattern(u"^[+-]?[0-9]+$"_s);

// The trimmed text with the locale's decimal separator written as a point. A point always counts as a
// decimal separator too, so text holding both kinds reads as two separators and is refused.
QString WithDecimalPoint(const QString& text, const QLocale& locale) {
    QString trimmed = text.trimmed();
    const QString separator = locale.decimalPoint();
    if (separator != u"."_s && !separator.isEmpty())
        trimmed.replace(separator, u"."_s);
    return trimmed;
}

template <class Number>
std::optional<Number> Convert(const QString& text, const QRegularExpression& pattern) {
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // std::from_chars takes no leading plus sign.
    const std::string chars = (text.startsWith(u'+') ? text.mid(1) : text).toStdString();
    Number value{};
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (error != std::errc() || end != chars.data() + chars.size())
        return std::nullopt;
    return value;
}
}  // namespace

QString FieldFormat::FormatMoney(qint32 hundredths) {
    return FormatFloat(static_cast<float>(hundredths) * 0.01F);
}

std::optional<qint32> FieldFormat::ParseMoney(const QString& text, const QLocale& locale) {
    const QRegularExpressionMatch match = DecimalPattern.match(WithDecimalPoint(text, locale));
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

QString FieldFormat::FormatFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data()).replace(u'e', u'E');
}

std::optional<float> FieldFormat::ParseFloat(const QString& text, const QLocale& locale) {
    const std::optional<float> value = Convert<float>(WithDecimalPoint(text, locale), FloatPattern);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString FieldFormat::FormatInteger(qint32 value) {
    return QString::number(value);
}

std::optional<qint32> FieldFormat::ParseInteger(const QString& text) {
    return Convert<qint32>(text.trimmed(), IntegerPattern);
}

}  // namespace Zelvat
