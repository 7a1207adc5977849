#pragma once

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "clock/TournamentClock.h"
#include "core/TimeString.h"
#include "model/RunningTournamentData.h"
#include "ui/widgets/UIDialog.h"

class QAbstractButton;
class QLabel;
class QScrollArea;
class QSlider;

namespace Zelvat {

class PrizeDisplay;
class StructureNoticeDisplay;
class Tournament;
class SoundPlayer;
class TurningButton;
enum class DialogResult : qint32;

// The panel of a running tournament: the clock (the engine it owns, TournamentClock), the board of counts
// and prizes, the sliding control bar and the two sounds. On a viewer (isClient) it shows the host's
// running states and never ends a level or warns by itself. Its widgets are made by its layout.
//
// Keys: Space starts and pauses, Right and Page Down move a level up, Left and Page Up a level down,
// Up and + a minute on, Down and - a minute back, F11 toggles full screen, Escape asks to stop. A held key
// acts once.
class GameControlPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("GameControl");

    explicit GameControlPanel(bool isClient, QWidget* parent = nullptr);

    void Open(std::shared_ptr<PanelParams> parameters) override;
    // Finishes a slide of the control bar cut short, and keeps the running state for the other
    // orientation's copy, which a turn of the device opens next with the same parameters.
    void OnClose() override;

    // The running state.
    qint32 CurrentLevel() const { return _clock.CurrentLevel(); }
    float GameTime() const { return _clock.Data().gameTime; }
    bool IsPlaying() const { return _clock.IsPlaying(); }
    const TournamentClock& Clock() const { return _clock; }
    // The prize pool of the current tournament, in hundredths.
    static qint32 TotalPrize();

    // While playing, the next whole second of game time; while the bar slides, every frame.
    double SecondsUntilNextFrameNeeded() const override;

    void OnStartButtonClicked();
    void OnTimeSliderChanged();
    void OnTimeSliderPressed();
    void OnTimeSliderReleased();
    // One minute on or back, within the level or within its break.
    void OnMinutePlusClicked();
    void OnMinuteMinusClicked();
    void OnLevelPlusClicked();
    void OnLevelMinusClicked();
    void OnCloseClicked();
    void IncreaseLevel();
    void AnnounceNewLevel();
    void WarnNewLevel();
    void BroadcastTime();
    void OnRuntimeUpdated(const RunningTournamentData& data);

    // The board.
    void UpdateDisplay();
    void UpdatePrizeStructure();
    void OnEntriesPlusClicked();
    void OnEntriesMinusClicked();
    void OnPlayersPlusClicked();
    void OnPlayersMinusClicked();
    void OnReBuysPlusClicked();
    void OnReBuysMinusClicked();
    void OnAddOnsPlusClicked();
    void OnAddOnsMinusClicked();

    // The control bar.
    void OnHideControlsClicked();
    bool ControlsAreUp() const { return _controlsAreUp; }
    bool ControlsAreTweening() const { return _controlsAreTweening; }
    // How far the bar is slid down from its place, in pixels.
    int ControlsOffset() const { return _controlsOffset; }
    void ToggleFullScreen();

public slots:
    // The app is quitting (the window closes, a logout, a termination signal): the clock pauses and saves
    // its time and counts, as closing it does, and on the host the viewers are told the tournament ended.
    void OnApplicationQuit();

public:
    const bool isClient;

    // The panel's widgets, made and filled by its layout.
    struct Ui {
        QPointer<QSlider> timeSlider;
        QPointer<QLabel> currentLevelText;
        QPointer<QLabel> timeToBreakText;
        QPointer<QLabel> totalTimeText;
        QPointer<QLabel> titleText;
        QPointer<QAbstractButton> startButtonImage;
        QIcon playSprite;
        QIcon pauseSprite;
        QPointer<QLabel> playersText;
        // The entries alone, beside their counter; none in a layout without one.
        QPointer<QLabel> entriesText;
        QPointer<QLabel> reBuysText;
        QPointer<QLabel> addOnsText;
        QPointer<QLabel> totalChipsText;
        QPointer<QLabel> avgStackText;
        QPointer<QLabel> totalPrizeText;
        QPointer<QLabel> firstText;
        QPointer<QScrollArea> prizeScroll;
        std::function<PrizeDisplay*(QWidget* parent)> prizeRowTemplate;
        // The control bar, placed along the bottom edge by the panel itself, and its toggle.
        QPointer<QWidget> controls;
        QPointer<TurningButton> hideButton;
        // Over the time left: shown while the clock is paused, so that a room sees it is.
        QPointer<QWidget> pausedMark;
        // Over the time left for a few seconds when a new level begins, and its text: the level's number
        // and blinds.
        QPointer<QWidget> newLevelBanner;
        QPointer<QLabel> newLevelText;
        // Beside the level number while a break runs.
        QPointer<QWidget> breakMark;
        // Shown while the machine has no audio output.
        QPointer<QWidget> noSoundMark;
        // The re-buy and add-on periods and the colour-ups, over the top of the current level on a wide
        // clock, of the prizes on a tall one; placed by the panel.
        QPointer<StructureNoticeDisplay> structureNotice;
        // Lays the clock out for a tall panel or a wide one. The panel calls it whenever its shape turns,
        // since a desktop window may be made narrow or wide at any time.
        std::function<void(bool tall)> arrange;
        // Gives the clock the bar's room while the bar is slid away, and takes it back when it returns.
        std::function<void(bool shown)> barShown;
    };
    // Takes the widgets the layout made for this panel, once, before the panel is first shown.
    void SetUi(Ui ui);
    const Ui& Widgets() const { return _ui; }

    QUrl nextLevelSound{QStringLiteral("qrc:/sounds/nextlevel.wav")};
    QUrl nextLevelWarningSound{QStringLiteral("qrc:/sounds/nextlevelwarning.wav")};

    static constexpr int SliderSteps = 10000;
    // How long the banner of a new level stays.
    static constexpr float BannerSeconds = 8.0F;

    void ArrangeFor(bool tall);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AskToStop();
    void AnswerStopQuestion(DialogResult answer);
    void ChangeCounts(void (*change)(Tournament&));
    void TellSaveProblem(const StoreSaveResult& saved);
    void ShowStates(const RunningTournamentData& data, bool inBreak);
    // The structure's notices, and the re-buy button greyed once re-buys are over.
    void ShowStructure(const RunningTournamentData& data);
    QAbstractButton* ReBuysPlusButton() const;
    void PlaceStructureNotice();
    void ShowNewLevelBanner(qint32 level);
    void ShowSoundState();
    void LoadSounds();
    Task TweenControls(float offset);
    void PlaceControls();
    void SetTween(float progress);
    void FinishTween();
    void SetLabel(QLabel* label, const QString& text);
    void MoveSliderQuietly(float value);
    void ConnectKeys();
    bool IsOnTop() const;

    Ui _ui;
    TournamentClock _clock;
    SoundPlayer* _audioSource = nullptr;
    bool _respondToSliderEvents = true;
    bool _toldSaveProblem = false;
    // Re-buys are over: a re-buy is counted only once the director says so.
    bool _reBuysClosed = false;
    // The running state last shown, for the notices of a tournament changed meanwhile.
    RunningTournamentData _lastShown;
    // The level the displays last showed; none until the first running state after opening.
    std::optional<qint32> _levelShown;
    Tasks::Id _bannerTask = 0;
    TimeString _gameTimeString;
    TimeString _breakTimeString;
    // The place and prize texts of the rows on show.
    QStringList _shownPrizeRows;

    bool _controlsAreUp = true;
    bool _controlsAreTweening = false;
    std::optional<bool> _arrangedTall;
    int _controlsOffset = 0;
    int _tweenStartOffset = 0;
    int _tweenTargetOffset = 0;
    qreal _tweenStartAngle = 0;
    qreal _tweenTargetAngle = 0;
};

}  // namespace Zelvat
