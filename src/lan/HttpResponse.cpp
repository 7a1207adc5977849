/*
 * Finds a response header's value by name, ignoring case.
 */
#include "lan/HttpResponse.h"

namespace Zelvat {

QByteArray HttpResponse::Header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // An absent header compares equal to an empty one.
    return {};
}

}  // namespace Zelvat
