/*
 * Pins down how text typed into a number field becomes a value and back. Reading ignores blanks at
 * both ends and gives nullopt, never a partial value, when the rest is not a number of the wanted
 * kind. Fractions are read with a locale, whole numbers without one.
 */
#include "editing/FieldFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr std::optional<qint32> None = std::nullopt;
}

// "12,5" was read with the comma as a group separator: 125.00 instead of 12.50.
TEST(FieldFormatTest, TheLocalesDecimalCommaReadsAsThePoint) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FieldFormat::ParseFloat(u"12,5"_s, german), 12.5F);
    // A comma that is not the locale's decimal comma makes the text unreadable: neither 12.5 nor
    // 125 comes out.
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
    // The long numbers sit at the edges: -2147483648 is the lowest qint32 and is read, 2147483648
    // is one above the highest and is refused rather than wrapped.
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
