#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Zelvat {

// The process-wide table of localized texts: for every key, one text per language column. It is filled
// from the files of the packaged list "Localization" at start-up and only read afterwards. An asset is the
// path of a text file: a Qt resource (":/localization/Texts.csv") or a file on disk.
class TextLocalization {
public:
    // Loads the packaged list and every file in it, unless the same number of files is loaded already.
    static void Init();
    static void Init(const QString& assetList);

    // True when the file was read into the table; false when it cannot be read or is rejected.
    static bool Load(const QString& asset);

    // Selects the language by its exact name in the first file's header and, when the application runs,
    // sends "OnLocalize" so that every shown localized label refreshes (also when the name is unknown).
    static bool SelectLanguage(const QString& language);

    // The key's text in the selected language; the key itself when there is no such text.
    static QString Get(const QString& key);
    // The key's texts in all languages (the table's own row, valid until the table changes), or null.
    static const QStringList* GetAll(const QString& key);
    static bool Exists(const QString& key);

    // The language names of the first file ever loaded; absent before that.
    static const std::optional<QStringList>& AvailableLanguages();
    // Empty when no language is selected.
    static QString CurrentLanguage();
    static QStringList Keys();

private:
    static bool LoadCSV(const QString& asset, const QByteArray& bytes);
};

}  // namespace Zelvat
