#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace Zelvat::TestSupport {

// Localization files written into a temporary folder, given to the table by their paths.
class LocalizationFolder {
public:
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = QDir(_folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(content);
        return path;
    }

private:
    QTemporaryDir _folder;
};

}  // namespace Zelvat::TestSupport
