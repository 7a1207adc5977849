#pragma once

#include <QString>

class QWidget;

namespace Zelvat {

// The platform's save dialog, for a CSV file.
class CsvSaveDialog {
public:
    // The path chosen, starting from `suggested`; empty when the user cancels.
    static QString Ask(QWidget* parent, const QString& suggested);
};

}  // namespace Zelvat
