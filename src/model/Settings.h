#pragma once

#include <QString>
#include <QtGlobal>

#include "core/Color.h"
#include "model/StoreLoadOutcome.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// The user's appearance choices, stored as XML under "zelvat_settings". No member checks its range.
class Settings {
public:
    // Tint of the background picture.
    Color BackgroundColor{0.46F, 0.77F, 1.0F, 1.0F};
    // The packaged background picture used when no replacement picture file is present.
    qint32 BackgroundImageIndex = 0;

    // The stored record, or the defaults when nothing is stored; the store is then not written. Stored
    // text that cannot be read is kept aside (see StoreLoadOutcome) and the defaults are returned; outcome,
    // when given, says so.
    static Settings Load(StoreLoadOutcome* outcome = nullptr);
    // Stores the record under "zelvat_settings" and writes the store at once; on failure the record stays
    // in the store's memory for the next save.
    static StoreSaveResult Save(const Settings& settings);

    bool operator==(const Settings&) const = default;

private:
    static inline const QString _settingsStoreKey = QStringLiteral("zelvat_settings");
};

}  // namespace Zelvat
