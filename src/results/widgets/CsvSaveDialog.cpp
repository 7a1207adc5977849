/*
 * Shows the file dialog with a translated title and a filter for CSV files, and returns its answer
 * unchanged to the caller.
 */
#include "results/widgets/CsvSaveDialog.h"

#include <QFileDialog>

#include "localization/TextLocalization.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString CsvSaveDialog::Ask(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, TextLocalization::Get(u"ResultsExport"_s), suggested,
                                        TextLocalization::Get(u"ResultsCsvFiles"_s) + u" (*.csv)"_s);
}

}  // namespace Zelvat
