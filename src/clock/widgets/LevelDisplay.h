#pragma once

#include <QPointer>
#include <QWidget>

#include "core/TimeString.h"
#include "model/RunningTournamentData.h"
#include "platform/runtime/Component.h"

class QLabel;

namespace Zelvat {

class DrainingPicture;

// One level of the schedule relative to the current one (levelOffset 0: the current level, 1: the next),
// with its blinds, its ante, and the time left in it or in its break as a text and a draining bar. It
// follows the running state on the bus by itself, also while it or its panel is hidden, and hides itself
// while its index lies past the last level.
class LevelDisplay : public QWidget, public Component {
    Q_OBJECT
public:
    explicit LevelDisplay(qint32 levelOffset, QWidget* parent = nullptr);
    ~LevelDisplay() override;

    // Follows a running state: selects the level, then redraws the time.
    void Handler(const RunningTournamentData& runningTournamentData);
    // Redraws the level part (blinds, ante, groups) from the level record.
    void UpdatedLevelIndex();
    // Redraws the time part for a game time.
    void TimeUpdate(float gameTime);

    qint32 ShownLevel() const { return _currentLevel; }
    bool HasAnte() const { return _hasAnte; }

    const qint32 levelOffset;
    // Set by the layout.
    QPointer<QLabel> timeText;
    QPointer<QLabel> blindsText;
    QPointer<QLabel> blindsTextNoAnte;
    QPointer<QLabel> anteText;
    QPointer<DrainingPicture> timeImage;
    QPointer<QWidget> levelTimeDisplay;
    QPointer<QWidget> levelTimeNoAnteDisplay;
    QPointer<QWidget> breakTimeDisplay;
    // The colour of the time in the last minute of the level's play, a style sheet colour; none leaves the
    // time as it is. Read from across a room, it says the level is about to end.
    QString lastMinuteColor;

protected:
    void Awake() override;
    void OnEnable() override { UpdatedLevelIndex(); }

private:
    void ShowLevelGroup();
    static void SetShown(QWidget* group, bool shown);
    void MarkLastMinute(bool inLastMinute);
    static void SetText(QLabel* label, const QString& text);

    qint32 _currentLevel = -1;
    qint32 _startTime = 0;
    qint32 _myTime = 0;
    qint32 _myDuration = 0;
    qint32 _myBreakTime = 0;
    qint32 _myBreakDuration = 0;
    bool _hasAnte = false;
    bool _inLastMinute = false;
    TimeString _displayTimeString;
};

}  // namespace Zelvat
