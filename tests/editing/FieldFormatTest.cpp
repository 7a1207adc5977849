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

TEST(FieldFormatTest, ReadsMoneyFromItsDigitsToTheHundredth) {
    const std::pair<QString, std::optional<qint32>> cases[] = {
        {u"2.5"_s, 250},
        {u"2.499"_s, 249},
        {u"0.015"_s, 1},
        {u"-3"_s, -300},
        {u"  +2 "_s, 200},
        {u".5"_s, 50},
        {u"5."_s, 500},
        {u"007.10"_s, 710},
        {u"-21474836.48"_s, std::numeric_limits<qint32>::min()},
        {u"21474836.47"_s, std::numeric_limits<qint32>::max()},
        // Hundredths that do not fit in 32 bits are refused like letters.
        {u"21474836.48"_s, None},
        {u"99999999999999999999"_s, None},
        // A group separator is refused, never read as nothing; an exponent is no amount.
        {u"1,000"_s, None},
        {u"12,5"_s, None},
        {u"1e2"_s, None},
        {u"inf"_s, None},
        {u""_s, None},
        {u"."_s, None},
        {u"-"_s, None},
        {u"abc"_s, None},
        {u"2.5.1"_s, None},
        {u"2 5"_s, None},
    };
    for (const auto& [text, hundredths] : cases)
        EXPECT_EQ(FieldFormat::ParseMoney(text, QLocale::c()), hundredths) << text.toStdString();
}

// Read as a 32-bit float times 100 and truncated, these lost a cent (4.99 became 498).
TEST(FieldFormatTest, EveryTypedPriceReadsToTheExactCent) {
    for (qint32 hundredths = 1; hundredths <= 100000; ++hundredths) {
        const QString typed = u"%1.%2"_s.arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
        ASSERT_EQ(FieldFormat::ParseMoney(typed, QLocale::c()), hundredths) << typed.toStdString();
    }
}

// "12,5" was read with the comma as a group separator: 125.00 instead of 12.50.
TEST(FieldFormatTest, TheLocalesDecimalCommaReadsAsThePoint) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FieldFormat::ParseMoney(u"12,5"_s, german), 1250);
    EXPECT_EQ(FieldFormat::ParseMoney(u"12.5"_s, german), 1250) << "the point is always a decimal point";
    EXPECT_EQ(FieldFormat::ParseMoney(u"1.000,5"_s, german), std::nullopt) << "two separators";
    EXPECT_EQ(FieldFormat::ParseMoney(u"12,5"_s, english), std::nullopt);
    EXPECT_EQ(FieldFormat::ParseFloat(u"12,5"_s, german), 12.5F);
    EXPECT_EQ(FieldFormat::ParseFloat(u"12,5"_s, english), std::nullopt);
    EXPECT_EQ(FieldFormat::ParseFloat(u"1,5"_s, QLocale::c()), std::nullopt);
}

TEST(FieldFormatTest, WritesAndReadsPercentages) {
    EXPECT_EQ(FieldFormat::FormatFloat(50.0F), u"50"_s);
    EXPECT_EQ(FieldFormat::FormatFloat(33.3F), u"33.3"_s);
    EXPECT_EQ(FieldFormat::FormatFloat(-0.0F), u"-0"_s);
    EXPECT_EQ(FieldFormat::ParseFloat(u"1e2"_s, QLocale::c()), 100.0F);
    EXPECT_EQ(FieldFormat::ParseFloat(u" 33.3 "_s, QLocale::c()), 33.3F);
    EXPECT_EQ(FieldFormat::ParseFloat(u"1e50"_s, QLocale::c()), std::nullopt) << "out of range";
    EXPECT_EQ(FieldFormat::ParseFloat(u"12%"_s, QLocale::c()), std::nullopt);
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
