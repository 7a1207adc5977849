/*
 * Builds an indented XML text in one growing string. The names of the elements still open are
 * stacked in _open, whose size sets the indentation. A start tag is left without its closing
 * bracket until the next call shows whether the element has content, and _startTagOpen remembers
 * this. StartRoot comes first, and each start needs its EndElement.
 */
#include "model/XmlWriter.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {

// A character of the Basic Multilingual Plane that XML 1.0 allows; surrogates are handled in pairs.
bool IsXmlCharacter(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

}  // namespace

XmlWriter::XmlWriter(const QString& encoding) {
    // No line break follows: each tag brings its own in front, so the finished text does not end
    // in one.
    _text = u"<?xml version=\"1.0\" encoding=\""_s + encoding + u"\"?>"_s;
}

void XmlWriter::StartRoot(const QString& name) {
    OpenTag(name);
    // The attributes can be appended here only because OpenTag leaves the tag unclosed.
    _text +=
        u" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""_s
        u" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""_s;
}

void XmlWriter::StartElement(const QString& name) {
    OpenTag(name);
}

void XmlWriter::EndElement() {
    // Taken off the stack before NewLine, so the end tag lines up with its start tag. The stack
    // must not be empty.
    const QString name = _open.takeLast();
    if (_startTagOpen) {
        _text += u" />"_s;
        _startTagOpen = false;
        return;
    }
    NewLine();
    _text += u"</"_s + name + u'>';
}

// Appended in place: a list of a thousand tournaments writes tens of thousands of elements.
void XmlWriter::TextElement(QStringView name, const QString& text) {
    CloseStartTagIfOpen();
    NewLine();
    _text += u'<';
    _text += name;
    const qsizetype startTagEnd = _text.size();
    _text += u'>';
    AppendContent(text);
    // Tested after filtering, so a text made up wholly of forbidden characters also gives the
    // short form, as an empty one does.
    if (_text.size() == startTagEnd + 1) {
        _text.truncate(startTagEnd);
        _text += u" />"_s;
        return;
    }
    _text += u"</"_s;
    _text += name;
    _text += u'>';
}

void XmlWriter::OpenTag(const QString& name) {
    CloseStartTagIfOpen();
    // The name is stacked after the indentation: the root gets no spaces, its children two, theirs
    // four.
    NewLine();
    _text += u'<' + name;
    _open.append(name);
    _startTagOpen = true;
}

void XmlWriter::CloseStartTagIfOpen() {
    if (!_startTagOpen)
        return;
    _text += u'>';
    _startTagOpen = false;
}

void XmlWriter::NewLine() {
    _text += u'\n';
    _text.resize(_text.size() + 2 * _open.size(), u' ');
}

// The text without the characters XML cannot hold, escaped.
void XmlWriter::AppendContent(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair is copied whole and its second half stepped over. A lone surrogate fails every
        // branch below and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            _text += c;
            _text += text[++i];
        } else if (c == u'&') {
            _text += u"&amp;"_s;
        } else if (c == u'<') {
            _text += u"&lt;"_s;
        } else if (c == u'>') {
            _text += u"&gt;"_s;
        } else if (c == u'\r') {
            _text += u"&#xD;"_s;  // a literal carriage return would read back as a line feed
        } else if (IsXmlCharacter(c.unicode())) {
            _text += c;
        }
    }
}

// Keeps the same characters as AppendContent but does not escape them, so the two filters must
// change together.
QString XmlWriter::RemoveInvalidCharacters(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += c;
            clean += text[++i];
        } else if (IsXmlCharacter(c.unicode())) {
            clean += c;
        }
    }
    return clean;
}

}  // namespace Zelvat
