/*
 * Pins the XML form of tournaments, tournament lists and settings, both as text and as files.
 * Expected documents are written out by hand or assembled from a declaration, a root with its
 * namespaces and indented member lines, then compared with the output to the character. Reading is
 * looser than writing: members may come in any order, be missing or be unknown, but a value that
 * does not parse, a wrong root or broken XML throws XmlParseError. A file that cannot be opened
 * throws XmlFileError instead. Text keeps its characters, while files are written as ASCII with
 * references.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <functional>

#include "model/XmlSerializer.h"
#include "model/XmlWriter.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// CreateDefault makes a new id each time, so this fixed one is put in before comparing with the
// text.
const QString DefaultId = u"0f8e5a1c-3b2d-4e6f-9a7b-1c2d3e4f5a6b"_s;

// The default tournament's document, written by hand from the stored form.
const QString DefaultTournamentXml =
    uR"xml(<?xml version="1.0" encoding="utf-16"?>
<Tournament xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Id>0f8e5a1c-3b2d-4e6f-9a7b-1c2d3e4f5a6b</Id>
  <BuyInPrice>200</BuyInPrice>
  <ReBuyPrice>200</ReBuyPrice>
  <AddOnPrice>100</AddOnPrice>
  <ExtraCash>0</ExtraCash>
  <NbAddOns>0</NbAddOns>
  <NbReBuys>0</NbReBuys>
  <NbBuyInChips>2000</NbBuyInChips>
  <NbReBuyChips>2000</NbReBuyChips>
  <NbAddOnChips>1000</NbAddOnChips>
  <NbEntries>0</NbEntries>
  <NbPlayers>0</NbPlayers>
  <PayOutPercentages>
    <float>50</float>
    <float>30</float>
    <float>20</float>
  </PayOutPercentages>
  <Levels>
    <TournamentLevel>
      <SmallBlind>10</SmallBlind>
      <BigBlind>20</BigBlind>
      <Ante>0</Ante>
      <Duration>20</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>20</SmallBlind>
      <BigBlind>40</BigBlind>
      <Ante>0</Ante>
      <Duration>20</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>30</SmallBlind>
      <BigBlind>60</BigBlind>
      <Ante>0</Ante>
      <Duration>20</Duration>
      <Break>5</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>50</SmallBlind>
      <BigBlind>100</BigBlind>
      <Ante>0</Ante>
      <Duration>20</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>100</SmallBlind>
      <BigBlind>200</BigBlind>
      <Ante>0</Ante>
      <Duration>20</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>150</SmallBlind>
      <BigBlind>300</BigBlind>
      <Ante>0</Ante>
      <Duration>20</Duration>
      <Break>10</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>200</SmallBlind>
      <BigBlind>400</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>250</SmallBlind>
      <BigBlind>500</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>300</SmallBlind>
      <BigBlind>600</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>400</SmallBlind>
      <BigBlind>800</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>5</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>500</SmallBlind>
      <BigBlind>1000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>750</SmallBlind>
      <BigBlind>1500</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>1000</SmallBlind>
      <BigBlind>2000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>1500</SmallBlind>
      <BigBlind>3000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>5</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>2000</SmallBlind>
      <BigBlind>4000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>2500</SmallBlind>
      <BigBlind>5000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>3000</SmallBlind>
      <BigBlind>6000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>4000</SmallBlind>
      <BigBlind>8000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>5</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>5000</SmallBlind>
      <BigBlind>10000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>6000</SmallBlind>
      <BigBlind>12000</BigBlind>
      <Ante>0</Ante>
      <Duration>15</Duration>
      <Break>0</Break>
    </TournamentLevel>
    <TournamentLevel>
      <SmallBlind>8000</SmallBlind>
      <BigBlind>16000</BigBlind>
      <Ante>0</Ante>
      <Duration>60</Duration>
      <Break>0</Break>
    </TournamentLevel>
  </Levels>
  <LastSavedTime>0</LastSavedTime>
  <HideAnteIfZero>false</HideAnteIfZero>
</Tournament>)xml"_s;

// Numbers take a short form: 0.46 and not a longer rendering of the nearest float, and 1 without
// decimals. There is no line break after the closing tag.
const QString DefaultSettingsXml =
    uR"xml(<?xml version="1.0" encoding="utf-16"?>
<Settings xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <BackgroundColor>
    <r>0.46</r>
    <g>0.77</g>
    <b>1</b>
    <a>1</a>
  </BackgroundColor>
  <BackgroundImageIndex>0</BackgroundImageIndex>
</Settings>)xml"_s;

const QString Declaration = uR"(<?xml version="1.0" encoding="utf-16"?>)"_s;
// Starts with a space because it is placed directly after the root's name.
const QString Namespaces =
    uR"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")"_s;

Tournament DefaultWithFixedId() {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Id = DefaultId;
    return tournament;
}

// A document of the given root holding these lines, each already indented for its level.
QString Document(const QString& root, const QStringList& lines) {
    // Joins the lines with single line breaks and ends at the closing tag, as the written form
    // does. Without any lines it would still leave an empty line inside the root, so an empty root
    // is not built with it.
    return Declaration + u'\n' + u'<' + root + Namespaces + u">\n"_s + lines.join(u'\n') + u"\n</"_s + root +
           u'>';
}

// Lets a test give only the members; the root and declaration are right, so a failure comes from
// the lines themselves.
Tournament ReadTournament(const QStringList& lines) {
    return XmlSerializer::DeserializeXml<Tournament>(Document(u"Tournament"_s, lines));
}

}  // namespace

TEST(XmlSerializer, DefaultRecordsAreWrittenExactly) {
    EXPECT_EQ(XmlSerializer::SerializeToXml(DefaultWithFixedId()), DefaultTournamentXml);
    EXPECT_EQ(XmlSerializer::SerializeToXml(Settings{}), DefaultSettingsXml);

    // The list holds each tournament's members one level deeper, without namespace declarations.
    QStringList members = DefaultTournamentXml.split(u'\n').mid(2);
    // mid(2) dropped the declaration and the root's start tag; dropping the end tag too leaves the
    // members alone, ready to be indented by two more spaces.
    members.removeLast();
    for (QString& line : members)
        line.prepend(u"  "_s);
    const QString listXml = Document(u"ArrayOfTournament"_s, QStringList{u"  <Tournament>"_s} + members +
                                                                 QStringList{u"  </Tournament>"_s});
    const TournamentList list{std::make_shared<Tournament>(DefaultWithFixedId())};
    EXPECT_EQ(XmlSerializer::SerializeToXml(list), listXml);

    // An empty list is one self-closed root, with the namespaces still on it.
    EXPECT_EQ(XmlSerializer::SerializeToXml(TournamentList{}),
              Declaration + u"\n<ArrayOfTournament"_s + Namespaces + u" />"_s);
}

TEST(XmlSerializer, DefaultRecordsReadBackEqual) {
    const Tournament read = XmlSerializer::DeserializeXml<Tournament>(DefaultTournamentXml);
    // The text has no Name element, and a missing element must read as none and not as an empty
    // name.
    EXPECT_FALSE(read.Name.has_value());
    EXPECT_EQ(read, DefaultWithFixedId());
    EXPECT_EQ(XmlSerializer::DeserializeXml<Settings>(DefaultSettingsXml), Settings{});
}

TEST(XmlSerializer, NoneAndEmptyStayApart) {
    Tournament tournament;
    // Set to empty on purpose, while Id and PayOutPercentages stay none: an empty value writes a
    // self-closed element, none writes no element.
    tournament.Name = u""_s;
    tournament.Levels = QList<TournamentLevel>{};
    const QString xml = XmlSerializer::SerializeToXml(tournament);
    EXPECT_EQ(xml, Document(u"Tournament"_s,
                            {u"  <Name />"_s, u"  <BuyInPrice>0</BuyInPrice>"_s,
                             u"  <ReBuyPrice>0</ReBuyPrice>"_s, u"  <AddOnPrice>0</AddOnPrice>"_s,
                             u"  <ExtraCash>0</ExtraCash>"_s, u"  <NbAddOns>0</NbAddOns>"_s,
                             u"  <NbReBuys>0</NbReBuys>"_s, u"  <NbBuyInChips>0</NbBuyInChips>"_s,
                             u"  <NbReBuyChips>0</NbReBuyChips>"_s, u"  <NbAddOnChips>0</NbAddOnChips>"_s,
                             u"  <NbEntries>0</NbEntries>"_s, u"  <NbPlayers>0</NbPlayers>"_s,
                             u"  <Levels />"_s, u"  <LastSavedTime>0</LastSavedTime>"_s,
                             u"  <HideAnteIfZero>false</HideAnteIfZero>"_s}));
    const Tournament read = XmlSerializer::DeserializeXml<Tournament>(xml);
    EXPECT_FALSE(read.Id.has_value());
    ASSERT_TRUE(read.Name.has_value());
    EXPECT_TRUE(read.Name->isEmpty());
    // This expects an optional that holds an empty list, which an optional without a list would
    // not equal.
    EXPECT_EQ(read.Levels, QList<TournamentLevel>{});
    EXPECT_FALSE(read.PayOutPercentages.has_value());
}

TEST(XmlSerializer, ValuesKeepTheirFormsThroughARoundTrip) {
    Tournament tournament = DefaultWithFixedId();
    tournament.Name = u"Café <Friday> & \"mates\"\ttab\nline\rreturn 🂡"_s;
    tournament.LastSavedTime = 1234.5F;
    tournament.NbPlayers = -3;
    tournament.ExtraCash = std::numeric_limits<qint32>::max();
    tournament.HideAnteIfZero = true;
    const QString xml = XmlSerializer::SerializeToXml(tournament);
    // The carriage return is written as a reference because an XML reader turns a bare one into a
    // line feed. Tab and line feed stay as they are, and quotes need no escaping in element text.
    EXPECT_TRUE(xml.contains(u"<Name>Café &lt;Friday&gt; &amp; \"mates\"\ttab\nline&#xD;return 🂡</Name>"_s));
    EXPECT_TRUE(xml.contains(u"\n  <LastSavedTime>1234.5</LastSavedTime>\n"_s));
    EXPECT_TRUE(xml.contains(u"\n  <NbPlayers>-3</NbPlayers>\n"_s));
    EXPECT_TRUE(xml.contains(u"\n  <HideAnteIfZero>true</HideAnteIfZero>\n"_s));
    EXPECT_EQ(XmlSerializer::DeserializeXml<Tournament>(xml), tournament);
}

TEST(XmlSerializer, CharactersXmlCannotCarryAreDroppedSoTheNameStillLoads) {
    const QChar loneHigh(char16_t(0xD83C));
    const QChar loneLow(char16_t(0xDCA1));
    // The D stands between the two halves so that they do not join into a valid pair. The whole
    // pair near the end must survive, and the null before the E is part of the string because the
    // literal carries its length.
    QString name = u"A\u0001B"_s + QChar(char16_t(0xFFFE)) + u'C' + loneHigh + u'D' + loneLow +
                   QChar(char16_t(0xFFFF)) + u"\u001F🂡\u0000E"_s;
    // A null at the very end must be dropped as well.
    name.append(QChar(u'\0'));
    EXPECT_EQ(XmlWriter::RemoveInvalidCharacters(name), u"ABCD🂡E"_s);

    Tournament tournament;
    // The raw name is assigned, so the cleaning has to happen on the way through the XML.
    tournament.Name = name;
    const Tournament read =
        XmlSerializer::DeserializeXml<Tournament>(XmlSerializer::SerializeToXml(tournament));
    EXPECT_EQ(read.Name, u"ABCD🂡E"_s);
}

// A text is read as it would be after a trip through UTF-8 bytes, whether or not the trip changes it.
TEST(XmlSerializer, TextIsReadAsAfterATripThroughUtf8) {
    const QString document = u"<Tournament><Name>%1</Name></Tournament>"_s;
    // The first name passes through UTF-8 unchanged, while a lone surrogate has no UTF-8 form and
    // comes back different. The expected name is therefore taken from the converted text and not
    // written out.
    for (const QString& name : {u"Caf\u00e9 \U0001F0A1"_s, QString(QChar(char16_t(0xD83C))) + u"x"_s,
                                u"x"_s + QChar(char16_t(0xDCA1))}) {
        for (const QString& start : {QString(), QString(QChar(char16_t(0xFEFF)))}) {
            const QString xml = start + document.arg(name);
            SCOPED_TRACE(xml.toUtf8().toHex().toStdString());
            EXPECT_EQ(XmlSerializer::DeserializeXml<Tournament>(xml).Name,
                      XmlSerializer::DeserializeXml<Tournament>(QString::fromUtf8(xml.toUtf8())).Name);
        }
    }
}

TEST(XmlSerializer, MembersAreMatchedByNameInAnyOrderAndUnknownOnesSkipped) {
    // Covers the forms the reader must take: 1 for true, spaces round a number, a plus sign, an
    // exponent (4E+01 is 40), and unknown elements at several depths, skipped with all they
    // contain. The Name in another namespace is unknown too, so only the later one counts.
    const Tournament read = ReadTournament({
        u"  <HideAnteIfZero>1</HideAnteIfZero>"_s,
        u"  <Comment kind=\"x\">not a member <b>at all</b></Comment>"_s,
        u"  <Levels><TournamentLevel><Break>5</Break><Extra/><SmallBlind> 10 </SmallBlind></TournamentLevel>"_s,
        u"    <Other/><TournamentLevel/></Levels>"_s,
        u"  <x:Name xmlns:x=\"urn:elsewhere\">ignored</x:Name>"_s,
        u"  <Name>Late</Name>"_s,
        u"  <!-- a comment --><PayOutPercentages><float>60</float><int>1</int><float>4E+01</float></PayOutPercentages>"_s,
        u"  <BuyInPrice>+150</BuyInPrice>"_s,
        u"  <LastSavedLevel>7</LastSavedLevel>"_s,
    });
    Tournament expected;
    expected.HideAnteIfZero = true;
    // The empty TournamentLevel still counts as a level, with its values at 0; the unknown Other
    // beside it does not.
    expected.Levels = QList<TournamentLevel>{{10, 0, 0, 0, 5}, {}};
    expected.Name = u"Late"_s;
    expected.PayOutPercentages = QList<float>{60, 40};
    expected.BuyInPrice = 150;
    EXPECT_EQ(read, expected);
}

TEST(XmlSerializer, AListReadsBackInOrder) {
    TournamentList list;
    for (const QString& name : {u"First"_s, u"Second"_s}) {
        list.append(std::make_shared<Tournament>(Tournament::CreateDefault()));
        list.last()->Name = name;
    }
    const TournamentList read =
        XmlSerializer::DeserializeXml<TournamentList>(XmlSerializer::SerializeToXml(list));
    ASSERT_EQ(read.size(), 2);
    // The list holds shared pointers, so the records are compared and not their addresses.
    EXPECT_EQ(*read[0], *list[0]);
    EXPECT_EQ(*read[1], *list[1]);
}

TEST(XmlSerializer, SettingsMembersMissingKeepDefaultsAndColourComponentsMissingAreZero) {
    EXPECT_EQ(XmlSerializer::DeserializeXml<Settings>(
                  Document(u"Settings"_s, {u"  <BackgroundImageIndex>3</BackgroundImageIndex>"_s})),
              (Settings{Settings{}.BackgroundColor, 3}));
    // A colour that is present replaces the default entirely: green, blue and alpha become 0 and
    // not 0.77, 1 and 1.
    const Settings onlyRed = XmlSerializer::DeserializeXml<Settings>(
        Document(u"Settings"_s, {u"  <BackgroundColor><r>0.5</r></BackgroundColor>"_s}));
    EXPECT_EQ(onlyRed.BackgroundColor, (Color{0.5F, 0, 0, 0}));
    EXPECT_EQ(onlyRed.BackgroundImageIndex, 0);
}

TEST(XmlSerializer, TheDeclaredEncodingAndAByteOrderMarkDoNotMisleadTheReader) {
    // The text is already decoded, so neither a mark at its start nor the encoding its declaration
    // names may change how it is read.
    const QString xml = QChar(char16_t(0xFEFF)) + DefaultSettingsXml;
    EXPECT_EQ(XmlSerializer::DeserializeXml<Settings>(xml), Settings{});
    const QString utf8Declared =
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?><Settings><BackgroundImageIndex>2"
        u"</BackgroundImageIndex></Settings>"_s;
    EXPECT_EQ(XmlSerializer::DeserializeXml<Settings>(utf8Declared).BackgroundImageIndex, 2);
    // A root with no members is complete and gives the defaults.
    EXPECT_EQ(XmlSerializer::DeserializeXml<Settings>(u"<Settings/>"_s), Settings{});
}

TEST(XmlSerializer, UnreadableTextIsAParseError) {
    // A small case of entities that multiply: b stands for four times a, which is 40 letters.
    const QString entityBomb =
        u"<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        u"<Settings><BackgroundImageIndex>&b;</BackgroundImageIndex></Settings>"_s;
    // Each row must throw and not fall back to the defaults. An empty integer element is an error
    // where a missing one is not, 2147483648 is one more than a signed 32-bit integer holds, and a
    // decimal comma is refused.
    const struct {
        const char* what;
        QString xml;
    } cases[] = {
        {"empty", u""_s},
        {"not XML", u"this is not XML"_s},
        {"unclosed", u"<Settings><BackgroundImageIndex>1</BackgroundImageIndex>"_s},
        {"wrong root", u"<Tournament />"_s},
        {"root in a namespace", u"<Settings xmlns=\"urn:other\" />"_s},
        {"letters in an integer", u"<Settings><BackgroundImageIndex>one</BackgroundImageIndex></Settings>"_s},
        {"integer beyond 32 bits",
         u"<Settings><BackgroundImageIndex>2147483648</BackgroundImageIndex></Settings>"_s},
        {"empty integer", u"<Settings><BackgroundImageIndex /></Settings>"_s},
        {"bad float", u"<Settings><BackgroundColor><r>0,5</r></BackgroundColor></Settings>"_s},
        {"element inside a value",
         u"<Settings><BackgroundImageIndex><x/>1</BackgroundImageIndex></Settings>"_s},
        {"undeclared entity", u"<Settings><BackgroundImageIndex>&x;</BackgroundImageIndex></Settings>"_s},
        {"document type declaration", entityBomb},
        {"second root", u"<Settings /><Settings />"_s},
    };
    for (const auto& row : cases)
        EXPECT_THROW(XmlSerializer::DeserializeXml<Settings>(row.xml), XmlParseError) << row.what;

    // The first two swap the list and the single tournament, so neither type accepts the other's
    // root. The rest put a bad value at different depths: a boolean, an integer with a fraction,
    // and a float in words.
    const std::function<void()> tournamentCases[] = {
        [] { XmlSerializer::DeserializeXml<TournamentList>(DefaultTournamentXml); },
        [] { XmlSerializer::DeserializeXml<Tournament>(XmlSerializer::SerializeToXml(TournamentList{})); },
        [] { ReadTournament({u"  <HideAnteIfZero>yes</HideAnteIfZero>"_s}); },
        [] { ReadTournament({u"  <Levels><TournamentLevel><Ante>1.5</Ante></TournamentLevel></Levels>"_s}); },
        [] { ReadTournament({u"  <PayOutPercentages><float>ten</float></PayOutPercentages>"_s}); },
    };
    for (const auto& call : tournamentCases)
        EXPECT_THROW(call(), XmlParseError);
}

TEST(XmlSerializer, FilesAreAsciiWithCharacterReferences) {
    const QString path = QDir(TestSupport::TemporaryHome()).filePath(u"tournament.xml"_s);
    Tournament tournament = DefaultWithFixedId();
    tournament.Name = u"Été 🂡"_s;
    XmlSerializer::Serialize(path, tournament);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The declaration names the encoding really used in the file, unlike the utf-16 of the text
    // form.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n<Tournament xmlns:xsi="));
    // É is 201, é is 233, and the card U+1F0A1 is one reference, 127137, not one for each of its
    // two UTF-16 units.
    EXPECT_TRUE(bytes.contains("\n  <Name>&#201;t&#233; &#127137;</Name>\n"));
    // Where char is signed, a byte above 127 is negative, so this finds a byte outside ASCII.
    for (const char c : bytes)
        EXPECT_GE(c, 0);
    // From the first line break on, the file equals the text form except for the added Name, which
    // comes before BuyInPrice. The first line is left out because the declarations differ.
    EXPECT_EQ(bytes.mid(bytes.indexOf('\n')),
              DefaultTournamentXml.mid(DefaultTournamentXml.indexOf(u'\n'))
                  .replace(u"<BuyInPrice>"_s, u"<Name>&#201;t&#233; &#127137;</Name>\n  <BuyInPrice>"_s)
                  .toLatin1());
    EXPECT_EQ(XmlSerializer::Deserialize<Tournament>(path), tournament);

    // A file in UTF-16 with its byte-order mark reads as well.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    file.write(utf16(DefaultSettingsXml));
    // Closed first so that the bytes are written out before the path is opened again.
    file.close();
    EXPECT_EQ(XmlSerializer::Deserialize<Settings>(path), Settings{});

    // Trouble with the file itself has its own exception, apart from bad content.
    EXPECT_THROW(XmlSerializer::Deserialize<Settings>(path + u".missing"_s), XmlFileError);
    // On Linux no file or directory can be created under /proc like this, so the write cannot open
    // its target.
    EXPECT_THROW(XmlSerializer::Serialize(u"/proc/zelvat-no-such-dir/x.xml"_s, Settings{}), XmlFileError);
}
