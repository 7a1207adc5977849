/*
 * Formats a random QUuid without braces and in lower case.
 */
#include "platform/runtime/Guid.h"

#include <QUuid>

namespace Zelvat {

QString Guid::NewGuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

}  // namespace Zelvat
