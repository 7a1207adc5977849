#include "clock/widgets/LevelDisplay.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "clock/TournamentClock.h"
#include "clock/widgets/DrainingPicture.h"
#include "clock/widgets/ScaledLabel.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "model/Tournament.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Far beyond any schedule; keeps the whole seconds of a huge or infinite time inside an integer.
constexpr float LatestTime = 1e9F;
// The stretch of a level's play shown in its last-minute colour; the warning sounds as it begins.
constexpr qint32 LastMinuteSeconds = 60;
}  // namespace

LevelDisplay::LevelDisplay(qint32 levelOffset, QWidget* parent)
    : QWidget(parent), Component(this), levelOffset(levelOffset) {}

LevelDisplay::~LevelDisplay() {
    Messenger::RemoveListener(Messages::TournamentRuntimeUpdated,
                              Callback<RunningTournamentData>(this, &LevelDisplay::Handler));
}

void LevelDisplay::Awake() {
    Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                           Callback<RunningTournamentData>(this, &LevelDisplay::Handler));
}

void LevelDisplay::Handler(const RunningTournamentData& runningTournamentData) {
    const qint32 index = levelOffset + runningTournamentData.currentLevel;
    if (index != _currentLevel) {
        _currentLevel = index;
        UpdatedLevelIndex();
    }
    TimeUpdate(runningTournamentData.gameTime);
}

void LevelDisplay::UpdatedLevelIndex() {
    if (_currentLevel < 0)
        return;
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    const qint32 count = tournament != nullptr ? tournament->LevelCount() : 0;
    if (_currentLevel >= count) {
        hide();
        return;
    }
    show();
    const TournamentLevel& level = (*tournament->Levels)[_currentLevel];
    _myDuration = _myTime = level.Duration * 60;
    _myBreakDuration = level.Break * 60;
    _myBreakTime = _myDuration + _myBreakDuration;
    _startTime = tournament->CalculateStartTimeInSeconds(_currentLevel);
    const QString blinds = u"%1/%2"_s.arg(level.SmallBlind).arg(level.BigBlind);
    // A label that scales its font is measured on the new blinds, so they fill their room at every level.
    for (QLabel* label : {blindsText.data(), blindsTextNoAnte.data()}) {
        SetText(label, blinds);
        if (auto* scaled = qobject_cast<ScaledLabel*>(label))
            scaled->SetSampleText(blinds);
    }
    if (level.Ante > 0) {
        _hasAnte = true;
        SetText(anteText, QString::number(level.Ante));
    } else {
        _hasAnte = !tournament->HideAnteIfZero;
        SetText(anteText, u"-"_s);
    }
    ShowLevelGroup();
    SetShown(breakTimeDisplay, false);
}

void LevelDisplay::TimeUpdate(float gameTime) {
    qint32 left = _myTime;
    float spent = 0;
    bool inLastMinute = false;
    if (gameTime > static_cast<float>(_startTime)) {
        const auto elapsed =
            static_cast<qint32>(static_cast<qint64>(std::min(gameTime, LatestTime)) - _startTime);
        if (elapsed < _myTime) {
            ShowLevelGroup();
            SetShown(breakTimeDisplay, false);
            left = _myDuration - elapsed;
            spent = 1.0F - static_cast<float>(left) / static_cast<float>(_myDuration);
            inLastMinute = left <= LastMinuteSeconds;
        } else if (_myBreakTime - elapsed > 0) {
            SetShown(levelTimeDisplay, false);
            SetShown(levelTimeNoAnteDisplay, false);
            SetShown(breakTimeDisplay, true);
            left = _myBreakTime - elapsed;
            spent = 1.0F - static_cast<float>(left) / static_cast<float>(_myBreakDuration);
        } else {
            // The level and its break are over (after the last level): nothing is left of them, rather
            // than the level's whole length as if it began again.
            left = 0;
            spent = 1.0F;
        }
    }
    MarkLastMinute(inLastMinute);
    _displayTimeString.SetTime(static_cast<float>(left));
    if (timeImage != nullptr)
        timeImage->SetFillAmount(1.0F - spent);
    SetText(timeText, _displayTimeString.Str());
}

// Only a changed text is set, so a label that shows the same text is not laid out again.
void LevelDisplay::SetText(QLabel* label, const QString& text) {
    if (label == nullptr || label->text() == text)
        return;
    if (auto* scaled = qobject_cast<ScaledLabel*>(label))
        scaled->SetChangingText(text);
    else
        label->setText(text);
}

void LevelDisplay::MarkLastMinute(bool inLastMinute) {
    if (lastMinuteColor.isEmpty() || inLastMinute == _inLastMinute)
        return;
    _inLastMinute = inLastMinute;
    if (auto* scaled = qobject_cast<ScaledLabel*>(timeText.data()))
        scaled->SetColor(inLastMinute ? lastMinuteColor : QString());
}

void LevelDisplay::ShowLevelGroup() {
    SetShown(levelTimeDisplay, _hasAnte);
    SetShown(levelTimeNoAnteDisplay, !_hasAnte);
}

void LevelDisplay::SetShown(QWidget* group, bool shown) {
    if (group != nullptr && group->isHidden() == shown)
        group->setVisible(shown);
}

}  // namespace Zelvat
