/*
 * Builds a time-stamped name and asks the caller's test until one is free.
 */
#include "platform/store/AsideName.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString AsideName::Free(const QString& stem, QChar separator,
                        const std::function<bool(const QString&)>& taken) {
    const QString base = stem + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QString candidate = base;
    // Counters extend base, not the previous candidate: X, X-2, X-3 for separator '-'.
    for (int counter = 2; taken(candidate); ++counter)
        candidate = base + separator + QString::number(counter);
    return candidate;
}

}  // namespace Zelvat
