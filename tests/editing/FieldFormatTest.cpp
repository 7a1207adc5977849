#include "editing/FieldFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr std::optional<qint32> None = std::nullopt;
}

TEST(FieldFormatTest, WritesMoneyInWholeUnitsWithAPoint) {
    const std::pair<qint32, QString> cases[] = {
        {200, u"2"_s},   {250, u"2.5"_s},           {1, u"0.01"_s},           {0, u"0"_s},
        {-300, u"-3"_s}, {12345678, u"123456.8"_s}, {2000000000, u"2E+07"_s},
    };
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(FieldFormat::FormatMoney(hundredths), text) << hundredths;
}

TEST(FieldFormatTest, ReadsMoneyTimesAHundredTruncated) {
    const std::pair<QString, std::optional<qint32>> cases[] = {
        {u"2.5"_s, 250},
        {u"2.499"_s, 249},
        {u"0.015"_s, 1},
        {u"-3"_s, -300},
        {u"  +2 "_s, 200},
        {u"1,000"_s, 100000},
        {u"1e2"_s, 10000},
        {u".5"_s, 50},
        {u"5."_s, 500},
        {u"-21474836.48"_s, std::numeric_limits<qint32>::min()},
        // Hundredths that do not fit in 32 bits are refused like letters.
        {u"21474836.48"_s, None},
        {u"1e9"_s, None},
        {u"inf"_s, None},
        {u"nan"_s, None},
        {u""_s, None},
        {u"abc"_s, None},
        {u"2,5.1.0"_s, None},
        {u"2 5"_s, None},
        {u",5"_s, None},
    };
    for (const auto& [text, hundredths] : cases)
        EXPECT_EQ(FieldFormat::ParseMoney(text), hundredths) << text.toStdString();
}

TEST(FieldFormatTest, WritesAndReadsPercentages) {
    EXPECT_EQ(FieldFormat::FormatFloat(50.0F), u"50"_s);
    EXPECT_EQ(FieldFormat::FormatFloat(33.3F), u"33.3"_s);
    EXPECT_EQ(FieldFormat::FormatFloat(-0.0F), u"-0"_s);
    EXPECT_EQ(FieldFormat::ParseFloat(u"1e2"_s), 100.0F);
    EXPECT_EQ(FieldFormat::ParseFloat(u" 33.3 "_s), 33.3F);
    EXPECT_EQ(FieldFormat::ParseFloat(u"1,5"_s), 15.0F)
        << "a comma groups digits, it is no decimal separator";
    EXPECT_EQ(FieldFormat::ParseFloat(u"1e50"_s), std::nullopt) << "out of range";
    EXPECT_EQ(FieldFormat::ParseFloat(u"12%"_s), std::nullopt);
}

TEST(FieldFormatTest, ReadsOnlyPlainWholeNumbers) {
    const std::pair<QString, std::optional<qint32>> cases[] = {
        {u" 42 "_s, 42},         {u"+7"_s, 7},
        {u"-3"_s, -3},           {u"-2147483648"_s, std::numeric_limits<qint32>::min()},
        {u"2147483648"_s, None}, {u"12.5"_s, None},
        {u"1,000"_s, None},      {u"1e2"_s, None},
        {u""_s, None},           {u"- 3"_s, None},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(FieldFormat::ParseInteger(text), value) << text.toStdString();
    EXPECT_EQ(FieldFormat::FormatInteger(-12), u"-12"_s);
}
