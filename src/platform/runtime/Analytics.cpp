/*
 * Writes an event as one information line, its parameters in the order given: an event "start"
 * with level 3 and players 8 reads "Analytics: start (level=3, players=8)"; without parameters the
 * brackets go too.
 */
#include "platform/runtime/Analytics.h"

#include <QStringList>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void Analytics::CustomEvent(const QString& name, const Parameters& parameters) {
    QStringList parts;
    for (const auto& [key, value] : parameters)
        parts << key + u'=' + QString::number(value);
    Debug::Log(u"Analytics: "_s + name +
               (parts.isEmpty() ? QString() : u" ("_s + parts.join(u", "_s) + u')'));
}

}  // namespace Zelvat
