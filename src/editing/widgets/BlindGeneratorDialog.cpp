/*
 * Every change of an input runs Recompute, which reads the fields into a BlindPlan, asks
 * BlindGenerator for a schedule and rebuilds the preview from it. The result stays in _schedule,
 * so Write hands on exactly the levels last previewed instead of generating them again. Without a
 * schedule the write button is disabled and a message takes the place of the planned end.
 */
#include "editing/widgets/BlindGeneratorDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

#include "localization/TextLocalization.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int MinutesPerHour = 60;

// The minutes are padded to two digits and the hours run on past a day: 245 gives "4:05", 1500
// gives "25:00".
QString HoursAndMinutes(qint32 minutes) {
    return u"%1:%2"_s.arg(minutes / MinutesPerHour).arg(minutes % MinutesPerHour, 2, 10, QChar(u'0'));
}

QSpinBox* NewSpin(int from, int to, int value, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    // The range goes first, because a new spin box ends at 99 and setValue would cut a larger
    // value down to that.
    spin->setRange(from, to);
    spin->setValue(value);
    return spin;
}

// One decimal below 100 and none from there on: 12.5 stays "12.5", 140.2 becomes "140". The choice
// looks at the unrounded average, so 99.96 reads "100.0".
QString BigBlinds(double average) {
    return QLocale::c().toString(average, 'f', average < 100 ? 1 : 0);
}
}  // namespace

BlindGeneratorDialog::BlindGeneratorDialog(const ChipSet& chips, qint32 players, QWidget* parent)
    : QDialog(parent), _chips(chips) {
    setObjectName(u"BlindGenerator"_s);
    // A window of its own over the editor: the theme's panels are see-through, over the background picture.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(u"QDialog#BlindGenerator { background: #10161f; }"_s);
    setWindowTitle(TextLocalization::Get(u"GeneratorTitle"_s));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    _fields.players =
        NewSpin(2, BlindGenerator::MaxPlayers, std::clamp(players, 2, BlindGenerator::MaxPlayers), this);
    _fields.hours = new QDoubleSpinBox(this);
    _fields.hours->setRange(1, BlindGenerator::MaxEveningMinutes / MinutesPerHour);
    _fields.hours->setSingleStep(0.5);
    _fields.hours->setDecimals(1);
    _fields.hours->setValue(4);
    _fields.levelMinutes = NewSpin(1, 120, 20, this);
    _fields.breakEvery = NewSpin(0, 50, 4, this);
    _fields.breakMinutes = NewSpin(0, 120, 10, this);
    _fields.antes = new QComboBox(this);
    // The order must match the values of BlindPlan::Antes, since Plan casts the index of the
    // chosen item straight to that enum.
    for (const QString& key : {u"AntesNone"_s, u"AntesFromLevel"_s, u"AntesBigBlind"_s})
        _fields.antes->addItem(TextLocalization::Get(key));
    _fields.antesFrom = NewSpin(1, 100, 6, this);
    auto* antes = new QHBoxLayout();
    antes->addWidget(_fields.antes, 1);
    antes->addWidget(_fields.antesFrom);
    form->addRow(TextLocalization::Get(u"GeneratorPlayers"_s), _fields.players);
    form->addRow(TextLocalization::Get(u"GeneratorHours"_s), _fields.hours);
    form->addRow(TextLocalization::Get(u"GeneratorLevelMinutes"_s), _fields.levelMinutes);
    form->addRow(TextLocalization::Get(u"GeneratorBreakEvery"_s), _fields.breakEvery);
    form->addRow(TextLocalization::Get(u"GeneratorBreakMinutes"_s), _fields.breakMinutes);
    form->addRow(TextLocalization::Get(u"GeneratorAntes"_s), antes);
    column->addLayout(form);
    _fields.plannedEnd = new QLabel(this);
    _fields.plannedEnd->setProperty("role", u"value"_s);
    _fields.plannedEnd->setWordWrap(true);
    column->addWidget(_fields.plannedEnd);
    _fields.preview = new QTableWidget(0, 5, this);
    _fields.preview->setHorizontalHeaderLabels(
        {TextLocalization::Get(u"Level"_s), TextLocalization::Get(u"Blinds"_s),
         TextLocalization::Get(u"Ante"_s), TextLocalization::Get(u"GeneratorEnd"_s),
         TextLocalization::Get(u"GeneratorAverage"_s)});
    _fields.preview->verticalHeader()->hide();
    _fields.preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    _fields.preview->horizontalHeader()->setStretchLastSection(true);
    _fields.preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _fields.preview->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(_fields.preview, 1);
    auto* buttons = new QHBoxLayout();
    auto* cancel = new QPushButton(TextLocalization::Get(u"Cancel"_s), this);
    cancel->setProperty("role", u"secondary"_s);
    _fields.write = new QPushButton(TextLocalization::Get(u"GeneratorWrite"_s), this);
    _fields.write->setProperty("role", u"primary"_s);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(_fields.write);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_fields.write, &QPushButton::clicked, this, &BlindGeneratorDialog::Write);
    // The inputs are connected only after their starting values are set and the other widgets
    // exist. Earlier, setValue or the first item added to the combo box would run Recompute while
    // the preview and the button were still null.
    for (QSpinBox* spin : {_fields.players.data(), _fields.levelMinutes.data(), _fields.breakEvery.data(),
                           _fields.breakMinutes.data(), _fields.antesFrom.data()})
        connect(spin, &QSpinBox::valueChanged, this, &BlindGeneratorDialog::Recompute);
    connect(_fields.hours, &QDoubleSpinBox::valueChanged, this, &BlindGeneratorDialog::Recompute);
    connect(_fields.antes, &QComboBox::currentIndexChanged, this, &BlindGeneratorDialog::Recompute);
    // Setting the starting values told nobody, so the first schedule and the button's state come
    // from this call.
    Recompute();
}

BlindPlan BlindGeneratorDialog::Plan() const {
    BlindPlan plan;
    plan.players = _fields.players->value();
    // Rounded, not cut: 4.1 hours times 60 is 245.99999999999997 as a double, which a plain cast
    // would turn into 245 minutes.
    plan.eveningMinutes = static_cast<qint32>(std::lround(_fields.hours->value() * MinutesPerHour));
    plan.levelMinutes = _fields.levelMinutes->value();
    plan.breakEveryLevels = _fields.breakEvery->value();
    plan.breakMinutes = _fields.breakMinutes->value();
    // The index is never -1 here, because adding the first item to the combo box made it the
    // current one.
    plan.antes = static_cast<BlindPlan::Antes>(_fields.antes->currentIndex());
    plan.antesFromLevel = _fields.antesFrom->value();
    plan.chips = _chips;
    return plan;
}

// Fills numbered places rather than joining strings, so a translation can put the length and the
// clock time in either order. The constant 60 serves here as seconds per minute. QTime wraps at
// midnight: 300 minutes from 21:00 gives 02:00.
QString BlindGeneratorDialog::PlannedEndText(qint32 minutes, QTime start) {
    return TextLocalization::Get(u"GeneratorPlannedEnd"_s)
        .replace(u"{0}"_s, HoursAndMinutes(minutes))
        .replace(u"{1}"_s, start.addSecs(qint64{minutes} * MinutesPerHour).toString(u"HH:mm"_s));
}

void BlindGeneratorDialog::Recompute() {
    _fields.antesFrom->setEnabled(_fields.antes->currentIndex() ==
                                  static_cast<int>(BlindPlan::Antes::FromLevel));
    // An empty chip set never reaches the generator. A missing schedule therefore has two causes,
    // which the message below tells apart.
    _schedule = _chips.IsEmpty() ? std::nullopt : BlindGenerator::Generate(Plan());
    _fields.write->setEnabled(_schedule.has_value());
    // The old rows go before the early return, so a plan that cannot be met does not leave the
    // previous schedule on show.
    _fields.preview->setRowCount(0);
    if (!_schedule) {
        _fields.plannedEnd->setText(
            TextLocalization::Get(_chips.IsEmpty() ? u"GeneratorNoChips"_s : u"GeneratorCannot"_s));
        return;
    }
    // The clock is read at each recompute: the end shown is for a start at the moment of the last
    // change.
    _fields.plannedEnd->setText(PlannedEndText(_schedule->plannedEndMinute, QTime::currentTime()));
    _fields.preview->setRowCount(static_cast<int>(_schedule->levels.size()));
    for (int row = 0; row < _schedule->levels.size(); ++row) {
        const PlannedLevel& planned = _schedule->levels[row];
        // The cells follow the order of the header labels set in the constructor. A level that
        // ends at minute 65 with a break of 10 reads "1:05 (+10)" in the fourth column, and an
        // overtime level shows a word in place of its average.
        const QStringList cells{
            QString::number(row + 1),
            u"%1/%2"_s.arg(planned.level.SmallBlind).arg(planned.level.BigBlind),
            planned.level.Ante > 0 ? QString::number(planned.level.Ante) : u"-"_s,
            HoursAndMinutes(planned.endMinute) +
                (planned.level.Break > 0 ? u" (+%1)"_s.arg(planned.level.Break) : QString()),
            planned.overtime ? TextLocalization::Get(u"GeneratorOvertime"_s)
                             : BigBlinds(planned.averageBigBlinds),
        };
        for (int cell = 0; cell < cells.size(); ++cell)
            _fields.preview->setItem(row, cell, new QTableWidgetItem(cells[cell]));
    }
}

void BlindGeneratorDialog::Write() {
    if (!_schedule)
        return;
    // Directly connected receivers get the levels before accept closes the dialog.
    emit scheduleWritten(_schedule->Levels());
    accept();
}

}  // namespace Zelvat
