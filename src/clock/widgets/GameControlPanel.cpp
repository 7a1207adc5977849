#include "clock/widgets/GameControlPanel.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <optional>

#include "clock/ClockBoard.h"
#include "clock/LevelAnnouncer.h"
#include "clock/StructureNotices.h"
#include "clock/widgets/LevelDisplay.h"
#include "clock/widgets/PrizeDisplay.h"
#include "clock/widgets/ScaledLabel.h"
#include "clock/widgets/StructureNoticeDisplay.h"
#include "clock/widgets/TurningButton.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "core/widgets/Extensions.h"
#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/DataFolder.h"
#include "ui/DialogResult.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The running state a closing clock leaves for the copy opened next with the same parameters: the
// other orientation's panel, which the panel manager opens right after closing this one when the device
// is turned. Any other opening comes with parameters of its own and starts from the stored tournament.
struct HandOver {
    std::weak_ptr<PanelParams> parameters;
    TournamentClock::State state;
};

std::optional<HandOver>& TheHandOver() {
    static std::optional<HandOver> handOver;
    return handOver;
}

constexpr qreal HalfTurn = 180;
}  // namespace

GameControlPanel::GameControlPanel(bool isClient, QWidget* parent)
    : UIDialog(parent), isClient(isClient), _clock(isClient) {
    _clock.playNextLevelSound = [this] {
        if (_audioSource != nullptr)
            _audioSource->PlayOneShot(nextLevelSound);
    };
    _clock.playNextLevelWarningSound = [this] {
        if (_audioSource != nullptr)
            _audioSource->PlayOneShot(nextLevelWarningSound);
    };
    _clock.runningStateSaved = [this](const StoreSaveResult& saved) { TellSaveProblem(saved); };
    setFocusPolicy(Qt::StrongFocus);
    ConnectKeys();
}

void GameControlPanel::ConnectKeys() {
    // The keys work wherever the focus is in the window (closing a message clears it), but only while
    // the clock is the panel on top: Space never starts the clock under the stop question. A hidden
    // panel's keys never fire, so the other orientation's copy does not take them.
    const auto bind = [this](QKeyCombination key, void (GameControlPanel::*action)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // A held key acts once: a held Right used to skip level after level.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (IsOnTop())
                (this->*action)();
        });
    };
    bind(Qt::Key_Space, &GameControlPanel::OnStartButtonClicked);
    bind(Qt::Key_Right, &GameControlPanel::OnLevelPlusClicked);
    bind(Qt::Key_PageDown, &GameControlPanel::OnLevelPlusClicked);
    bind(Qt::Key_Left, &GameControlPanel::OnLevelMinusClicked);
    bind(Qt::Key_PageUp, &GameControlPanel::OnLevelMinusClicked);
    bind(Qt::Key_Up, &GameControlPanel::OnMinutePlusClicked);
    bind(Qt::Key_Plus, &GameControlPanel::OnMinutePlusClicked);
    bind(Qt::Key_Equal, &GameControlPanel::OnMinutePlusClicked);
    bind(Qt::Key_Down, &GameControlPanel::OnMinuteMinusClicked);
    bind(Qt::Key_Minus, &GameControlPanel::OnMinuteMinusClicked);
    bind(Qt::Key_F11, &GameControlPanel::ToggleFullScreen);
}

bool GameControlPanel::IsOnTop() const {
    const UIController* controller = UIController::Instance();
    return controller != nullptr && !controller->ActivePanels().isEmpty() &&
           controller->ActivePanels().last() == this;
}

void GameControlPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(parameters);
    _audioSource = findChild<SoundPlayer*>(QString(), Qt::FindDirectChildrenOnly);
    if (_audioSource == nullptr)
        _audioSource = new SoundPlayer(this);
    LoadSounds();
    _audioSource->Prepare({nextLevelSound, nextLevelWarningSound});
    connect(_audioSource, &SoundPlayer::outputChanged, this, &GameControlPanel::ShowSoundState,
            Qt::UniqueConnection);
    ShowSoundState();
    _levelShown.reset();
    if (_ui.newLevelBanner != nullptr)
        _ui.newLevelBanner->hide();
    LevelAnnouncer::FollowClock(nextLevelSound, nextLevelWarningSound);
    Device::KeepScreenAwake();
    const std::optional<HandOver> handOver = std::exchange(TheHandOver(), std::nullopt);
    if (handOver && parameters != nullptr && handOver->parameters.lock() == parameters) {
        // The other copy published this state and told the server already: nothing goes out twice. This
        // copy's level displays may be new (a panel is built when first opened) and have not seen it.
        _clock.Resume(handOver->state);
        UpdateDisplay();
        OnRuntimeUpdated(_clock.Data());
        for (LevelDisplay* display : findChildren<LevelDisplay*>())
            display->Handler(_clock.Data());
        return;
    }
    _clock.Open();
    UpdateDisplay();
    BroadcastTime();
}

void GameControlPanel::OnClose() {
    UIDialog::OnClose();
    if (_controlsAreTweening)
        FinishTween();
    TheHandOver() = HandOver{Params(), _clock.CurrentState()};
}

void GameControlPanel::OnEnable() {
    Messenger::AddListener(Messages::PlayerJoined, Callback<>(this, &GameControlPanel::BroadcastTime));
    Messenger::AddListener(Messages::TournamentUpdated, Callback<>(this, &GameControlPanel::UpdateDisplay));
    Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                           Callback<RunningTournamentData>(this, &GameControlPanel::OnRuntimeUpdated));
}

void GameControlPanel::OnDisable() {
    Messenger::RemoveListener(Messages::PlayerJoined, Callback<>(this, &GameControlPanel::BroadcastTime));
    Messenger::RemoveListener(Messages::TournamentUpdated,
                              Callback<>(this, &GameControlPanel::UpdateDisplay));
    Messenger::RemoveListener(Messages::TournamentRuntimeUpdated,
                              Callback<RunningTournamentData>(this, &GameControlPanel::OnRuntimeUpdated));
}

void GameControlPanel::Update(float deltaTime) {
    _clock.Step(deltaTime);
    if (EscapeReleasedOnTop())
        OnCloseClicked();
}

double GameControlPanel::SecondsUntilNextFrameNeeded() const {
    return _controlsAreTweening ? 0.0 : _clock.SecondsUntilNextWholeSecond();
}

qint32 GameControlPanel::TotalPrize() {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    return tournament != nullptr ? ClockBoard::TotalPrize(*tournament) : 0;
}

void GameControlPanel::OnStartButtonClicked() {
    _clock.StartOrPause();
    UpdateDisplay();
}

void GameControlPanel::OnTimeSliderChanged() {
    if (!_respondToSliderEvents || _ui.timeSlider == nullptr)
        return;
    _clock.Seek(static_cast<double>(_ui.timeSlider->value()) / SliderSteps);
}

void GameControlPanel::OnTimeSliderPressed() {
    _clock.BeginSeek();
}

void GameControlPanel::OnTimeSliderReleased() {
    _clock.EndSeek();
    OnRuntimeUpdated(_clock.Data());
}

void GameControlPanel::OnMinutePlusClicked() {
    _clock.MoveMinutes(1);
}

void GameControlPanel::OnMinuteMinusClicked() {
    _clock.MoveMinutes(-1);
}

void GameControlPanel::OnLevelPlusClicked() {
    IncreaseLevel();
}

void GameControlPanel::OnLevelMinusClicked() {
    _clock.DecreaseLevel();
}

void GameControlPanel::IncreaseLevel() {
    _clock.IncreaseLevel();
}

void GameControlPanel::AnnounceNewLevel() {
    _clock.AnnounceNewLevel();
}

void GameControlPanel::WarnNewLevel() {
    _clock.WarnNewLevel();
}

void GameControlPanel::BroadcastTime() {
    _clock.BroadcastTime();
}

void GameControlPanel::OnRuntimeUpdated(const RunningTournamentData& data) {
    const TournamentClock::Display display = _clock.Apply(data);
    ShowStates(data, display.inBreak);
    ShowStructure(data);
    if (display.levelChanged)
        SetLabel(_ui.currentLevelText, QString::number(display.levelNumber));
    _gameTimeString.SetTime(display.gameTime);
    _breakTimeString.SetTime(display.timeToBreak);
    MoveSliderQuietly(display.sliderValue);
    SetLabel(_ui.timeToBreakText, _breakTimeString.Str());
    SetLabel(_ui.totalTimeText, _gameTimeString.Str());
}

void GameControlPanel::ShowStates(const RunningTournamentData& data, bool inBreak) {
    const auto show = [](QWidget* widget, bool shown) {
        if (widget != nullptr && widget->isHidden() == shown)
            widget->setVisible(shown);
    };
    show(_ui.pausedMark, !data.isPlaying);
    show(_ui.breakMark, inBreak);
    // A level reached while playing, by its end or by a jump, is shown to the room; the level a clock
    // opens on is not.
    if (_levelShown && data.currentLevel > *_levelShown && data.isPlaying)
        ShowNewLevelBanner(data.currentLevel);
    _levelShown = data.currentLevel;
}

void GameControlPanel::ShowStructure(const RunningTournamentData& data) {
    _lastShown = data;
    const StructureNotices notices = StructureNotices::Current(data);
    if (_ui.structureNotice != nullptr) {
        _ui.structureNotice->Show(notices.Texts());
        PlaceStructureNotice();
    }
    if (std::exchange(_reBuysClosed, notices.reBuysClosed) == notices.reBuysClosed)
        return;
    // Greyed, not disabled: a late re-buy can still be counted, after a question.
    if (QAbstractButton* plus = ReBuysPlusButton()) {
        auto* greyed = new QGraphicsOpacityEffect(plus);
        greyed->setOpacity(0.35);
        plus->setGraphicsEffect(_reBuysClosed ? greyed : nullptr);
        if (!_reBuysClosed)
            delete greyed;
    }
}

// The counter's plus button, named after its count by the layout.
QAbstractButton* GameControlPanel::ReBuysPlusButton() const {
    return findChild<QAbstractButton*>(u"ReBuysPlus"_s);
}

void GameControlPanel::ShowNewLevelBanner(qint32 level) {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    if (_ui.newLevelBanner == nullptr || _ui.newLevelText == nullptr || tournament == nullptr ||
        level >= tournament->LevelCount())
        return;
    const TournamentLevel& record = (*tournament->Levels)[level];
    QString text = TextLocalization::Get(u"NewLevelBanner"_s).replace(u"{0}"_s, QString::number(level + 1)) +
                   u"  \u00b7  %1/%2"_s.arg(record.SmallBlind).arg(record.BigBlind);
    if (record.Ante > 0)
        text += u"  \u00b7  "_s + TextLocalization::Get(u"Ante"_s) + u' ' + QString::number(record.Ante);
    _ui.newLevelText->setText(text);
    if (auto* scaled = qobject_cast<ScaledLabel*>(_ui.newLevelText.data()))
        scaled->SetSampleText(text);
    _ui.newLevelBanner->show();
    _ui.newLevelBanner->raise();
    Tasks::Stop(_bannerTask);
    _bannerTask = Tasks::After(this, BannerSeconds, [this] { _ui.newLevelBanner->hide(); });
}

// A viewer's clock plays no sound of its own, so only a host's says it has none.
void GameControlPanel::ShowSoundState() {
    if (_ui.noSoundMark != nullptr && _audioSource != nullptr)
        _ui.noSoundMark->setVisible(!isClient && !_audioSource->HasOutput());
}

void GameControlPanel::MoveSliderQuietly(float value) {
    // A held slider stays where the hand holds it.
    if (_ui.timeSlider == nullptr || _ui.timeSlider->isSliderDown())
        return;
    _respondToSliderEvents = false;
    _ui.timeSlider->setValue(static_cast<int>(std::lround(value * SliderSteps)));
    _respondToSliderEvents = true;
}

void GameControlPanel::OnCloseClicked() {
    _clock.Pause();
    UpdateDisplay();
    const StoreSaveResult saved = _clock.SaveGameTime();
    if (UIController::Instance() == nullptr)
        return;
    // A save that failed is told first; the question follows once the user has read why, and the time
    // stays in memory for the next save.
    const QPointer<GameControlPanel> self(this);
    const auto askToStop = [self](DialogResult /*read*/) {
        if (self != nullptr)
            self->AskToStop();
    };
    if (!StoreProblemMessage::ShowIfFailed(saved, StoreProblemMessage::Subject::Tournament, askToStop))
        AskToStop();
}

void GameControlPanel::OnApplicationQuit() {
    _clock.Pause();
    UpdateDisplay();
    const StoreSaveResult saved = _clock.SaveGameTime();
    if (!saved.Succeeded())
        Debug::LogError(
            StoreProblemMessage::SaveFailureText(saved, StoreProblemMessage::Subject::Tournament));
    if (!isClient)
        Messenger::Broadcast(Messages::TournamentEnded);
}

void GameControlPanel::AskToStop() {
    const QPointer<GameControlPanel> self(this);
    UIController::Instance()->AskQuestion(TextLocalization::Get(u"AreYouSureToStop"_s),
                                          [self](DialogResult answer) {
                                              if (self != nullptr)
                                                  self->AnswerStopQuestion(answer);
                                          });
}

void GameControlPanel::AnswerStopQuestion(DialogResult answer) {
    if (answer != DialogResult::Yes)
        return;
    Messenger::Broadcast(Messages::TournamentEnded);
    UIController* controller = UIController::Instance();
    controller->ClosePanel(Name);
    const std::shared_ptr<PanelParams>& parameters = Params();
    // Every opening names where to return; without one the list of tournaments is the way back.
    const QString previous = parameters != nullptr && parameters->PreviousPanelName
                                 ? *parameters->PreviousPanelName
                                 : u"TournamentSelection"_s;
    controller->OpenPanel(previous);
}

void GameControlPanel::SetLabel(QLabel* label, const QString& text) {
    // An unchanged text is not set again, so nothing is laid out or repainted for it.
    if (label != nullptr && label->text() != text)
        label->setText(text);
}

void GameControlPanel::UpdateDisplay() {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    SetLabel(_ui.titleText, tournament != nullptr ? tournament->Name.value_or(QString()) : QString());
    SetLabel(_ui.currentLevelText, QString::number(_clock.CurrentLevel() + 1));
    if (_ui.startButtonImage != nullptr)
        _ui.startButtonImage->setIcon(_clock.IsPlaying() ? _ui.pauseSprite : _ui.playSprite);
    if (_ui.timeSlider != nullptr)
        _ui.timeSlider->setEnabled(_clock.IsPlaying());
    if (tournament == nullptr)
        return;
    const ClockBoard::Figures figures = ClockBoard::Compute(*tournament);
    SetLabel(_ui.playersText, figures.players);
    SetLabel(_ui.entriesText, QString::number(tournament->NbEntries));
    SetLabel(_ui.reBuysText, QString::number(figures.reBuys));
    SetLabel(_ui.addOnsText, QString::number(figures.addOns));
    SetLabel(_ui.totalChipsText, QString::number(figures.totalChips));
    SetLabel(_ui.avgStackText, QString::number(figures.averageStack));
    SetLabel(_ui.totalPrizeText, figures.prizePool);
    UpdatePrizeStructure();
    ShowStructure(_lastShown);
}

void GameControlPanel::UpdatePrizeStructure() {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    if (tournament == nullptr)
        return;
    const ClockBoard::Prizes prizes = ClockBoard::Compute(*tournament).prizes;
    SetLabel(_ui.firstText, prizes.first);
    QWidget* content = _ui.prizeScroll != nullptr ? _ui.prizeScroll->widget() : nullptr;
    if (content == nullptr || !_ui.prizeRowTemplate)
        return;
    QStringList texts;
    for (const ClockBoard::PrizeRow& each : prizes.rows) {
        texts << (each.position == 2   ? TextLocalization::Get(u"Second"_s)
                  : each.position == 3 ? TextLocalization::Get(u"Third"_s)
                                       : QString::number(each.position))
              << each.prize;
    }
    // The board is redrawn at every change of the tournament, once a second after the last level: rows
    // that would read the same are kept rather than built again.
    if (texts == _shownPrizeRows &&
        content->findChildren<PrizeDisplay*>(Qt::FindDirectChildrenOnly).size() == prizes.rows.size())
        return;
    _shownPrizeRows = texts;
    Extensions::DestroyChildren(content);
    for (qsizetype index = 0; index + 1 < texts.size(); index += 2) {
        PrizeDisplay* row = _ui.prizeRowTemplate(content);
        row->label->setText(texts[index]);
        row->prize->setText(texts[index + 1]);
        if (content->layout() != nullptr)
            content->layout()->addWidget(row);
        row->show();
    }
    // The scroll area keeps the size its rows asked for when they were set; set again, they are measured
    // anew, in the fonts of the style sheet, so a card as tall as its rows shows every one.
    content->ensurePolished();
    _ui.prizeScroll->setWidget(_ui.prizeScroll->takeWidget());
    _ui.prizeScroll->updateGeometry();
}

void GameControlPanel::ChangeCounts(void (*change)(Tournament&)) {
    if (const std::shared_ptr<Tournament> tournament = TournamentClock::Current())
        change(*tournament);
    Messenger::Broadcast(Messages::TournamentUpdated);
    _clock.SaveRunningState();
}

void GameControlPanel::TellSaveProblem(const StoreSaveResult& saved) {
    // The clock goes on whatever the store says; the user hears of a failing store once, and again only
    // after a save has succeeded in between. The time stays in memory for the next save.
    if (saved.Succeeded()) {
        _toldSaveProblem = false;
        return;
    }
    if (std::exchange(_toldSaveProblem, true) || UIController::Instance() == nullptr)
        return;
    (void)StoreProblemMessage::ShowIfFailed(saved, StoreProblemMessage::Subject::Tournament);
}

void GameControlPanel::OnEntriesPlusClicked() {
    ChangeCounts(&ClockBoard::EntriesPlus);
}
void GameControlPanel::OnEntriesMinusClicked() {
    ChangeCounts(&ClockBoard::EntriesMinus);
}
void GameControlPanel::OnPlayersPlusClicked() {
    ChangeCounts(&ClockBoard::PlayersPlus);
}
void GameControlPanel::OnPlayersMinusClicked() {
    ChangeCounts(&ClockBoard::PlayersMinus);
}
void GameControlPanel::OnReBuysPlusClicked() {
    if (!_reBuysClosed || UIController::Instance() == nullptr) {
        ChangeCounts(&ClockBoard::ReBuysPlus);
        return;
    }
    if (IsUnderMessage())
        return;
    const QPointer<GameControlPanel> self(this);
    UIController::Instance()->AskQuestion(TextLocalization::Get(u"ReBuysClosedQuestion"_s),
                                          [self](DialogResult answer) {
                                              if (self != nullptr && answer == DialogResult::Yes)
                                                  self->ChangeCounts(&ClockBoard::ReBuysPlus);
                                          });
}
void GameControlPanel::OnReBuysMinusClicked() {
    ChangeCounts(&ClockBoard::ReBuysMinus);
}
void GameControlPanel::OnAddOnsPlusClicked() {
    ChangeCounts(&ClockBoard::AddOnsPlus);
}
void GameControlPanel::OnAddOnsMinusClicked() {
    ChangeCounts(&ClockBoard::AddOnsMinus);
}

void GameControlPanel::LoadSounds() {
    // Each opening starts from the packaged clips; a file placed beside the app replaces one of them on
    // a desktop, and is read again at every opening. Phones and tablets never look.
    nextLevelSound = QUrl(u"qrc:/sounds/nextlevel.wav"_s);
    nextLevelWarningSound = QUrl(u"qrc:/sounds/nextlevelwarning.wav"_s);
    if (Device::IsPhoneOrTablet())
        return;
    const std::pair<QString, QUrl*> replacements[] = {{u"nextlevel.wav"_s, &nextLevelSound},
                                                      {u"nextlevelwarning.wav"_s, &nextLevelWarningSound}};
    for (const auto& [fileName, clip] : replacements) {
        const QString path = DataFolder::FilePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Debug::LogError(file.errorString());
            continue;
        }
        *clip = QUrl::fromLocalFile(path);
    }
}

void GameControlPanel::OnHideControlsClicked() {
    if (_controlsAreTweening || _ui.controls == nullptr)
        return;
    // The bar slides by its own height and margin, out of view and back.
    const auto travel = static_cast<float>(_ui.controls->height() + Theme::Margin);
    if (_controlsAreUp) {
        Analytics::CustomEvent(u"Hide Controls"_s);
        Tasks::Start(this, TweenControls(-travel));
        _controlsAreUp = false;
    } else {
        Analytics::CustomEvent(u"Show Controls"_s);
        Tasks::Start(this, TweenControls(travel));
        _controlsAreUp = true;
    }
}

// Up is positive: an offset of -travel moves the bar down by travel pixels.
Task GameControlPanel::TweenControls(float offset) {
    _controlsAreTweening = true;
    if (_ui.controls != nullptr)
        _ui.controls->show();
    _tweenStartOffset = _controlsOffset;
    _tweenTargetOffset = _controlsOffset - static_cast<int>(offset);
    _tweenStartAngle = _ui.hideButton != nullptr ? _ui.hideButton->Angle() : 0;
    _tweenTargetAngle = _tweenStartAngle + HalfTurn;
    // The next frame's time reaches back to the frame before the click, which may lie long before it
    // while the frame loop sleeps: the slide counts from the click.
    auto elapsed = -static_cast<float>(Runtime::SecondsSinceFrame());
    SetTween(0);
    while (elapsed < 1.0F) {
        co_await NextFrame{};
        elapsed += Runtime::DeltaTime();
        SetTween(std::clamp(elapsed, 0.0F, 1.0F));
    }
    FinishTween();
}

void GameControlPanel::SetTween(float progress) {
    _controlsOffset = static_cast<int>(std::lround(
        _tweenStartOffset + (_tweenTargetOffset - _tweenStartOffset) * static_cast<double>(progress)));
    if (_ui.hideButton != nullptr)
        _ui.hideButton->SetAngle(_tweenStartAngle + (_tweenTargetAngle - _tweenStartAngle) * progress);
    PlaceControls();
}

void GameControlPanel::FinishTween() {
    _controlsOffset = _tweenTargetOffset;
    _controlsAreTweening = false;
    // Slid away, the bar is hidden and its room goes to the clock.
    if (_ui.controls != nullptr)
        _ui.controls->setVisible(_controlsAreUp);
    if (_ui.barShown)
        _ui.barShown(_controlsAreUp);
    // Whole turns are dropped, so the angle stays 0 or 180.
    if (_ui.hideButton != nullptr)
        _ui.hideButton->SetAngle(std::fmod(_tweenTargetAngle, 2 * HalfTurn));
    PlaceControls();
}

void GameControlPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = this;
}

void GameControlPanel::ArrangeFor(bool tall) {
    if (_arrangedTall == tall || !_ui.arrange)
        return;
    _arrangedTall = tall;
    _ui.arrange(tall);
}

void GameControlPanel::resizeEvent(QResizeEvent* event) {
    UIDialog::resizeEvent(event);
    // A square keeps the arrangement it has.
    if (width() != height())
        ArrangeFor(height() > width());
    PlaceControls();
}

void GameControlPanel::PlaceControls() {
    if (_ui.controls == nullptr)
        return;
    const int barHeight =
        _ui.controls->height() > 0 ? _ui.controls->height() : _ui.controls->sizeHint().height();
    // At rest the bar is in view or a whole bar below it, whatever height a new arrangement gave it.
    if (!_controlsAreTweening)
        _controlsOffset = _controlsAreUp ? 0 : barHeight + Theme::Margin;
    const int toggleWidth = _ui.hideButton != nullptr ? _ui.hideButton->width() + Theme::Spacing : 0;
    const int top = height() - Theme::Margin - barHeight;
    _ui.controls->setGeometry(Theme::Margin, top + _controlsOffset, width() - 2 * Theme::Margin - toggleWidth,
                              barHeight);
    PlaceStructureNotice();
    if (_ui.hideButton == nullptr)
        return;
    // Beside the bar, or alone in the corner the bar left.
    const int toggleHeight = _ui.hideButton->height();
    const bool beside = _controlsAreUp || _controlsAreTweening;
    const int toggleBottom = beside ? (barHeight + toggleHeight) / 2 : toggleHeight;
    _ui.hideButton->move(width() - Theme::Margin - _ui.hideButton->width(),
                         height() - Theme::Margin - toggleBottom);
}

// A wide clock leaves room above the time for it; a tall one has none there, and lays it over the top of the
// prizes, which matter least while the table changes its chips.
void GameControlPanel::PlaceStructureNotice() {
    if (_ui.structureNotice == nullptr || !_ui.structureNotice->isVisible())
        return;
    const bool tall = height() > width();
    const QWidget* area = tall && _ui.prizeScroll != nullptr ? _ui.prizeScroll->parentWidget()
                                                             : findChild<LevelDisplay*>(u"CurrentLevel"_s);
    if (area != nullptr)
        _ui.structureNotice->PlaceIn(QRect(area->mapTo(this, QPoint(0, 0)), area->size()), size());
}

void GameControlPanel::ToggleFullScreen() {
    QWidget* top = window();
    top->setWindowState(top->windowState() ^ Qt::WindowFullScreen);
}

}  // namespace Zelvat
