#pragma once

#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace Zelvat {

class Tournament;

// How a tournament's money is shown: the prizes rounded to a unit of the currency (the rest going to the
// first place), and the currency's symbol or code beside every amount. Kept as our own JSON beside the
// tournament, under "zelvat_x_money_<tournament id>", never in its XML; a viewer receives its host's.
struct TournamentMoney {
    static constexpr int Version = 1;
    // The units a prize may be rounded to, in whole currency units.
    static constexpr std::array<qint32, 6> Units{1, 5, 10, 20, 50, 100};

    qint32 unit = 1;
    // As the director wrote it ("€", "CHF"); empty for none.
    QString currency;

    bool operator==(const TournamentMoney&) const = default;

    static QString StoreKey(const QString& tournamentId);
    // The tournament's own, or the one its host sent for it; the default when there is none. Stored text
    // that does not read is kept aside, and the default is used.
    static TournamentMoney Of(const Tournament& tournament);
    static TournamentMoney Stored(const QString& tournamentId);
    // Whether the tournament has money of its own in the store, even the default one.
    static bool IsStored(const QString& tournamentId);
    // Sets the store's value; the caller's save writes it.
    void Keep(const QString& tournamentId) const;
    // What a copy of a tournament takes with it, and what deleting one leaves: the store has no removal,
    // so a deleted tournament's value is emptied, which reads as none.
    static void CopyStored(const QString& fromId, const QString& toId);
    static void RemoveStored(const QString& tournamentId);

    // A viewer's: the money its host sent for a tournament, which Of prefers to the store's.
    static void Receive(const QString& tournamentId, const TournamentMoney& money);

    // An amount's text, which keeps its own form, with the currency placed as the locale places its own
    // symbol ("€125" or "125 €"); the text alone without a currency.
    QString Shown(const QString& amount, const QLocale& locale = QLocale()) const;

    QJsonObject ToJson() const;
    // None unless the object holds the version, a unit of Units and a currency text.
    static std::optional<TournamentMoney> FromJson(const QJsonObject& object);
};

}  // namespace Zelvat
