#pragma once

#include <QString>
#include <QStringList>

#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// The language the app speaks: the user's own choice, kept in the store, or else the first language of the
// user's locale that the tables hold, or else English. Languages are named as in the tables' header.
class LanguageChoice {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_language");
    static inline const QString Fallback = QStringLiteral("English");

    // The first of the locales (BCP 47 names such as "fr-FR", the most wanted first) whose language is one
    // of `available`; Fallback when none is.
    static QString ForLocales(const QStringList& locales, const QStringList& available);

    // At start-up, once the table is loaded: the stored choice when the tables still have it, else the
    // language of the system's locale.
    static void SelectAtStart();

    // The user's choice: selected at once, so that every shown label follows, and stored for the next
    // start. A language the tables lack changes nothing. A failed save leaves the language applied until
    // the app ends, and says why.
    static StoreSaveResult Choose(const QString& language);
};

}  // namespace Zelvat
