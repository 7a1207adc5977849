#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Zelvat {

// The packaged list of localization files, in load order: a text asset with one file per line, each
// relative to the list's own folder (or absolute). Empty lines and spaces around a name are passed over.
struct TextLocalizationFiles {
    static inline const QString PackagedAsset = QStringLiteral(":/localization/Localization");

    QStringList files;

    // Absent when the list cannot be read.
    static std::optional<TextLocalizationFiles> Load(const QString& asset = PackagedAsset);
};

}  // namespace Zelvat
