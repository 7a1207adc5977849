#include "model/UnreadableStoredText.h"

#include <QDateTime>

#include "platform/Debug.h"
#include "platform/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString UnreadableStoredText::KeepAside(const QString& key, const QString& replacement,
                                        const QString& reason) {
    const QString keptKey = FreeKey(key);
    Store::SetString(keptKey, Store::GetString(key));
    Store::SetString(key, replacement);
    Debug::LogError(u"The text stored under "_s + key + u" could not be read ("_s + reason +
                    u"); it is kept under "_s + keptKey);
    return keptKey;
}

QString UnreadableStoredText::FreeKey(const QString& key) {
    const QString base =
        key + u"_unreadable_"_s + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QString candidate = base;
    for (int counter = 2; Store::HasKey(candidate); ++counter)
        candidate = base + u'_' + QString::number(counter);
    return candidate;
}

}  // namespace Zelvat
