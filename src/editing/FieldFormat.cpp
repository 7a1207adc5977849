#include "editing/FieldFormat.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Digits (commas allowed between and after them), an optional fraction, an optional exponent.
const QRegularExpression FloatPattern(
    u"^[+-]?(?:[0-9][0-9,]*(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"_s);
const QRegularExpression IntegerPattern(u"^[+-]?[0-9]+$"_s);

// The matched text without what std::from_chars does not take: a leading plus sign and commas.
std::string ForFromChars(const QString& matched) {
    QString text = matched;
    text.remove(u',');
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    return text.toStdString();
}

template <class Number>
std::optional<Number> Convert(const QString& text, const QRegularExpression& pattern) {
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    const std::string chars = ForFromChars(trimmed);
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

std::optional<qint32> FieldFormat::ParseMoney(const QString& text) {
    const std::optional<float> units = ParseFloat(text);
    if (!units)
        return std::nullopt;
    const float hundredths = std::trunc(*units * 100.0F);
    // 2^31 is exactly representable as a float; every float below it and at or above -2^31 fits.
    if (!(hundredths >= -2147483648.0F && hundredths < 2147483648.0F))
        return std::nullopt;
    return static_cast<qint32>(hundredths);
}

QString FieldFormat::FormatFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data()).replace(u'e', u'E');
}

std::optional<float> FieldFormat::ParseFloat(const QString& text) {
    const std::optional<float> value = Convert<float>(text, FloatPattern);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString FieldFormat::FormatInteger(qint32 value) {
    return QString::number(value);
}

std::optional<qint32> FieldFormat::ParseInteger(const QString& text) {
    return Convert<qint32>(text, IntegerPattern);
}

}  // namespace Zelvat
