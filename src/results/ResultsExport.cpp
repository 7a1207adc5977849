/*
 * Turns results into CSV text with translated captions and writes that text to disk.
 * WriteTournament and WriteAll differ only in the text they ask ResultsCsv for; both end in Write,
 * which reports failure as a message and success as none.
 */
#include "results/ResultsExport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "localization/TextLocalization.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

ResultsCsv::Captions ResultsExport::Captions() {
    return {TextLocalization::Get(u"ResultsDate"_s),    TextLocalization::Get(u"ResultsTournament"_s),
            TextLocalization::Get(u"ResultsEntries"_s), TextLocalization::Get(u"ResultsPool"_s),
            TextLocalization::Get(u"ResultsPlace"_s),   TextLocalization::Get(u"ResultsName"_s),
            TextLocalization::Get(u"ResultsPrize"_s),   TextLocalization::Get(u"ResultsReBuys"_s),
            TextLocalization::Get(u"ResultsAddOns"_s)};
}

// A title of "Friday 7/8: Main" gives "Friday 7_8_ Main.csv". An empty title gives "results.csv",
// and a leading dot gets the same prefix, as it would hide the file on Unix systems. The home
// folder stands in when no documents folder is known.
QString ResultsExport::SuggestedPath(const QString& title) {
    static const QRegularExpression notInFileNames(u"[\\\\/:*?\"<>|\\x00-\\x1f]"_s);
    QString name = QString(title).replace(notInFileNames, u"_"_s).trimmed();
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"results"_s);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + u".csv"_s);
}

std::optional<QString> ResultsExport::Write(const QString& path, const QString& csv) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The writes are not tested one by one: QSaveFile remembers a failed write, and commit then
    // fails and leaves any earlier file as it was.
    file.write("\xEF\xBB\xBF");
    file.write(csv.toUtf8());
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> ResultsExport::WriteTournament(const QString& path, const TournamentResult& result) {
    return Write(path, ResultsCsv::ForTournament(result, Captions()));
}

std::optional<QString> ResultsExport::WriteAll(const QString& path, const QList<TournamentResult>& results) {
    return Write(path, ResultsCsv::ForAll(results, Captions()));
}

}  // namespace Zelvat
