/*
 * Translates tournaments, tournament lists and settings to XML text and back. Going out, a
 * Document overload drives an XmlWriter through the record, and the text is returned or written to
 * disk as ASCII. Coming in, ReadDocument wraps the text in a DocumentReader, checks the root, lets
 * nested readers consume one element each, and then runs to the end of the text. The tables of
 * integer members serve both directions, so each of those names stands in one place. A failure in
 * reading leaves as an exception, and no partly filled record is returned.
 */
#include "model/XmlSerializer.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <optional>

#include "model/XmlValueText.h"
#include "model/XmlWriter.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {

// Ties an element name to the member it fills. An entry added to a table is both written and read;
// moving one changes the stored bytes but not what can be read.
template <class Record>
struct IntMember {
    QStringView name;
    qint32 Record::*member;
};

// In declaration order, which is the order written.
constexpr IntMember<Tournament> TournamentIntMembers[] = {
    {u"BuyInPrice", &Tournament::BuyInPrice},     {u"ReBuyPrice", &Tournament::ReBuyPrice},
    {u"AddOnPrice", &Tournament::AddOnPrice},     {u"ExtraCash", &Tournament::ExtraCash},
    {u"NbAddOns", &Tournament::NbAddOns},         {u"NbReBuys", &Tournament::NbReBuys},
    {u"NbBuyInChips", &Tournament::NbBuyInChips}, {u"NbReBuyChips", &Tournament::NbReBuyChips},
    {u"NbAddOnChips", &Tournament::NbAddOnChips}, {u"NbEntries", &Tournament::NbEntries},
    {u"NbPlayers", &Tournament::NbPlayers},
};

constexpr IntMember<TournamentLevel> LevelIntMembers[] = {
    {u"SmallBlind", &TournamentLevel::SmallBlind},
    {u"BigBlind", &TournamentLevel::BigBlind},
    {u"Ante", &TournamentLevel::Ante},
    {u"Duration", &TournamentLevel::Duration},
    {u"Break", &TournamentLevel::Break},
};

// Returns a null member pointer for an unknown name, which the readers take as a sign to skip the
// element. A pointer to the first member of a record is not null, so the test is sound for it too.
template <class Record, size_t Count>
qint32 Record::*FindIntMember(const IntMember<Record> (&members)[Count], QStringView name) {
    for (const IntMember<Record>& member : members)
        if (member.name == name)
            return member.member;
    return nullptr;
}

template <class Record, size_t Count>
void WriteIntMembers(XmlWriter& writer, const IntMember<Record> (&members)[Count], const Record& record) {
    for (const IntMember<Record>& member : members)
        writer.TextElement(member.name, XmlValueText::FromInt(record.*member.member));
}

// Writes the members only, without the element around them, because a tournament is the root in
// one document and an item of the list in another. The order of the calls is the order in the
// stored text.
void WriteTournament(XmlWriter& writer, const Tournament& tournament) {
    if (tournament.Id)
        writer.TextElement(u"Id"_s, *tournament.Id);
    if (tournament.Name)
        writer.TextElement(u"Name"_s, *tournament.Name);
    WriteIntMembers(writer, TournamentIntMembers, tournament);
    // No list and an empty list stay apart: the first writes nothing, the second writes an empty
    // PayOutPercentages element that reads back as an empty list. Levels below works the same way.
    if (tournament.PayOutPercentages) {
        writer.StartElement(u"PayOutPercentages"_s);
        for (const float percentage : *tournament.PayOutPercentages)
            writer.TextElement(u"float"_s, XmlValueText::FromFloat(percentage));
        writer.EndElement();
    }
    if (tournament.Levels) {
        writer.StartElement(u"Levels"_s);
        for (const TournamentLevel& level : *tournament.Levels) {
            writer.StartElement(u"TournamentLevel"_s);
            WriteIntMembers(writer, LevelIntMembers, level);
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.TextElement(u"LastSavedTime"_s, XmlValueText::FromFloat(tournament.LastSavedTime));
    writer.TextElement(u"HideAnteIfZero"_s, XmlValueText::FromBool(tournament.HideAnteIfZero));
}

// Reads one document over QXmlStreamReader, which sees the whole text as it is (its encoding is locked
// to the text given, so the declared "utf-16" does not mislead it).
class DocumentReader {
public:
    explicit DocumentReader(const QString& text) { _reader.addData(text); }

    // Moves to the root element, which must have this name and no namespace.
    void ReadRoot(QStringView name) {
        while (!_reader.atEnd()) {
            const QXmlStreamReader::TokenType token = _reader.readNext();
            // Entities declared in a document type declaration would be expanded: refuse it on sight.
            if (token == QXmlStreamReader::DTD)
                Fail(u"A document type declaration is not accepted"_s);
            // The XML declaration, comments and processing instructions before the root are passed
            // over here.
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (_reader.name() != name || !_reader.namespaceUri().isEmpty())
                Fail(u"The root element is "_s + _reader.qualifiedName().toString() + u", not "_s +
                     name.toString());
            return;
        }
        // The loop also ends on malformed text, so the parser's own error is reported before the
        // general one.
        ThrowIfError();
        Fail(u"The document has no root element"_s);
    }

    // Calls readChild with the name of each child element of the current element; readChild reads the
    // element and returns true, or returns false to have it skipped. Elements in a namespace are skipped.
    template <class ReadChild>
    void ReadChildren(ReadChild readChild) {
        // The loop stops at the end tag of the current element, but also on an error, which is why
        // the check follows it. It relies on readChild leaving the reader at the end tag of its
        // child; stopping earlier would make the child's content look like further siblings.
        while (_reader.readNextStartElement()) {
            // The namespace test comes first, so readChild is not called for an element that will
            // be skipped.
            if (!_reader.namespaceUri().isEmpty() || !readChild(_reader.name()))
                _reader.skipCurrentElement();
        }
        ThrowIfError();
    }

    QString ReadString() {
        // Leaves the reader on the end tag, as ReadChildren needs. An element without text gives
        // an empty string, and a child element inside it is an error.
        const QString text = _reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        ThrowIfError();
        return text;
    }

    qint32 ReadInt() { return ReadValue(&XmlValueText::ToInt, u"an integer"_s); }
    float ReadFloat() { return ReadValue(&XmlValueText::ToFloat, u"a number"_s); }
    bool ReadBool() { return ReadValue(&XmlValueText::ToBool, u"a boolean"_s); }

    // The rest of the text must be well-formed too.
    void ReadToEnd() {
        while (!_reader.atEnd())
            _reader.readNext();
        ThrowIfError();
    }

private:
    // Reads the text of the current element and converts it. With "12a" in Ante, the message is:
    // The value "12a" of Ante is not an integer, followed by the line.
    template <class Value>
    Value ReadValue(std::optional<Value> (*convert)(QStringView), const QString& kind) {
        const QString element = _reader.name().toString();
        const QString text = ReadString();
        if (const std::optional<Value> value = convert(text))
            return *value;
        Fail(u"The value \""_s + text + u"\" of "_s + element + u" is not "_s + kind);
    }

    void ThrowIfError() const {
        if (_reader.hasError())
            Fail(_reader.errorString());
    }

    // Being noreturn, it lets ReadValue and ReadRoot end in a call to it without a value to
    // return.
    [[noreturn]] void Fail(const QString& what) const {
        throw XmlParseError(
            (what + u" (line "_s + QString::number(_reader.lineNumber()) + u')').toStdString());
    }

    QXmlStreamReader _reader;
};

// Collects the children called itemName in document order and skips the others. readItem must
// consume its whole element, as ReadChildren demands.
template <class Item, class ReadItem>
QList<Item> ReadList(DocumentReader& reader, QStringView itemName, ReadItem readItem) {
    QList<Item> items;
    reader.ReadChildren([&](QStringView name) {
        if (name != itemName)
            return false;
        items.append(readItem(reader));
        return true;
    });
    return items;
}

// A member without an element keeps the value TournamentLevel starts with, and of a repeated
// element the last one counts.
TournamentLevel ReadLevel(DocumentReader& reader) {
    TournamentLevel level;
    reader.ReadChildren([&](QStringView name) {
        qint32 TournamentLevel::*member = FindIntMember(LevelIntMembers, name);
        if (member)
            level.*member = reader.ReadInt();
        return member != nullptr;
    });
    return level;
}

// Gives ReadFloat the form of a free function taking the reader, which is how ReadList calls its
// readItem.
float ReadPercentage(DocumentReader& reader) {
    return reader.ReadFloat();
}

// Each branch reads its element to the end before true is returned; an unknown name returns false
// with nothing consumed, so the element can still be skipped whole. A second Levels or
// PayOutPercentages replaces the first list and does not extend it.
Tournament ReadTournament(DocumentReader& reader) {
    Tournament tournament;
    reader.ReadChildren([&](QStringView name) {
        if (name == u"Id")
            tournament.Id = reader.ReadString();
        else if (name == u"Name")
            tournament.Name = reader.ReadString();
        else if (name == u"PayOutPercentages")
            tournament.PayOutPercentages = ReadList<float>(reader, u"float", ReadPercentage);
        else if (name == u"Levels")
            tournament.Levels = ReadList<TournamentLevel>(reader, u"TournamentLevel", ReadLevel);
        else if (name == u"LastSavedTime")
            tournament.LastSavedTime = reader.ReadFloat();
        else if (name == u"HideAnteIfZero")
            tournament.HideAnteIfZero = reader.ReadBool();
        else if (qint32 Tournament::*member = FindIntMember(TournamentIntMembers, name))
            tournament.*member = reader.ReadInt();
        else
            return false;
        return true;
    });
    return tournament;
}

std::shared_ptr<Tournament> ReadSharedTournament(DocumentReader& reader) {
    return std::make_shared<Tournament>(ReadTournament(reader));
}

// Picks the component by name and reads into it, so the order is free and a missing component
// keeps its starting value.
Color ReadColor(DocumentReader& reader) {
    Color color;
    reader.ReadChildren([&](QStringView name) {
        float* component = name == u"r"   ? &color.r
                           : name == u"g" ? &color.g
                           : name == u"b" ? &color.b
                           : name == u"a" ? &color.a
                                          : nullptr;
        if (component)
            *component = reader.ReadFloat();
        return component != nullptr;
    });
    return color;
}

Settings ReadSettings(DocumentReader& reader) {
    Settings settings;
    reader.ReadChildren([&](QStringView name) {
        if (name == u"BackgroundColor")
            settings.BackgroundColor = ReadColor(reader);
        else if (name == u"BackgroundImageIndex")
            settings.BackgroundImageIndex = reader.ReadInt();
        else
            return false;
        return true;
    });
    return settings;
}

// The text as it reads after a trip through UTF-8 bytes: a byte-order mark at the start is dropped. Text
// without one and without a lone surrogate makes the trip unchanged, and a thousand tournaments are not
// copied twice over for it.
QString AsReadFromUtf8(const QString& xml) {
    if (!xml.startsWith(QChar(0xFEFF)) && QStringView(xml).isValidUtf16())
        return xml;
    // The decoder drops a leading byte-order mark by default, which is what makes the trip
    // worthwhile.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder(xml.toUtf8());
}

// The order is fixed: ReadRoot puts the reader on the element whose children readRecord then
// walks.
template <class Record, class ReadRecord>
Record ReadDocument(const QString& xml, QStringView rootName, ReadRecord readRecord) {
    DocumentReader reader(AsReadFromUtf8(xml));
    reader.ReadRoot(rootName);
    Record record = readRecord(reader);
    // readRecord stops at the root's end tag, so a second root or stray text behind it is only
    // noticed by reading on. The record is returned after that check.
    reader.ReadToEnd();
    return record;
}

// Works on whole code points: U+1F600 becomes &#128512; and not two references to surrogates,
// which XML forbids. Markup and escapes are ASCII already and pass through unchanged.
QByteArray AsciiWithCharacterReferences(const QString& document) {
    QByteArray ascii;
    ascii.reserve(document.size());
    for (const char32_t c : document.toUcs4()) {
        if (c < 0x80)
            ascii += static_cast<char>(c);
        else
            ascii += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
    }
    return ascii;
}

}  // namespace

QString XmlSerializer::Document(const Tournament& item, const QString& encoding) {
    XmlWriter writer(encoding);
    writer.StartRoot(u"Tournament"_s);
    WriteTournament(writer, item);
    writer.EndElement();
    return writer.Text();
}

QString XmlSerializer::Document(const TournamentList& item, const QString& encoding) {
    XmlWriter writer(encoding);
    writer.StartRoot(u"ArrayOfTournament"_s);
    // A null slot leaves no trace, so the list reads back shorter and the tournaments behind it
    // move up.
    for (const std::shared_ptr<Tournament>& tournament : item) {
        if (!tournament)
            continue;  // an empty slot holds nothing to keep
        writer.StartElement(u"Tournament"_s);
        WriteTournament(writer, *tournament);
        writer.EndElement();
    }
    writer.EndElement();
    return writer.Text();
}

// The colour is written by hand in the order r, g, b, a, and its names must match those ReadColor
// looks for.
QString XmlSerializer::Document(const Settings& item, const QString& encoding) {
    XmlWriter writer(encoding);
    writer.StartRoot(u"Settings"_s);
    writer.StartElement(u"BackgroundColor"_s);
    writer.TextElement(u"r"_s, XmlValueText::FromFloat(item.BackgroundColor.r));
    writer.TextElement(u"g"_s, XmlValueText::FromFloat(item.BackgroundColor.g));
    writer.TextElement(u"b"_s, XmlValueText::FromFloat(item.BackgroundColor.b));
    writer.TextElement(u"a"_s, XmlValueText::FromFloat(item.BackgroundColor.a));
    writer.EndElement();
    writer.TextElement(u"BackgroundImageIndex"_s, XmlValueText::FromInt(item.BackgroundImageIndex));
    writer.EndElement();
    return writer.Text();
}

// The header declares the template without a body, so these three specializations are all there
// is; another type would not link.
template <>
Tournament XmlSerializer::DeserializeXml<Tournament>(const QString& xml) {
    return ReadDocument<Tournament>(xml, u"Tournament", ReadTournament);
}

template <>
TournamentList XmlSerializer::DeserializeXml<TournamentList>(const QString& xml) {
    // The list needs the item name as well, while ReadDocument passes its readRecord only the
    // reader; the lambda supplies the rest.
    return ReadDocument<TournamentList>(xml, u"ArrayOfTournament", [](DocumentReader& reader) {
        return ReadList<std::shared_ptr<Tournament>>(reader, u"Tournament", ReadSharedTournament);
    });
}

template <>
Settings XmlSerializer::DeserializeXml<Settings>(const QString& xml) {
    return ReadDocument<Settings>(xml, u"Settings", ReadSettings);
}

void XmlSerializer::WriteAsciiFile(const QString& filename, const QString& document) {
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure at any of
    // the three steps leaves an existing file as it was.
    QSaveFile file(filename);
    if (!file.open(QIODevice::WriteOnly) || file.write(AsciiWithCharacterReferences(document)) < 0 ||
        !file.commit())
        throw XmlFileError((u"Cannot write "_s + filename + u": "_s + file.errorString()).toStdString());
}

QString XmlSerializer::ReadFileText(const QString& filename) {
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlFileError((u"Cannot open "_s + filename + u": "_s + file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // Only the leading bytes decide the encoding. A file from WriteAsciiFile has no mark and is
    // read as UTF-8, which contains ASCII; its character references are resolved later by the XML
    // reader.
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder(bytes);
}

}  // namespace Zelvat
