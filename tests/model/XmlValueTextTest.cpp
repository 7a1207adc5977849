/*
 * Checks the conversions between values and their XML text in both directions. Floats go through a
 * table: each value is written, compared with the expected text, then read back and compared with
 * the value it started from. Integers and booleans are checked with single values at the edges of
 * what is accepted, and refused text has to come back as an empty optional, not as zero or false.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "model/XmlValueText.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(XmlValueText, FloatsUseSevenDigitsWhenTheyReadBackElseNine) {
    // One third to seven digits is 0.3333333, which reads back as a neighbouring float, so nine
    // digits are expected: 0.333333343. 0.1 survives seven digits and stays short.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        QString text;
    } cases[] = {
        {0, u"0"_s},
        {-0.0F, u"-0"_s},
        {50, u"50"_s},
        {0.46F, u"0.46"_s},
        {0.77F, u"0.77"_s},
        {1234.5F, u"1234.5"_s},
        {-2.5F, u"-2.5"_s},
        {0.1F, u"0.1"_s},
        {1.0F / 3, u"0.333333343"_s},
        {9999999, u"9999999"_s},
        {1e7F, u"1E+07"_s},
        {12345678, u"12345678"_s},
        {16777216, u"16777216"_s},
        {1.5e9F, u"1.5E+09"_s},
        {0.0001F, u"0.0001"_s},
        {0.00001F, u"1E-05"_s},
        {std::numeric_limits<float>::max(), u"3.40282347E+38"_s},
        {std::numeric_limits<float>::denorm_min(), u"1.401298E-45"_s},
        {inf, u"INF"_s},
        {-inf, u"-INF"_s},
        {std::numeric_limits<float>::quiet_NaN(), u"NaN"_s},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(XmlValueText::FromFloat(row.value), row.text);
        const std::optional<float> read = XmlValueText::ToFloat(row.text);
        ASSERT_TRUE(read.has_value());
        // NaN is unequal even to itself, so it needs its own check. The others are compared by
        // bits because 0 == -0 would hide a lost sign.
        if (std::isnan(row.value))
            EXPECT_TRUE(std::isnan(*read));
        else
            EXPECT_EQ(std::bit_cast<quint32>(*read), std::bit_cast<quint32>(row.value));
    }
}

TEST(XmlValueText, ReadingNumbersAcceptsTheInvariantFormsOnly) {
    EXPECT_EQ(XmlValueText::ToFloat(u" \n+5 "), 5.0F);
    EXPECT_EQ(XmlValueText::ToFloat(u"1.5e3"), 1500.0F);
    EXPECT_EQ(XmlValueText::ToFloat(u".5"), 0.5F);
    // Too small a number reads as zero and keeps its sign, while one too large for a float, such
    // as 1e50 below, is refused.
    EXPECT_EQ(XmlValueText::ToFloat(u"1e-50"), 0.0F);
    EXPECT_TRUE(std::signbit(XmlValueText::ToFloat(u"-1e-50").value()));
    for (const QString& text : {u""_s, u"abc"_s, u"1,5"_s, u"1e"_s, u"inf"_s, u"Infinity"_s, u"nan"_s,
                                u"0x10"_s, u"1e50"_s, u"+-1"_s})
        EXPECT_FALSE(XmlValueText::ToFloat(text).has_value()) << text.toStdString();

    EXPECT_EQ(XmlValueText::ToInt(u" 12\n"), 12);
    EXPECT_EQ(XmlValueText::ToInt(u"+7"), 7);
    EXPECT_EQ(XmlValueText::ToInt(u"2147483647"), std::numeric_limits<qint32>::max());
    EXPECT_EQ(XmlValueText::ToInt(u"-2147483648"), std::numeric_limits<qint32>::min());
    // The second and third texts lie one past either end of the 32-bit range; the last is a digit,
    // but not an ASCII one.
    for (const QString& text :
         {u""_s, u"2147483648"_s, u"-2147483649"_s, u"1.0"_s, u"1e3"_s, u"12a"_s, u"+-1"_s, u"- 1"_s, u"٣"_s})
        EXPECT_FALSE(XmlValueText::ToInt(text).has_value()) << text.toStdString();
    EXPECT_EQ(XmlValueText::FromInt(-42), u"-42"_s);
}

TEST(XmlValueText, BooleansAreTrueFalseOneOrZero) {
    EXPECT_EQ(XmlValueText::ToBool(u"true"), true);
    EXPECT_EQ(XmlValueText::ToBool(u" 1 "), true);
    EXPECT_EQ(XmlValueText::ToBool(u"false"), false);
    EXPECT_EQ(XmlValueText::ToBool(u"0"), false);
    for (const QString& text : {u""_s, u"True"_s, u"yes"_s, u"2"_s})
        EXPECT_FALSE(XmlValueText::ToBool(text).has_value()) << text.toStdString();
    EXPECT_EQ(XmlValueText::FromBool(true), u"true"_s);
    EXPECT_EQ(XmlValueText::FromBool(false), u"false"_s);
}
