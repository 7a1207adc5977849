/*
 * Turns a list asset into file paths in one pass: the whole asset is read, then each line is
 * resolved against the asset's folder.
 */
#include "localization/TextLocalizationFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "localization/CSVReader.h"

namespace Zelvat {

std::optional<TextLocalizationFiles> TextLocalizationFiles::Load(const QString& asset) {
    QFile file(asset);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QDir folder = QFileInfo(asset).dir();
    TextLocalizationFiles list;
    CSVReader reader(file.readAll());
    while (std::optional<QString> line = reader.ReadLine(true)) {
        const QString name = line->trimmed();
        if (!name.isEmpty())
            list.files.append(folder.filePath(name));
    }
    // A list that opens but names nothing comes back empty, not absent.
    return list;
}

}  // namespace Zelvat
