/*
 * Keeps the results as one compact JSON document: a version and an array. Add reads the whole list
 * through Load, appends and puts the whole text back, so its cost grows with the history. FromText
 * accepts a text entirely or not at all, and Load turns a refusal into an empty history.
 */
#include "model/ResultsHistory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

QString ResultsHistory::ToText(const QList<TournamentResult>& results) {
    QJsonArray array;
    for (const TournamentResult& result : results)
        array.append(result.ToJson());
    const QJsonObject document{{u"version"_s, Version}, {u"results"_s, array}};
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

std::optional<QList<TournamentResult>> ResultsHistory::FromText(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    const QJsonObject object = document.object();
    // A missing version, or one that is no number, reads as 0 and so is refused like any other
    // version than 1.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        object[u"version"_s].toInt() != Version || !object[u"results"_s].isArray())
        return std::nullopt;
    QList<TournamentResult> results;
    for (const QJsonValue& value : object[u"results"_s].toArray()) {
        const std::optional<TournamentResult> result = TournamentResult::FromJson(value.toObject());
        // One bad entry refuses the whole text: skipping it would let the next Add write the
        // history back without it.
        if (!value.isObject() || !result)
            return std::nullopt;
        results.append(*result);
    }
    return results;
}

QList<TournamentResult> ResultsHistory::Load() {
    if (!Store::HasKey(StoreKey))
        return {};
    const std::optional<QList<TournamentResult>> results = FromText(Store::GetString(StoreKey));
    if (results)
        return *results;
    UnreadableStoredText::KeepAside(StoreKey, ToText({}), u"not a history of results"_s);
    return {};
}

void ResultsHistory::Add(const TournamentResult& result) {
    // Going through Load means that unreadable text has been put aside before SetString replaces
    // the value.
    QList<TournamentResult> results = Load();
    results.append(result);
    Store::SetString(StoreKey, ToText(results));
}

}  // namespace Zelvat
