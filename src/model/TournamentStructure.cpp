/*
 * Keeps each tournament's chips and its re-buy and add-on rules, all in one JSON document under a
 * single store key. A change therefore reads the whole map with Stored, alters one entry and
 * writes everything back with WriteStored. Of answers from the structures received in memory
 * before it looks at the store. FromJson fills in members that are missing but refuses those of
 * the wrong kind.
 */
#include "model/TournamentStructure.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString VersionMember = u"version"_s;
const QString ChipsMember = u"chips"_s;
const QString ReBuysMember = u"reBuys"_s;
const QString ReBuysUntilMember = u"reBuysUntilLevel"_s;
const QString AddOnMember = u"addOn"_s;
const QString AddOnAfterMember = u"addOnAfterLevel"_s;
// Far beyond any schedule.
constexpr qint64 LatestLevel = 10'000;

QString Written(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A missing member means 0, while one that is present must be a whole number from 0 to
// LatestLevel: null, "3", 2.5 and 10001 all give none.
std::optional<qint32> LevelNumber(const QJsonObject& object, const QString& name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined())
        return 0;
    const qint64 number = value.toInteger(-1);
    if (!value.isDouble() || number < 0 || number > LatestLevel || value.toDouble() != double(number))
        return std::nullopt;
    return static_cast<qint32>(number);
}

// Tests only that the members are present and of the right kind. A value or count with a fraction,
// such as 2.5, becomes -1 here, and the chips then go through ChipSet::From together.
std::optional<Chip> ReadChip(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const QColor colour = QColor::fromString(object.value(u"colour"_s).toString());
    const QJsonValue chipValue = object.value(u"value"_s);
    const QJsonValue count = object.value(u"count"_s);
    if (!value.isObject() || !colour.isValid() || !chipValue.isDouble() || !count.isDouble() ||
        !object.value(u"name"_s).isString())
        return std::nullopt;
    return Chip{static_cast<qint32>(chipValue.toInteger(-1)), colour, object.value(u"name"_s).toString(),
                static_cast<qint32>(count.toInteger(-1))};
}
}  // namespace

QHash<QString, TournamentStructure>& TournamentStructure::Received() {
    static QHash<QString, TournamentStructure> received;
    return received;
}

// Keep relies on this to recognise a structure that equals the defaults, so a new member has to be
// compared here too.
bool TournamentStructure::operator==(const TournamentStructure& other) const {
    return chips.Chips() == other.chips.Chips() && reBuys == other.reBuys &&
           reBuysUntilLevel == other.reBuysUntilLevel && addOn == other.addOn &&
           addOnAfterLevel == other.addOnAfterLevel;
}

// Colours are written as #rrggbb, which leaves out any transparency.
QJsonObject TournamentStructure::ToJson() const {
    QJsonArray chipList;
    for (const Chip& chip : chips.Chips())
        chipList.append(QJsonObject{{u"value"_s, chip.value},
                                    {u"colour"_s, chip.colour.name(QColor::HexRgb)},
                                    {u"name"_s, chip.colourName},
                                    {u"count"_s, chip.count}});
    return QJsonObject{{VersionMember, Version}, {ChipsMember, chipList},
                       {ReBuysMember, reBuys},   {ReBuysUntilMember, reBuysUntilLevel},
                       {AddOnMember, addOn},     {AddOnAfterMember, addOnAfterLevel}};
}

// The problem pointer must not be null: each refusal writes its reason through it, and success
// leaves it as it was.
std::optional<TournamentStructure> TournamentStructure::FromJson(const QJsonObject& object,
                                                                 QString* problem) {
    if (object.value(VersionMember).toInteger(-1) != Version) {
        *problem = u"not version "_s + QString::number(Version);
        return std::nullopt;
    }
    TournamentStructure structure;
    const QJsonValue chipList = object.value(ChipsMember);
    QList<Chip> chips;
    // A member that is not an array yields an empty list, so the loop passes over it and the type
    // test further down refuses it.
    for (const QJsonValue& each : chipList.toArray()) {
        const std::optional<Chip> chip = ReadChip(each);
        if (!chip) {
            *problem = u"a chip without its value, colour, name or count"_s;
            return std::nullopt;
        }
        chips.append(*chip);
    }
    // A missing or empty list skips the chip set check and leaves the chips of a default
    // structure.
    if (!chips.isEmpty()) {
        const std::optional<ChipSet> set = ChipSet::From(chips);
        if (!set) {
            *problem = u"chips that do not make a chip set"_s;
            return std::nullopt;
        }
        structure.chips = *set;
    }
    const std::optional<qint32> until = LevelNumber(object, ReBuysUntilMember);
    const std::optional<qint32> after = LevelNumber(object, AddOnAfterMember);
    const QJsonValue reBuys = object.value(ReBuysMember);
    const QJsonValue addOn = object.value(AddOnMember);
    if ((!chipList.isUndefined() && !chipList.isArray()) || !until || !after ||
        (!reBuys.isUndefined() && !reBuys.isBool()) || (!addOn.isUndefined() && !addOn.isBool())) {
        *problem = u"a member not of its type"_s;
        return std::nullopt;
    }
    // The types were tested above, so the fallback applies only to a missing member, which reads
    // as allowed.
    structure.reBuys = reBuys.toBool(true);
    structure.addOn = addOn.toBool(true);
    structure.reBuysUntilLevel = *until;
    structure.addOnAfterLevel = *after;
    return structure;
}

// The structures stored, by tournament id; a value that cannot be read is kept aside and reads as none.
QJsonObject TournamentStructure::Stored() {
    // A key that was never written is simply none; going on would parse empty text and treat it as
    // unreadable.
    if (!Store::HasKey(StoreKey))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Store::GetString(StoreKey).toUtf8(), &error);
    const QJsonValue tournaments = document.object().value(u"tournaments"_s);
    if (error.error != QJsonParseError::NoError ||
        document.object().value(VersionMember).toInteger(-1) != Version || !tournaments.isObject()) {
        // The text passed along is a valid document with no tournaments, which this method can
        // read, unlike an empty text.
        UnreadableStoredText::KeepAside(
            StoreKey, Written(QJsonObject{{VersionMember, Version}, {u"tournaments"_s, QJsonObject()}}),
            error.error != QJsonParseError::NoError ? error.errorString() : u"no version or tournaments"_s);
        return {};
    }
    return tournaments.toObject();
}

// Replaces the whole document, so callers pass the full map from Stored with their change made; an
// entry left out is lost.
void TournamentStructure::WriteStored(const QJsonObject& tournaments) {
    Store::SetString(StoreKey,
                     Written(QJsonObject{{VersionMember, Version}, {u"tournaments"_s, tournaments}}));
}

// One tournament's structure that cannot be read leaves the others as they are: it reads as the defaults
// and stays stored until the director sets it again.
TournamentStructure TournamentStructure::Of(const QString& tournamentId) {
    if (const auto received = Received().constFind(tournamentId); received != Received().cend())
        return *received;
    const QJsonValue stored = Stored().value(tournamentId);
    if (!stored.isObject())
        return {};
    QString problem;
    return FromJson(stored.toObject(), &problem).value_or(TournamentStructure());
}

// Looks only for an entry, so it is also true for one that FromJson refuses and Of shows as the
// defaults.
bool TournamentStructure::IsStored(const QString& tournamentId) {
    return Store::HasKey(StoreKey) && Stored().contains(tournamentId);
}

void TournamentStructure::Keep(const QString& tournamentId, const TournamentStructure& structure) {
    QJsonObject tournaments = Stored();
    // Defaults are not written for a tournament without an entry. Where one exists they must be:
    // if it has re-buys off, returning here would leave them off after the director restored the
    // defaults.
    if (structure == TournamentStructure() && !tournaments.contains(tournamentId))
        return;
    tournaments.insert(tournamentId, structure.ToJson());
    WriteStored(tournaments);
}

void TournamentStructure::Copy(const QString& fromId, const QString& toId) {
    QJsonObject tournaments = Stored();
    if (!tournaments.contains(fromId))
        return;
    // The JSON is copied unparsed, so even an entry that FromJson refuses reaches the copy
    // unchanged, replacing whatever was under the new id.
    tournaments.insert(toId, tournaments.value(fromId));
    WriteStored(tournaments);
}

void TournamentStructure::Remove(const QString& tournamentId) {
    // Done before the early return below, since a received structure may have no stored entry and
    // Of would otherwise go on returning it.
    Received().remove(tournamentId);
    QJsonObject tournaments = Stored();
    if (!tournaments.contains(tournamentId))
        return;
    tournaments.remove(tournamentId);
    WriteStored(tournaments);
}

// Held in memory only, so it hides a stored structure with the same id without overwriting it.
void TournamentStructure::SetReceived(const QString& tournamentId, const TournamentStructure& structure) {
    Received().insert(tournamentId, structure);
}

}  // namespace Zelvat
