#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace Zelvat {

// The text of a duration as HH:MM:SS in a fixed buffer. SetTime rewrites only the digit pairs that
// changed and neither allocates nor formats numbers, so clocks can refresh it continually.
// Times below zero and NaN read 00:00:00; 100 hours and more read 99:59:59.
class TimeString {
public:
    TimeString() = default;

    void SetTime(float time);
    // A new string of the buffer's current text.
    QString Str() const { return QString(builder.data(), static_cast<qsizetype>(builder.size())); }

private:
    static constexpr std::array<QChar, 10> chars{u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};

    // Writes value (0 to 99) at position and position + 1 when it differs from the one last written.
    void WritePair(int& written, int value, int position);

    std::array<QChar, 8> builder{u'0', u'0', u':', u'0', u'0', u':', u'0', u'0'};
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

}  // namespace Zelvat
