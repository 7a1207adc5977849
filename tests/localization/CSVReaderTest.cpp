/*
 * Pins down how CSVReader splits bytes into lines and records, malformed input included. The table
 * of cases drains a reader through ReadAll and compares whole records. The tests after it call
 * ReadLine directly for line ends, skipped bytes and byte ranges, and check what absent data
 * gives. ReadCSV hands out a pointer to one list shared by all readers, so a record must be copied
 * before the next read.
 */
#include "localization/CSVReader.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include "localization/LocalizationFixtures.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
using Records = QList<QStringList>;

Records ReadAll(const QByteArray& data) {
    CSVReader reader(data);
    Records records;
    // Appending copies the record. Keeping the pointers would leave each entry showing whatever
    // was read last.
    while (const QStringList* record = reader.ReadCSV())
        records.append(*record);
    // Null must mean that the data is used up, even when an unfinished quote made the last record
    // disappear.
    EXPECT_FALSE(reader.canRead());
    return records;
}

// The name doubles as the test's name, so it must be unique and made of letters and digits. Data
// built from a plain literal ends at its first zero byte, so a case containing one needs another
// way to build it.
struct RecordCase {
    const char* name;
    QByteArray data;
    Records expected;
};

// Lets gtest print the case's name in a failure in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RecordCase& each) {
    return out << each.name;
}

class CSVRecords : public testing::TestWithParam<RecordCase> {};

// A comma closes a field, and nothing after the last comma adds none: "A,b," gives two fields,
// "A,," gives "A" and an empty one, and "," gives a single empty one. Inside quotes CR and LF each
// count as a line end, so a CR LF there becomes two breaks.
TEST_P(CSVRecords, ReadsTheFieldsOfEveryRecord) {
    EXPECT_EQ(ReadAll(GetParam().data), GetParam().expected);
}

// Quotes in the data are written as \" in the C++ literals.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVRecords,
    testing::Values(
        RecordCase{"HeaderAndRow",
                   "KEY,English,French\nHello,Hello,Bonjour",
                   {{u"KEY"_s, u"English"_s, u"French"_s}, {u"Hello"_s, u"Hello"_s, u"Bonjour"_s}}},
        RecordCase{"EmptyAndControlLinesSkipped",
                   "A,b\n\n\r\n\t\x01\n\tC,d\n\n",
                   {{u"A"_s, u"b"_s}, {u"C"_s, u"d"_s}}},
        RecordCase{"NoEmptyFieldAfterTrailingComma", "A,b,", {{u"A"_s, u"b"_s}}},
        RecordCase{"LoneCommaIsOneEmptyField", ",", {{u""_s}}},
        RecordCase{"DoubleCommaKeepsOneEmptyField", "A,,", {{u"A"_s, u""_s}}},
        RecordCase{"SpacesAreKept", " a , b ", {{u" a "_s, u" b "_s}}},
        RecordCase{"CommaInsideQuotes", "A,\"x, y\"", {{u"A"_s, u"x, y"_s}}},
        RecordCase{"EscapedQuotesAtLineEnd", "A,\"He said \"\"hi\"\"\"", {{u"A"_s, u"He said \"hi\""_s}}},
        RecordCase{"EscapedQuotesBeforeComma",
                   "A,\"He said \"\"hi\"\"\",z",
                   {{u"A"_s, u"He said \"hi\""_s, u"z"_s}}},
        RecordCase{"EmptyQuotedField", "A,\"\"", {{u"A"_s, u""_s}}},
        RecordCase{"EmptyQuotedFieldBeforeComma", "A,\"\",b", {{u"A"_s, u""_s, u"b"_s}}},
        RecordCase{"BackslashNUnquoted", "K,line1\\nline2", {{u"K"_s, u"line1\nline2"_s}}},
        RecordCase{"BackslashNQuotedAndInKey", "a\\nb,\"line1\\nline2\"", {{u"a\nb"_s, u"line1\nline2"_s}}},
        RecordCase{"QuotedFieldOverLinesLF",
                   "K,\"multi\nline\"\nNext,x",
                   {{u"K"_s, u"multi\nline"_s}, {u"Next"_s, u"x"_s}}},
        RecordCase{"QuotedFieldOverLinesCRLFIsTwoBreaks",
                   "K,\"multi\r\nline\"\r\nNext,x\r\n",
                   {{u"K"_s, u"multi\n\nline"_s}, {u"Next"_s, u"x"_s}}},
        RecordCase{"QuoteOpenedAtLineEnd", "A,\"\ntext\",z", {{u"A"_s, u"\ntext"_s, u"z"_s}}},
        RecordCase{"QuoteInsideUnquotedFieldOpensQuotes", "ab\"cd,ef\nxx\",yy", {{u"cd,ef\nxx"_s, u"yy"_s}}},
        RecordCase{"UnfinishedQuoteAtEndDropsOnlyThatRecord", "A,b\nC,\"open\nmore", {{u"A"_s, u"b"_s}}},
        RecordCase{"TextAfterClosingQuote", "\"ab\"x,c", {{u"ab"_s, u"ab\"x"_s, u"c"_s}}},
        RecordCase{"ByteOrderMarkKept", "\xEF\xBB\xBFKEY,English", {{u"\uFEFFKEY"_s, u"English"_s}}},
        RecordCase{"MalformedUtf8BecomesReplacement", "K,caf\xC3\xA9 \xFF", {{u"K"_s, u"café \uFFFD"_s}}},
        RecordCase{"SequenceCutByLineEndIsNotDropped",
                   "K,caf\xC3\nN,x",
                   {{u"K"_s, u"caf\uFFFD"_s}, {u"N"_s, u"x"_s}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// CR and LF each end a line by themselves. After "one" the CR is used up, the two LFs then end two
// empty lines, the next CR ends "two", and "three" ends with the data.
TEST(CSVReader, ReadsLinesWithEveryTerminatorOnItsOwn) {
    CSVReader reader("one\r\n\ntwo\rthree");
    EXPECT_EQ(reader.ReadLine(false), u"one"_s);
    EXPECT_EQ(reader.ReadLine(false), u""_s) << "the LF of CR LF ends an empty line";
    EXPECT_EQ(reader.ReadLine(false), u""_s);
    EXPECT_EQ(reader.ReadLine(false), u"two"_s);
    EXPECT_TRUE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(false), u"three"_s);
    EXPECT_FALSE(reader.canRead());
    // No value marks the end of the data, as distinct from the empty text of an empty line.
    EXPECT_EQ(reader.ReadLine(false), std::nullopt);
}

TEST(CSVReader, SkipsControlBytesButNotHighBytesBeforeALine) {
    // The _ba suffix keeps the zero byte, at which a plain literal would be cut. The bytes of "é"
    // are above 0x7F and negative as signed chars, so a signed comparison with the space would
    // wrongly skip them.
    CSVReader reader("\r\n\t\x00\x1F\xC3\xA9t\xC3\xA9\n\n"_ba);
    EXPECT_EQ(reader.ReadLine(true), u"été"_s);
    // The first LF went with the line and the second is still there, so canRead can be true
    // although a skipping read then finds no line.
    EXPECT_TRUE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(true), std::nullopt) << "only skippable bytes are left";
    EXPECT_FALSE(reader.canRead());
}

// A final line end closes the last line and doesn't open an empty one after it.
TEST(CSVReader, EndsAfterTheLastLineWithOrWithoutTerminator) {
    for (const QByteArray& data : {"last"_ba, "last\n"_ba}) {
        CSVReader reader(data);
        reader.ReadLine(false);
        EXPECT_FALSE(reader.canRead()) << data.constData();
    }
}

TEST(CSVReader, AbsentOrEmptyDataReadsNothing) {
    // One array is null and the other merely empty; both must behave alike.
    for (const QByteArray& data : {QByteArray(), QByteArray("")}) {
        CSVReader reader(data);
        EXPECT_FALSE(reader.canRead());
        EXPECT_EQ(reader.ReadLine(false), std::nullopt);
        EXPECT_EQ(reader.ReadLine(true), std::nullopt);
        EXPECT_EQ(reader.ReadCSV(), nullptr);
    }
}

TEST(CSVReader, EveryRecordComesInTheOneSharedList) {
    CSVReader first("a,b\nc");
    CSVReader second("x");
    const QStringList* record = first.ReadCSV();
    ASSERT_NE(record, nullptr);
    // Compares addresses, not contents: both readers return the same list. Each keeps its own
    // position, though, so the first goes on with "c" after the second has read "x".
    EXPECT_EQ(second.ReadCSV(), record);
    EXPECT_EQ(*record, QStringList{u"x"_s}) << "the next read of any reader replaces the contents";
    EXPECT_EQ(first.ReadCSV(), record);
    EXPECT_EQ(*record, QStringList{u"c"_s});
}

TEST(CSVReader, DecodesALineFromBytes) {
    const QByteArray bytes = "xx\xC3\xA9t\xC3\xA9yy";
    // Start and count are in bytes, not characters: "été" takes five, from 2 to 6.
    EXPECT_EQ(CSVReader::ReadLine(bytes, 2, 5), u"été"_s);
    EXPECT_EQ(CSVReader::ReadLine(bytes, 7, 100), u"yy"_s) << "a count past the end reads to the end";
    // The range runs from -3 to 1, of which only bytes 0 and 1 exist.
    EXPECT_EQ(CSVReader::ReadLine(bytes, -3, 5), u"xx"_s) << "only the part inside the buffer";
    EXPECT_EQ(CSVReader::ReadLine(bytes, 20, 2), u""_s);
    EXPECT_EQ(CSVReader::ReadLine(bytes, 2, -1), u""_s);
}
}  // namespace
