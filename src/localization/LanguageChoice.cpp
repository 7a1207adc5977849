/*
 * Decides which language the texts are shown in and remembers the user's choice. Both ways in
 * check a name against the loaded tables before Select applies it, so the tables must be loaded
 * first.
 */
#include "localization/LanguageChoice.h"

#include <QLocale>

#include "localization/TextLocalization.h"
#include "platform/log/Debug.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Empty before a table is loaded, so no stored or chosen name passes the checks then.
QStringList Available() {
    return TextLocalization::AvailableLanguages().value_or(QStringList());
}

void Select(const QString& language, const QString& reason) {
    TextLocalization::SelectLanguage(language);
    Debug::Log(u"Language: "_s + language + u" ("_s + reason + u")"_s);
}
}  // namespace

// The tables name their languages in English, as Qt does ("French", "German").
QString LanguageChoice::ForLocales(const QStringList& locales, const QStringList& available) {
    for (const QString& name : locales) {
        // With "fr-FR" and "de-DE" wanted and only English and German available, French is passed
        // over and German returned.
        const QString language = QLocale::languageToString(QLocale(name).language());
        if (available.contains(language))
            return language;
    }
    return Fallback;
}

void LanguageChoice::SelectAtStart() {
    const QString stored = Store::GetString(StoreKey);
    if (!stored.isEmpty() && Available().contains(stored)) {
        Select(stored, u"chosen in the settings"_s);
        return;
    }
    const QLocale locale = QLocale::system();
    Select(ForLocales(locale.uiLanguages(), Available()), u"from the locale "_s + locale.name());
}

StoreSaveResult LanguageChoice::Choose(const QString& language) {
    if (!Available().contains(language))
        return {};
    // Applied before saving, so a failed save does not hold back the change on screen.
    Select(language, u"chosen in the settings"_s);
    Store::SetString(StoreKey, language);
    return Store::Save();
}

}  // namespace Zelvat
