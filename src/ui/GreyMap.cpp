#include "ui/GreyMap.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace Zelvat {

namespace {
// Walks the header: the magic number, then width, height and the largest grey level, each number after
// white space and comments ("#" to the end of the line); one white space character ends the header.
class HeaderReader {
public:
    explicit HeaderReader(QByteArrayView file) : _file(file) {}

    bool SkipMagic() {
        if (!_file.startsWith("P5"))
            return false;
        _at = 2;
        return true;
    }

    std::optional<int> Number() {
        SkipSpaceAndComments();
        int value = 0;
        const char* end = _file.data() + _file.size();
        const auto [stop, error] = std::from_chars(_file.data() + _at, end, value);
        if (error != std::errc() || value <= 0)
            return std::nullopt;
        _at = stop - _file.data();
        return value;
    }

    // The offset of the first pixel, once the single white space after the last number is passed.
    std::optional<qsizetype> PixelsStart() const {
        if (_at >= _file.size() || !IsSpace(_file[_at]))
            return std::nullopt;
        return _at + 1;
    }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    void SkipSpaceAndComments() {
        while (_at < _file.size()) {
            if (IsSpace(_file[_at])) {
                ++_at;
            } else if (_file[_at] == '#') {
                while (_at < _file.size() && _file[_at] != '\n')
                    ++_at;
            } else {
                return;
            }
        }
    }

    QByteArrayView _file;
    qsizetype _at = 0;
};

constexpr int OneByteLevels = 255;
}  // namespace

QImage GreyMap::View(QByteArrayView file) {
    HeaderReader header(file);
    if (!header.SkipMagic())
        return {};
    const std::optional<int> width = header.Number();
    const std::optional<int> height = header.Number();
    const std::optional<int> levels = header.Number();
    if (!width || !height || levels != OneByteLevels)
        return {};
    const std::optional<qsizetype> start = header.PixelsStart();
    if (!start || (file.size() - *start) / *width < *height)
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(file.data() + *start);
    const QImage view(pixels, *width, *height, *width, QImage::Format_Grayscale8);
    // Qt reads image rows as 32-bit words: rows that do not start on a word boundary are copied.
    const bool aligned = reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0 && *width % 4 == 0;
    return aligned ? view : view.copy();
}

}  // namespace Zelvat
