/*
 * Loads, stores and formats the way a tournament's money is shown, one store value per tournament
 * id. Of looks first in an in-memory table of values sent by a host and goes to the store only
 * when that has no entry. Text from the store passes through FromJson, which accepts a value whole
 * or not at all.
 */
#include "model/TournamentMoney.h"

#include <QHash>
#include <QJsonDocument>
#include <algorithm>

#include "model/Tournament.h"
#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The largest currency text kept: a symbol or a code, never a sentence.
constexpr qsizetype LongestCurrency = 8;
// What a removed value reads as. Never a null text: the store cannot write one.
const QString NoValue = u""_s;

// Built at first use and kept for the life of the process; a later value for the same id replaces
// the earlier one.
QHash<QString, TournamentMoney>& Received() {
    static QHash<QString, TournamentMoney> received;
    return received;
}

QString Text(const TournamentMoney& money) {
    return QString::fromUtf8(QJsonDocument(money.ToJson()).toJson(QJsonDocument::Compact));
}
}  // namespace

QString TournamentMoney::StoreKey(const QString& tournamentId) {
    return u"zelvat_x_money_"_s + tournamentId;
}

TournamentMoney TournamentMoney::Of(const Tournament& tournament) {
    const QString id = tournament.Id.value_or(QString());
    const auto received = Received().constFind(id);
    return received != Received().cend() ? *received : Stored(id);
}

TournamentMoney TournamentMoney::Stored(const QString& tournamentId) {
    const QString key = StoreKey(tournamentId);
    const QString text = Store::GetString(key);
    if (tournamentId.isEmpty() || text.isEmpty())
        return {};
    // Text that is not JSON gives an empty object, whose version reads as 0, so FromJson refuses
    // it without a separate parse check.
    if (const std::optional<TournamentMoney> money =
            FromJson(QJsonDocument::fromJson(text.toUtf8()).object()))
        return *money;
    UnreadableStoredText::KeepAside(key, NoValue, u"not a tournament's money"_s);
    return {};
}

bool TournamentMoney::IsStored(const QString& tournamentId) {
    return !tournamentId.isEmpty() && !Store::GetString(StoreKey(tournamentId)).isEmpty();
}

void TournamentMoney::Keep(const QString& tournamentId) const {
    Store::SetString(StoreKey(tournamentId), Text(*this));
}

void TournamentMoney::CopyStored(const QString& fromId, const QString& toId) {
    // Without this test, copying a tournament that has no value would create an entry for the
    // copy.
    if (Store::HasKey(StoreKey(fromId)))
        Store::SetString(StoreKey(toId), Store::GetString(StoreKey(fromId)));
}

void TournamentMoney::RemoveStored(const QString& tournamentId) {
    if (Store::HasKey(StoreKey(tournamentId)))
        Store::SetString(StoreKey(tournamentId), NoValue);
}

void TournamentMoney::Receive(const QString& tournamentId, const TournamentMoney& money) {
    Received().insert(tournamentId, money);
}

QString TournamentMoney::Shown(const QString& amount, const QLocale& locale) const {
    if (currency.isEmpty())
        return amount;
    // The locale's own currency string for one unit, with a stand-in symbol, shows where the symbol goes
    // and what separates it from the number; the amount keeps its own form.
    const QString marker = u"\u00A4"_s;
    // With no decimals the sample is short, such as "¤1" or "1 ¤", and the number in it can be
    // found by its text in the locale's own digits.
    const QString sample = locale.toCurrencyString(1.0, marker, 0);
    const QString one = locale.toString(1);
    const qsizetype number = sample.indexOf(one);
    if (number < 0 || !sample.contains(marker))
        return amount + u' ' + currency;
    QString shown = sample;
    shown.replace(number, one.size(), u"\u0001"_s);
    shown.replace(marker, currency);
    return shown.replace(u"\u0001"_s, amount);
}

QJsonObject TournamentMoney::ToJson() const {
    return {{u"version"_s, Version}, {u"unit"_s, unit}, {u"currency"_s, currency}};
}

std::optional<TournamentMoney> TournamentMoney::FromJson(const QJsonObject& object) {
    const QJsonValue unit = object[u"unit"_s];
    const QJsonValue currency = object[u"currency"_s];
    if (object[u"version"_s].toInt() != Version || !unit.isDouble() || !currency.isString() ||
        currency.toString().size() > LongestCurrency)
        return std::nullopt;
    // Compared as doubles, so 5.5 matches no unit instead of being cut to 5.
    const double value = unit.toDouble();
    const auto known = std::find_if(Units.cbegin(), Units.cend(),
                                    [value](qint32 each) { return static_cast<double>(each) == value; });
    if (known == Units.cend())
        return std::nullopt;
    return TournamentMoney{*known, currency.toString()};
}

}  // namespace Zelvat
