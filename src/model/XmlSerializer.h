#pragma once

#include <QString>
#include <stdexcept>

#include "model/Settings.h"
#include "model/Tournament.h"

namespace Zelvat {

// Text that is not a readable document of the expected record: not well-formed XML, empty, a document
// type declaration, the wrong root element, or a value that does not convert.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document file that cannot be opened, read or written.
class XmlFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The XML documents of Tournament (root "Tournament"), of the tournament list (root "ArrayOfTournament")
// and of Settings (root "Settings"): one element per member, named after it, in declaration order, a
// member holding none left out. The written form is a stored format, exact to the byte; reading takes
// members by name in any order and skips elements it does not know. Characters that XML 1.0 cannot carry
// are left out of the text written (XmlWriter::RemoveInvalidCharacters).
class XmlSerializer {
public:
    // The document in memory; its declaration names the encoding "utf-16".
    static QString SerializeToXml(const Tournament& item) { return Document(item, Utf16); }
    static QString SerializeToXml(const TournamentList& item) { return Document(item, Utf16); }
    static QString SerializeToXml(const Settings& item) { return Document(item, Utf16); }

    // T is Tournament, TournamentList or Settings. A byte-order mark at the start is dropped; the encoding
    // in the declaration is not used. Throws XmlParseError.
    template <class T>
    static T DeserializeXml(const QString& xml);

    // Writes the document as ASCII, declared "us-ascii"; other characters become character references.
    // Throws XmlFileError.
    template <class T>
    static void Serialize(const QString& filename, const T& item) {
        WriteAsciiFile(filename, Document(item, UsAscii));
    }
    // Reads a file decoded as its byte-order mark says, else as UTF-8. Throws XmlFileError, XmlParseError.
    template <class T>
    static T Deserialize(const QString& filename) {
        return DeserializeXml<T>(ReadFileText(filename));
    }

private:
    static inline const QString Utf16 = QStringLiteral("utf-16");
    static inline const QString UsAscii = QStringLiteral("us-ascii");

    static QString Document(const Tournament& item, const QString& encoding);
    static QString Document(const TournamentList& item, const QString& encoding);
    static QString Document(const Settings& item, const QString& encoding);
    static void WriteAsciiFile(const QString& filename, const QString& document);
    static QString ReadFileText(const QString& filename);
};

template <>
Tournament XmlSerializer::DeserializeXml<Tournament>(const QString& xml);
template <>
TournamentList XmlSerializer::DeserializeXml<TournamentList>(const QString& xml);
template <>
Settings XmlSerializer::DeserializeXml<Settings>(const QString& xml);

}  // namespace Zelvat
