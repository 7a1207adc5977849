/*
 * Converts single values between C++ types and their text in XML, independent of the locale.
 * Writing a float tries a short form and reads it back through ToFloat to see whether it is exact.
 * Reading trims the text, filters its characters and leaves the grammar to from_chars, and a
 * failure comes back as an empty optional.
 */
#include "model/XmlValueText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {

// The general format drops trailing zeros and turns to an exponent when the number has more whole
// digits than asked for. to_chars adds no terminating null, so the length comes from the returned
// pointer.
QString GeneralForm(float value, int significantDigits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    return text.replace(u'e', u'E');
}

// Compares bits, because == would take -0 and 0 for the same value.
bool ReadsBackAs(const QString& text, float value) {
    const std::optional<float> read = XmlValueText::ToFloat(text);
    return read && std::bit_cast<quint32>(*read) == std::bit_cast<quint32>(value);
}

// XML counts just these four as white space; QChar::isSpace would also accept others, such as a
// no-break space.
bool IsXmlWhiteSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QStringView TrimXmlWhiteSpace(QStringView text) {
    while (!text.isEmpty() && IsXmlWhiteSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsXmlWhiteSpace(text.back()))
        text.chop(1);
    return text;
}

// The number characters as ASCII, the leading plus sign dropped (from_chars takes none); empty when
// anything else (letters such as "inf" or "0x") is present.
std::string NumberCharacters(QStringView text, bool allowFraction) {
    if (text.startsWith(u'+')) {
        text = text.sliced(1);
        // Without this check "+-5" would lose its plus sign and be read as -5.
        if (text.startsWith(u'-'))
            return {};
    }
    std::string ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool fraction = c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
        const bool sign = c == u'-';
        // Only the kind of character is checked, not its place: "5-3" passes here and fails in
        // Parse.
        if (!digit && !(allowFraction ? fraction : sign))
            return {};
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    return ascii;
}

template <class Number>
std::from_chars_result Parse(const std::string& ascii, Number& value) {
    const char* end = ascii.data() + ascii.size();
    std::from_chars_result result = std::from_chars(ascii.data(), end, value);
    // from_chars reports success when it stops early, as in "1.5.2" after 1.5, so anything left
    // over is made an error.
    if (result.ec == std::errc{} && result.ptr != end)
        result.ec = std::errc::invalid_argument;
    return result;
}

}  // namespace

QString XmlValueText::FromFloat(float value) {
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    QString text = GeneralForm(value, 7);
    // 16777216 shows the need: 7 digits give 1.677722E+07, which reads back as 16777220, so the
    // 9-digit form 16777216 is used.
    return ReadsBackAs(text, value) ? text : GeneralForm(value, 9);
}

QString XmlValueText::FromInt(qint32 value) {
    return QString::number(value);
}

QString XmlValueText::FromBool(bool value) {
    return value ? u"true"_s : u"false"_s;
}

std::optional<float> XmlValueText::ToFloat(QStringView text) {
    text = TrimXmlWhiteSpace(text);
    if (text == u"INF")
        return std::numeric_limits<float>::infinity();
    if (text == u"-INF")
        return -std::numeric_limits<float>::infinity();
    if (text == u"NaN")
        return std::numeric_limits<float>::quiet_NaN();
    const std::string ascii = NumberCharacters(text, true);
    if (ascii.empty())
        return std::nullopt;
    float value = 0;
    const std::errc error = Parse(ascii, value).ec;
    if (error == std::errc{})
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range is either too large (no float) or too small (a zero of the same sign).
    double wide = 0;
    if (Parse(ascii, wide).ec == std::errc{} && std::fabs(wide) < 1)
        return std::signbit(wide) ? -0.0F : 0.0F;
    return std::nullopt;
}

std::optional<qint32> XmlValueText::ToInt(QStringView text) {
    // With fractions off, "12.0" and "1e3" give none and are not rounded or expanded.
    const std::string ascii = NumberCharacters(TrimXmlWhiteSpace(text), false);
    if (ascii.empty())
        return std::nullopt;
    qint32 value = 0;
    if (Parse(ascii, value).ec != std::errc{})
        return std::nullopt;
    return value;
}

std::optional<bool> XmlValueText::ToBool(QStringView text) {
    // The comparison is exact, so "True" gives none.
    text = TrimXmlWhiteSpace(text);
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return std::nullopt;
}

}  // namespace Zelvat
