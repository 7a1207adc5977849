#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace Zelvat::Testing {

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two colours.
inline double Luminance(QColor color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

inline double Contrast(QColor one, QColor other) {
    const double first = Luminance(one);
    const double second = Luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// What is behind a text in an area of a rendered window: the commonest colour of its pixels, the text's
// own and its edges left out.
inline QColor Behind(const QImage& window, const QRect& area, QColor text) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = window.pixelColor(x, y);
            if (Contrast(pixel, text) > 1.3)
                ++counts[qRgb(pixel.red() & 0xf8, pixel.green() & 0xf8, pixel.blue() & 0xf8)];
        }
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    return QColor(commonest);
}

}  // namespace Zelvat::Testing
