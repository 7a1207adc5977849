#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>

#include "model/BlindGenerator.h"
#include "model/TournamentLevel.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace Zelvat {

// Asks the director for the players, the length of the evening, the level and break lengths and the
// antes, shows the schedule that follows (its planned end, and each level with the average stack in big
// blinds) as the figures change, and hands it on when the director writes it.
class BlindGeneratorDialog : public QDialog {
    Q_OBJECT
public:
    BlindGeneratorDialog(const ChipSet& chips, qint32 players, QWidget* parent = nullptr);

    // The plan as the fields read.
    BlindPlan Plan() const;
    const std::optional<BlindSchedule>& Schedule() const { return _schedule; }

    // The fields, for tests and for the layout of the dialog.
    struct Fields {
        QPointer<QSpinBox> players;
        QPointer<QDoubleSpinBox> hours;
        QPointer<QSpinBox> levelMinutes;
        QPointer<QSpinBox> breakEvery;
        QPointer<QSpinBox> breakMinutes;
        QPointer<QComboBox> antes;
        QPointer<QSpinBox> antesFrom;
        QPointer<QLabel> plannedEnd;
        QPointer<QTableWidget> preview;
        QPointer<QPushButton> write;
    };
    const Fields& Widgets() const { return _fields; }

    // The planned end as the preview tells it: "4:00, at 23:00" for a start at 19:00.
    static QString PlannedEndText(qint32 minutes, QTime start);

signals:
    void scheduleWritten(const QList<TournamentLevel>& levels);

private:
    void Recompute();
    void Write();

    ChipSet _chips;
    Fields _fields;
    std::optional<BlindSchedule> _schedule;
};

}  // namespace Zelvat
