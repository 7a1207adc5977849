/*
 * Converts the editor's numbers to text and back. Both parsers go through Convert: a pattern
 * decides which spellings count as a number, then std::from_chars reads the whole string without
 * regard to the locale. A text that fails either step gives nullopt, so callers must tell
 * "unreadable" from zero.
 */
#include "editing/FieldFormat.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>

#include "model/Money.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QRegularExpression FloatPattern(u"^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"_s);
const QRegularExpression IntegerPattern(u"^[+-]?[0-9]+$"_s);

template <class Number>
std::optional<Number> Convert(const QString& text, const QRegularExpression& pattern) {
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // std::from_chars takes no leading plus sign.
    const std::string chars = (text.startsWith(u'+') ? text.mid(1) : text).toStdString();
    Number value{};
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    // A number too large for the type passes the pattern and fails here: 2147483648 as a qint32
    // sets an error.
    if (error != std::errc() || end != chars.data() + chars.size())
        return std::nullopt;
    return value;
}
}  // namespace

QString FieldFormat::FormatFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    // Seven digits hide the float's binary remainder: 33.3f is stored as about 33.2999992 and
    // still prints as 33.3.
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data()).replace(u'e', u'E');
}

std::optional<float> FieldFormat::ParseFloat(const QString& text, const QLocale& locale) {
    const std::optional<float> value = Convert<float>(Money::WithDecimalPoint(text, locale), FloatPattern);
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
