#include "platform/store/LegacyIniStore.h"

#include <QFileInfo>
#include <QSettings>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QHash<QString, QString> LegacyIniStore::Read(const QString& path) {
    QHash<QString, QString> values;
    if (!QFileInfo(path).isFile())
        return values;
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        Debug::LogWarning(u"Parts of the earlier store file could not be read: "_s + path);
    for (const QString& key : ini.allKeys()) {
        const QVariant value = ini.value(key);
        // A value whose quotes were damaged reads as a list split at its commas, the spaces after them
        // dropped; joined again as text is usually written it is as close to what was stored as the file
        // allows, and the XML reader judges it like any other text. The file itself stays for the user.
        values.insert(key, value.typeId() == QMetaType::QStringList ? value.toStringList().join(u", "_s)
                                                                    : value.toString());
    }
    Debug::Log(u"Imported "_s + QString::number(values.size()) + u" values from the earlier store file "_s +
               path);
    return values;
}

}  // namespace Zelvat
