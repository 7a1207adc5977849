#include "clock/widgets/GameControlPanel.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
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
#include "clock/widgets/LevelDisplay.h"
#include "clock/widgets/PrizeDisplay.h"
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
#include "platform/runtime/Input.h"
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
    if (Input::GetEscapeUp())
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
    if (!_respondToSliderEvents || timeSlider == nullptr)
        return;
    _clock.Seek(static_cast<double>(timeSlider->value()) / SliderSteps);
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
    if (display.levelChanged)
        SetLabel(currentLevelText, QString::number(display.levelNumber));
    _gameTimeString.SetTime(display.gameTime);
    _breakTimeString.SetTime(display.timeToBreak);
    MoveSliderQuietly(display.sliderValue);
    SetLabel(timeToBreakText, _breakTimeString.Str());
    SetLabel(totalTimeText, _gameTimeString.Str());
}

void GameControlPanel::MoveSliderQuietly(float value) {
    if (timeSlider == nullptr)
        return;
    _respondToSliderEvents = false;
    timeSlider->setValue(static_cast<int>(std::lround(value * SliderSteps)));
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
    SetLabel(titleText, tournament != nullptr ? tournament->Name.value_or(QString()) : QString());
    SetLabel(currentLevelText, QString::number(_clock.CurrentLevel() + 1));
    if (startButtonImage != nullptr)
        startButtonImage->setIcon(_clock.IsPlaying() ? pauseSprite : playSprite);
    if (timeSlider != nullptr)
        timeSlider->setEnabled(_clock.IsPlaying());
    if (tournament == nullptr)
        return;
    const ClockBoard::Figures figures = ClockBoard::Compute(*tournament);
    SetLabel(playersText, figures.players);
    SetLabel(entriesText, QString::number(tournament->NbEntries));
    SetLabel(reBuysText, QString::number(figures.reBuys));
    SetLabel(addOnsText, QString::number(figures.addOns));
    SetLabel(totalChipsText, QString::number(figures.totalChips));
    SetLabel(avgStackText, QString::number(figures.averageStack));
    SetLabel(totalPrizeText, figures.prizePool);
    UpdatePrizeStructure();
}

void GameControlPanel::UpdatePrizeStructure() {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    if (tournament == nullptr)
        return;
    const std::optional<ClockBoard::Prizes> prizes = ClockBoard::Compute(*tournament).prizes;
    if (!prizes)
        return;
    SetLabel(firstText, prizes->first);
    QWidget* content = prizeScroll != nullptr ? prizeScroll->widget() : nullptr;
    if (content == nullptr || !prizeRowTemplate)
        return;
    QStringList texts;
    for (const ClockBoard::PrizeRow& each : prizes->rows) {
        texts << (each.position == 2   ? TextLocalization::Get(u"Second"_s)
                  : each.position == 3 ? TextLocalization::Get(u"Third"_s)
                                       : QString::number(each.position))
              << each.prize;
    }
    // The board is redrawn at every change of the tournament, once a second after the last level: rows
    // that would read the same are kept rather than built again.
    if (texts == _shownPrizeRows &&
        content->findChildren<PrizeDisplay*>(Qt::FindDirectChildrenOnly).size() == prizes->rows.size())
        return;
    _shownPrizeRows = texts;
    Extensions::DestroyChildren(content);
    for (qsizetype index = 0; index + 1 < texts.size(); index += 2) {
        PrizeDisplay* row = prizeRowTemplate(content);
        row->label->setText(texts[index]);
        row->prize->setText(texts[index + 1]);
        if (content->layout() != nullptr)
            content->layout()->addWidget(row);
        row->show();
    }
    // The scroll area keeps the size its rows asked for when they were set; set again, they are measured
    // anew, in the fonts of the style sheet, so a card as tall as its rows shows every one.
    content->ensurePolished();
    prizeScroll->setWidget(prizeScroll->takeWidget());
    prizeScroll->updateGeometry();
}

void GameControlPanel::ChangeCounts(void (*change)(Tournament&)) {
    if (const std::shared_ptr<Tournament> tournament = TournamentClock::Current())
        change(*tournament);
    Messenger::Broadcast(Messages::TournamentUpdated);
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
    ChangeCounts(&ClockBoard::ReBuysPlus);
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
    if (_controlsAreTweening || controls == nullptr)
        return;
    // The bar slides by its own height and margin, out of view and back.
    const auto travel = static_cast<float>(controls->height() + Theme::Margin);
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
    _tweenStartOffset = _controlsOffset;
    _tweenTargetOffset = _controlsOffset - static_cast<int>(offset);
    _tweenStartAngle = hideButton != nullptr ? hideButton->Angle() : 0;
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
    if (hideButton != nullptr)
        hideButton->SetAngle(_tweenStartAngle + (_tweenTargetAngle - _tweenStartAngle) * progress);
    PlaceControls();
}

void GameControlPanel::FinishTween() {
    _controlsOffset = _tweenTargetOffset;
    // Whole turns are dropped, so the angle stays 0 or 180.
    if (hideButton != nullptr)
        hideButton->SetAngle(std::fmod(_tweenTargetAngle, 2 * HalfTurn));
    PlaceControls();
    _controlsAreTweening = false;
}

void GameControlPanel::ArrangeFor(bool tall) {
    if (_arrangedTall == tall || !arrange)
        return;
    _arrangedTall = tall;
    arrange(tall);
}

void GameControlPanel::resizeEvent(QResizeEvent* event) {
    UIDialog::resizeEvent(event);
    // A square keeps the arrangement it has.
    if (width() != height())
        ArrangeFor(height() > width());
    PlaceControls();
}

void GameControlPanel::PlaceControls() {
    if (controls == nullptr)
        return;
    const int barHeight = controls->height() > 0 ? controls->height() : controls->sizeHint().height();
    // At rest the bar is in view or a whole bar below it, whatever height a new arrangement gave it.
    if (!_controlsAreTweening)
        _controlsOffset = _controlsAreUp ? 0 : barHeight + Theme::Margin;
    const int toggleWidth = hideButton != nullptr ? hideButton->width() + Theme::Spacing : 0;
    const int top = height() - Theme::Margin - barHeight;
    controls->setGeometry(Theme::Margin, top + _controlsOffset, width() - 2 * Theme::Margin - toggleWidth,
                          barHeight);
    if (hideButton != nullptr)
        hideButton->move(width() - Theme::Margin - hideButton->width(),
                         height() - Theme::Margin - (barHeight + hideButton->height()) / 2);
}

void GameControlPanel::ToggleFullScreen() {
    QWidget* top = window();
    top->setWindowState(top->windowState() ^ Qt::WindowFullScreen);
}

}  // namespace Zelvat
