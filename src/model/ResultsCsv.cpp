/*
 * Turns tournament results into CSV text held in memory. ForTournament and ForAll each write a
 * caption line and then one line a standing; both go through Line, which passes every field,
 * captions included, through Field and closes with the line end. StandingFields gives the columns
 * the two forms share, in the order of their captions.
 */
#include "model/ResultsCsv.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

const QString LineEnd = u"\r\n"_s;

QString Line(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(ResultsCsv::Field(field));
    return quoted.join(u',') + LineEnd;
}

QStringList StandingFields(const Standing& standing) {
    return {QString::number(standing.place), standing.name, ResultsCsv::Amount(standing.prize),
            QString::number(standing.reBuys), QString::number(standing.addOns)};
}

}  // namespace

QString ResultsCsv::Field(const QString& text) {
    QString field = text;
    // The apostrophe goes in before the test for quoting, so it ends up inside the quotes: =A1,B1
    // becomes "'=A1,B1". The empty test must come first, as front() needs a character.
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    return u'"' + field.replace(u'"', u"\"\""_s) + u'"';
}

QString ResultsCsv::Amount(qint64 hundredths) {
    // Negated as unsigned, because the lowest qint64 has no positive counterpart in its own type.
    const quint64 size =
        hundredths < 0 ? 0 - static_cast<quint64>(hundredths) : static_cast<quint64>(hundredths);
    // 1205 splits into 12 and "05", giving 12.05. The sign is written apart since -5 has 0 whole
    // units, which would lose it: -0.05.
    const QString cents = QString::number(size % 100).rightJustified(2, u'0');
    return (hundredths < 0 ? u"-"_s : QString()) + QString::number(size / 100) + u'.' + cents;
}

QString ResultsCsv::ForTournament(const TournamentResult& result, const Captions& captions) {
    QString text = Line({captions.place, captions.name, captions.prize, captions.reBuys, captions.addOns});
    for (const Standing& standing : result.standings)
        text += Line(StandingFields(standing));
    return text;
}

QString ResultsCsv::ForAll(const QList<TournamentResult>& results, const Captions& captions) {
    QString text = Line({captions.date, captions.tournament, captions.entries, captions.pool, captions.place,
                         captions.name, captions.prize, captions.reBuys, captions.addOns});
    for (const TournamentResult& result : results) {
        const QStringList tournament{result.date.toUTC().toString(Qt::ISODate), result.name,
                                     QString::number(result.entries), Amount(result.pool)};
        // A tournament without standings adds no line at all.
        for (const Standing& standing : result.standings)
            text += Line(tournament + StandingFields(standing));
    }
    return text;
}

}  // namespace Zelvat
