/*
 * Holds the texts of all languages in one table shared by the whole process. Init loads the listed
 * files through CSVReader, one row per key, and SelectLanguage then picks the column that Get
 * reads. Until a known language is selected, Get returns the keys themselves. Nothing here locks
 * the table.
 */
#include "localization/TextLocalization.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include "localization/CSVReader.h"
#include "localization/TextLocalizationFiles.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// A row in the dictionary holds the texts without the key, so currentLanguageIndex counts the same
// way in a row and in availableLanguages; -1 means none is selected.
struct Table {
    QHash<QString, QStringList> dictionary;
    std::optional<TextLocalizationFiles> localizationAsset;
    qsizetype nbLocaFiles = 0;
    qsizetype currentLanguageIndex = -1;
    std::optional<QStringList> availableLanguages;
};

Table& TheTable() {
    static Table table;
    return table;
}
}  // namespace

void TextLocalization::Init() {
    Init(TextLocalizationFiles::PackagedAsset);
}

void TextLocalization::Init(const QString& assetList) {
    Table& table = TheTable();
    table.localizationAsset = TextLocalizationFiles::Load(assetList);
    const QStringList files = table.localizationAsset ? table.localizationAsset->files : QStringList();
    if (table.nbLocaFiles == files.size() && !table.dictionary.isEmpty())
        return;
    // Only the rows are dropped. The language names and the selected index stay, so the files
    // loaded next must have the same number of languages.
    table.dictionary.clear();
    for (const QString& file : files)
        Load(file);
    // Counts the files listed, whether or not each of them could be loaded.
    table.nbLocaFiles = files.size();
}

bool TextLocalization::Load(const QString& asset) {
    QFile file(asset);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadCSV(asset, file.readAll());
}

bool TextLocalization::LoadCSV(const QString& asset, const QByteArray& bytes) {
    Table& table = TheTable();
    CSVReader reader(bytes);
    const QStringList* header = reader.ReadCSV();
    // A usable header has the key column and at least one language.
    if (header == nullptr || header->size() < 2)
        return false;
    // The match is exact. The reader keeps a byte-order mark as a character, so a file starting
    // with one is rejected here.
    if (header->first() != u"KEY"_s) {
        Debug::LogWarning(
            u"Invalid localization CSV file. The first value is expected to be 'KEY', followed by language "
            "columns.\nInstead found '"_s +
            header->first() + u"'"_s);
        return false;
    }
    const qsizetype languageCount = header->size() - 1;
    // The first accepted header "KEY,English,French" sets two languages, at 0 and 1. Later files
    // are compared by number only, not by name, so their columns must keep the same order.
    if (!table.availableLanguages) {
        table.availableLanguages = header->sliced(1);
    } else if (table.availableLanguages->size() != languageCount) {
        // Built by joining, so that a name holding "{1}" is not taken for a placeholder.
        Debug::LogError(u"Localization file "_s + asset +
                        u" does not have the correct amount of languages, expected "_s +
                        QString::number(table.availableLanguages->size()) + u" but got "_s +
                        QString::number(languageCount));
        return false;
    }
    // Every ReadCSV refills the one list that header and record point to: header must not be used
    // from here on, and what is kept of a record is copied.
    while (const QStringList* record = reader.ReadCSV()) {
        const QString& key = record->first();
        // The first text loaded for a key wins; a later double is logged and skipped, and the rest
        // of the file still loads.
        if (table.dictionary.contains(key)) {
            Debug::LogError(u"Unable to add '"_s + key +
                            u"' to the Localization dictionary. Found the double in "_s + asset);
            continue;
        }
        table.dictionary.insert(key, record->sliced(1));
    }
    return true;
}

bool TextLocalization::SelectLanguage(const QString& language) {
    Table& table = TheTable();
    if (!table.availableLanguages)
        return false;
    // An unknown name gives -1, which drops the earlier selection. The index is set before the
    // message goes out, so labels refreshing on it already read the new language.
    table.currentLanguageIndex = table.availableLanguages->indexOf(language);
    if (QCoreApplication::instance() != nullptr)
        Runtime::SendMessageToAll("OnLocalize");
    return table.currentLanguageIndex >= 0;
}

QString TextLocalization::Get(const QString& key) {
    const Table& table = TheTable();
    if (table.currentLanguageIndex < 0)
        return key;
    const auto row = table.dictionary.constFind(key);
    // A record may have fewer texts than there are languages. With French at index 1, a row
    // holding one text yields the key.
    if (row == table.dictionary.cend() || row->size() <= table.currentLanguageIndex)
        return key;
    return row->at(table.currentLanguageIndex);
}

const QStringList* TextLocalization::GetAll(const QString& key) {
    const Table& table = TheTable();
    const auto row = table.dictionary.constFind(key);
    return row == table.dictionary.cend() ? nullptr : &*row;
}

bool TextLocalization::Exists(const QString& key) {
    return TheTable().dictionary.contains(key);
}

const std::optional<QStringList>& TextLocalization::AvailableLanguages() {
    return TheTable().availableLanguages;
}

QString TextLocalization::CurrentLanguage() {
    const Table& table = TheTable();
    if (!table.availableLanguages || table.currentLanguageIndex < 0)
        return {};
    return table.availableLanguages->at(table.currentLanguageIndex);
}

QStringList TextLocalization::Keys() {
    return TheTable().dictionary.keys();
}

}  // namespace Zelvat
