#pragma once

#include <QColor>

#include "core/Color.h"

namespace Zelvat {

// The stored colour as Qt paints it, alpha included.
inline QColor ToQColor(const Color& color) {
    return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

}  // namespace Zelvat
