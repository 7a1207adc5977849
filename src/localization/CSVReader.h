#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace Zelvat {

// Reads the raw bytes of one text asset front to back, as lines or as comma-separated records. Lines are
// decoded from UTF-8 only when they are read (a byte-order mark is kept as U+FEFF). It never fails: the
// end of the data is an absent result, and malformed quoting gives whatever fields the rules produce.
class CSVReader {
public:
    explicit CSVReader(QByteArray buffer = {});

    bool canRead() const { return mOffset < mBuffer.size(); }

    // The `count` bytes from `start`, decoded as UTF-8 (malformed sequences become U+FFFD).
    static QString ReadLine(const QByteArray& buffer, qsizetype start, qsizetype count);

    // The next line without its terminator; CR and LF each end a line, so CR LF is two terminators.
    // skipEmptyLines passes over every byte below the space before the line starts.
    std::optional<QString> ReadLine(bool skipEmptyLines);

    // The next record, in a list shared by every reader of the process: it holds only until the next
    // ReadCSV on any reader, so copy what you keep. Null at the end of the data.
    const QStringList* ReadCSV();

private:
    void AddField(const QString& line, qsizetype from, qsizetype to);
    void AddQuotedField(const QString& line, qsizetype from, qsizetype to);

    QByteArray mBuffer;
    qsizetype mOffset = 0;
    // One list reused for every record, so that reading a file allocates no list per record.
    static QStringList mTemp;
};

}  // namespace Zelvat
