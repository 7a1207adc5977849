#pragma once

#include <QString>
#include <optional>

#include "model/StoreLoadOutcome.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// How the clock speaks its levels: stored apart from the appearance settings, as JSON under
// "zelvat_x_voice" ({"version": 1, "on": true, "volume": 0.8, "sayBlinds": true}).
class VoiceSettings {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_voice");
    static constexpr int Version = 1;

    // On by default on a desktop; a phone or tablet is often the players' own and stays quiet.
    bool on = true;
    // 0 to 1.
    float volume = 0.8F;
    // Whether a new level is told with its blinds and ante, or by its number alone.
    bool sayBlinds = true;

    // What a device that never chose has.
    static VoiceSettings Defaults();
    // The stored settings, or the defaults when none are stored. Stored text that cannot be read is kept
    // aside and the defaults are returned; outcome, when given, says so.
    static VoiceSettings Load(StoreLoadOutcome* outcome = nullptr);
    // Stores the settings and writes the store at once.
    static StoreSaveResult Save(const VoiceSettings& settings);

    QString ToJson() const;
    // None, with why in `problem`, for text that is not a version 1 record of the settings.
    static std::optional<VoiceSettings> FromJson(const QString& text, QString* problem);

    bool operator==(const VoiceSettings&) const = default;
};

}  // namespace Zelvat
