#pragma once

#include <QList>
#include <QString>

namespace Zelvat {

// Writes the indented form of the stored documents: the declaration on the first line, each element on a
// line of its own indented by two spaces per level, text on the same line as its tags, an element without
// content as an empty-element tag ("<Name />"), single line feeds and none after the last end tag.
class XmlWriter {
public:
    explicit XmlWriter(const QString& encoding);

    // The start tag of an element; the root carries the schema namespace declarations.
    void StartRoot(const QString& name);
    void StartElement(const QString& name);
    void EndElement();
    // An element holding text; empty text gives an empty-element tag.
    void TextElement(QStringView name, const QString& text);

    QString Text() const { return _text; }

    // The text with the characters XML 1.0 cannot carry left out.
    static QString RemoveInvalidCharacters(const QString& text);

private:
    void OpenTag(const QString& name);
    void CloseStartTagIfOpen();
    void NewLine();
    void AppendContent(const QString& text);

    QString _text;
    QList<QString> _open;
    bool _startTagOpen = false;
};

}  // namespace Zelvat
