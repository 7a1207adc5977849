#include "localization/CSVReader.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QStringList CSVReader::mTemp;

namespace {
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr QChar Quote = u'"';
constexpr QChar Comma = u',';

// A file writes a line break inside a text as a backslash and the letter n, in any column.
QString WithLineBreaks(QString line) {
    return line.replace(u"\\n"_s, u"\n"_s);
}
}  // namespace

CSVReader::CSVReader(QByteArray buffer) : mBuffer(std::move(buffer)) {}

QString CSVReader::ReadLine(const QByteArray& buffer, qsizetype start, qsizetype count) {
    // Stateless, so that every line decodes on its own; the byte-order mark is kept as a character.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // A range reaching outside the buffer reads only the bytes of it that are there.
    const qsizetype size = buffer.size();
    const qsizetype from = std::clamp<qsizetype>(start, 0, size);
    qsizetype to = from;
    if (count > 0)
        to = start <= size - count ? std::max(start + count, from) : size;
    return decoder.decode(QByteArrayView(buffer).sliced(from, to - from));
}

std::optional<QString> CSVReader::ReadLine(bool skipEmptyLines) {
    const qsizetype size = mBuffer.size();
    if (skipEmptyLines) {
        while (mOffset < size && static_cast<unsigned char>(mBuffer.at(mOffset)) < 0x20)
            ++mOffset;
    }
    if (mOffset >= size) {
        mOffset = size;
        return std::nullopt;
    }
    qsizetype end = mOffset;
    while (end < size && mBuffer.at(end) != CarriageReturn && mBuffer.at(end) != LineFeed)
        ++end;
    QString line = ReadLine(mBuffer, mOffset, end - mOffset);
    mOffset = end + 1;
    return line;
}

void CSVReader::AddField(const QString& line, qsizetype from, qsizetype to) {
    mTemp.append(line.sliced(from, to - from));
}

void CSVReader::AddQuotedField(const QString& line, qsizetype from, qsizetype to) {
    mTemp.append(line.sliced(from, to - from).replace(u"\"\""_s, u"\""_s));
}

const QStringList* CSVReader::ReadCSV() {
    mTemp.clear();
    QString line;
    qsizetype start = 0;
    qsizetype scan = 0;
    bool inQuotes = false;
    while (canRead()) {
        if (!inQuotes) {
            std::optional<QString> first = ReadLine(true);
            if (!first)
                return nullptr;
            line = WithLineBreaks(*first);
            start = 0;
            scan = 0;
        } else {
            // A quoted field is still open: it goes on over the next line, even an empty one.
            std::optional<QString> further = ReadLine(false);
            if (!further)
                return nullptr;
            line += u'\n';
            line += WithLineBreaks(*further);
        }
        for (qsizetype i = scan; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == Quote && !inQuotes) {
                inQuotes = true;
                start = i + 1;
            } else if (c == Quote && i + 1 == line.size()) {
                AddQuotedField(line, start, i);
                return &mTemp;
            } else if (c == Quote && line.at(i + 1) == Quote) {
                ++i;
            } else if (c == Quote) {
                AddQuotedField(line, start, i);
                inQuotes = false;
                if (line.at(i + 1) == Comma) {
                    ++i;
                    start = i + 1;
                }
            } else if (c == Comma && !inQuotes) {
                AddField(line, start, i);
                start = i + 1;
            }
        }
        scan = line.size();
        if (inQuotes)
            continue;
        if (start < line.size())
            AddField(line, start, line.size());
        return &mTemp;
    }
    return nullptr;
}

}  // namespace Zelvat
