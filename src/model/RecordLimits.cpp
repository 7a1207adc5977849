/*
 * Measures a tournament's lists and texts against the limits and words the first excess found.
 */
#include "model/RecordLimits.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
std::optional<QString> Beyond(qsizetype size, qint32 limit, const QString& what) {
    // A size equal to the limit passes: 1000 levels give none, 1001 give "1001 levels (at most
    // 1000)".
    if (size <= limit)
        return std::nullopt;
    return QString::number(size) + u' ' + what + u" (at most "_s + QString::number(limit) + u')';
}
}  // namespace

std::optional<QString> RecordLimits::Excess(const Tournament& tournament) {
    // A missing list or text counts as size 0; with several excesses, the order here decides which
    // one is told.
    for (const std::optional<QString>& excess :
         {Beyond(tournament.Levels ? tournament.Levels->size() : 0, MaxLevels, u"levels"_s),
          Beyond(tournament.PayOutPercentages ? tournament.PayOutPercentages->size() : 0, MaxPaidPlaces,
                 u"paid places"_s),
          Beyond(tournament.Name ? tournament.Name->size() : 0, MaxNameLength, u"characters of name"_s),
          Beyond(tournament.Id ? tournament.Id->size() : 0, MaxIdLength, u"characters of id"_s)}) {
        if (excess)
            return excess;
    }
    return std::nullopt;
}

}  // namespace Zelvat
