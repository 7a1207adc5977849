#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Zelvat {

// Usage analytics: named events with integer parameters. They go to the log only; nothing leaves the device.
class Analytics {
public:
    using Parameters = QList<QPair<QString, int>>;
    static void CustomEvent(const QString& name, const Parameters& parameters = {});
};

}  // namespace Zelvat
