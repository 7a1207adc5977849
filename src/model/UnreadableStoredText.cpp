/*
 * Sets an unparsable text aside by copying it to a free key before its own key is overwritten, all
 * of it through Store.
 */
#include "model/UnreadableStoredText.h"

#include "platform/log/Debug.h"
#include "platform/store/AsideName.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString UnreadableStoredText::KeepAside(const QString& key, const QString& replacement,
                                        const QString& reason) {
    const QString keptKey = AsideName::Free(key + u"_unreadable_"_s, u'_', &Store::HasKey);
    // The copy must come first, since after the next call the old text can no longer be fetched
    // under key.
    Store::SetString(keptKey, Store::GetString(key));
    Store::SetString(key, replacement);
    Debug::LogError(u"The text stored under "_s + key + u" could not be read ("_s + reason +
                    u"); it is kept under "_s + keptKey);
    return keptKey;
}

}  // namespace Zelvat
