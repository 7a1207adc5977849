#pragma once

#include <QString>

namespace Zelvat {

// Keeps stored text that cannot be read where no later save overwrites it.
class UnreadableStoredText {
public:
    // Copies the text under key to a new key "<key>_unreadable_<UTC time>" (with a counter when that is
    // taken), puts replacement under key, so that the next load does not meet the same text again, and logs
    // an error naming the new key and the reason. Returns the new key. Both reach the disk together with the
    // next save; until then the file still holds the text under its old key, so nothing is lost either way.
    static QString KeepAside(const QString& key, const QString& replacement, const QString& reason);
};

}  // namespace Zelvat
