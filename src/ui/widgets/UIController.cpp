#include "ui/widgets/UIController.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Input.h"
#include "platform/store/DataFolder.h"
#include "ui/Backgrounds.h"
#include "ui/MessagePanelParams.h"
#include "ui/QtColor.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/PassingNotice.h"
#include "ui/widgets/UIDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Landscape only when strictly wider than tall: a square screen counts as portrait.
bool IsWide(const QSize& screen) {
    return screen.width() > screen.height();
}

bool IsTall(const QSize& screen) {
    return screen.height() > screen.width();
}
}  // namespace

void UIController::SetPanelsParents(QWidget* landscape, QWidget* portrait) {
    landscapePanelsParent = landscape;
    portraitPanelsParent = portrait;
}

void UIController::Init() {
    Messenger::AddListener(Messages::BackgroundColorChanged,
                           Callback<>(this, &UIController::UpdateBackgroundColor));
    _landscapeMode = IsWide(Device::ScreenSize());
    RegisterPanels(landscapePanelsParent, landscapePanels);
    RegisterPanels(portraitPanelsParent, portraitPanels);
    ShowCurrentSetParent();
    audioSource = findChild<SoundPlayer*>(QString(), Qt::FindDirectChildrenOnly);
    if (audioSource == nullptr)
        audioSource = new SoundPlayer(this);
    if (QObject* root = parent())
        _background = root->findChild<BackgroundImage*>(u"Background"_s, Qt::FindDirectChildrenOnly);
    SetupBackground();
    if (Device::IsPhoneOrTablet())
        Tasks::Start(this, CheckOrientation());
}

void UIController::AddPanelBuilder(QWidget* panelsParent, const QString& name,
                                   std::function<UIDialog*()> build) {
    _unbuiltPanels.append({panelsParent, name, std::move(build)});
    if (!_stackingOrder.contains(name))
        _stackingOrder.append(name);
}

// The registered panel of that name, or, when it has not been built yet, built now and registered closed.
UIDialog* UIController::PanelOfSet(QMap<QString, UIDialog*>& panels, QWidget* panelsParent,
                                   const QString& name) {
    if (UIDialog* panel = panels.value(name))
        return panel;
    const auto unbuilt = std::find_if(
        _unbuiltPanels.begin(), _unbuiltPanels.end(),
        [&](const UnbuiltPanel& each) { return each.panelsParent == panelsParent && each.name == name; });
    if (unbuilt == _unbuiltPanels.end())
        return nullptr;
    const std::function<UIDialog*()> build = std::move(unbuilt->build);
    _unbuiltPanels.erase(unbuilt);
    UIDialog* panel = build();
    if (panel == nullptr)
        return nullptr;
    panel->hide();
    panels.insert(name, panel);
    KeepStackingOrder(panels);
    return panel;
}

// A panel built late would lie above every other; the layout's order keeps a message over the panel it
// answers and the colour picker over the settings.
void UIController::KeepStackingOrder(const QMap<QString, UIDialog*>& panels) const {
    for (const QString& name : _stackingOrder) {
        if (UIDialog* panel = panels.value(name))
            panel->raise();
    }
}

void UIController::RegisterPanels(QWidget* panelsParent, QMap<QString, UIDialog*>& panels) {
    if (panelsParent == nullptr)
        return;
    for (UIDialog* panel : panelsParent->findChildren<UIDialog*>()) {
        panels.insert(panel->objectName(), panel);
        panel->hide();
    }
}

// Only the parent of the orientation in use is shown, so that the other set never takes the clicks.
void UIController::ShowCurrentSetParent() {
    QWidget* current = _landscapeMode ? landscapePanelsParent : portraitPanelsParent;
    QWidget* other = _landscapeMode ? portraitPanelsParent : landscapePanelsParent;
    if (other != nullptr)
        other->hide();
    if (current != nullptr) {
        current->show();
        current->raise();
    }
    // A notice showing as the device turns stays over the panels.
    if (!_passingNotice.isNull())
        _passingNotice->raise();
}

QMap<QString, UIDialog*>& UIController::CurrentSet() {
    return _landscapeMode ? landscapePanels : portraitPanels;
}

QWidget* UIController::CurrentSetParent() const {
    return _landscapeMode ? landscapePanelsParent : portraitPanelsParent;
}

QStringList UIController::PanelNames() const {
    QStringList names = CurrentSet().keys();
    for (const UnbuiltPanel& unbuilt : _unbuiltPanels) {
        if (unbuilt.panelsParent == CurrentSetParent() && !names.contains(unbuilt.name))
            names.append(unbuilt.name);
    }
    names.sort();
    return names;
}

const QMap<QString, UIDialog*>& UIController::CurrentSet() const {
    return _landscapeMode ? landscapePanels : portraitPanels;
}

UIDialog* UIController::OpenPanel(const QString& panelName, std::shared_ptr<PanelParams> parameters) {
    UIDialog* panel = PanelOfSet(CurrentSet(), CurrentSetParent(), panelName);
    if (panel == nullptr)
        return nullptr;
    if (activePanels.contains(panel)) {
        Debug::LogError(u"Panel %1 allready active!"_s.arg(panelName));
        return panel;
    }
    if (panelName == MessagePanel::Name) {
        TakeFocusForMessage();
        if (!_passingNotice.isNull())
            _passingNotice->Dismiss();
    }
    // Panels keep the stacking order of the layout, so that a message stays above a panel opened after it.
    panel->show();
    activePanels.append(panel);
    panel->Open(std::move(parameters));
    return panel;
}

void UIController::OpenInPlaceOf(const QString& panelName, const QString& from) {
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = from;
    if (OpenPanel(panelName, std::move(parameters)) != nullptr)
        ClosePanel(from);
}

void UIController::ClosePanel(const QString& panelName) {
    if (UIDialog* landscape = landscapePanels.value(panelName))
        ClosePanel(landscape);
    if (UIDialog* portrait = portraitPanels.value(panelName))
        ClosePanel(portrait);
}

void UIController::ClosePanel(UIDialog* panel) {
    if (!activePanels.removeOne(panel))
        return;
    panel->hide();
    // The keyboard of an open message stays with it when a panel underneath closes.
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && !(IsMessageOpen() && panel->objectName() != MessagePanel::Name))
        focused->clearFocus();
    panel->OnClose();
    if (panel->objectName() == MessagePanel::Name)
        GiveFocusBackAfterMessage();
}

bool UIController::IsMessageOpen() const {
    return IsOpen(MessagePanel::Name);
}

// Nothing behind the message may act on a key while it waits for its answer.
void UIController::TakeFocusForMessage() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        return;
    _focusUnderMessage = focused;
    focused->clearFocus();
}

// To the widget that had the keyboard when the message opened, or else to the default widget of the
// panel on top, which did not take it while the message was showing.
void UIController::GiveFocusBackAfterMessage() {
    const QPointer<QWidget> before = std::exchange(_focusUnderMessage, nullptr);
    if (activePanels.isEmpty())
        return;
    UIDialog* top = activePanels.last();
    QWidget* target = !before.isNull() && top->isAncestorOf(before) ? before.data() : top->DefaultSelected();
    if (target != nullptr && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

bool UIController::IsOpen(const QString& panelName) const {
    UIDialog* panel = CurrentSet().value(panelName);
    return panel != nullptr && activePanels.contains(panel);
}

void UIController::DisplayMessage(const QString& text, AnswerHandler answerHandler) {
    OpenMessagePanel(text, MessageType::Message, std::move(answerHandler));
}

void UIController::AskQuestion(const QString& text, AnswerHandler answerHandler) {
    OpenMessagePanel(text, MessageType::YesNoQuestion, std::move(answerHandler));
}

void UIController::AskQuestion(const QString& text, const QString& yesCaption, const QString& noCaption,
                               AnswerHandler answerHandler) {
    auto parameters = std::make_shared<MessagePanelParams>();
    parameters->Message = text;
    parameters->AnswerHandler = std::move(answerHandler);
    parameters->Type = MessageType::YesNoQuestion;
    parameters->YesCaption = yesCaption;
    parameters->NoCaption = noCaption;
    OpenPanel(MessagePanel::Name, parameters);
}

void UIController::AskToSave(const QString& text, AnswerHandler answerHandler) {
    OpenMessagePanel(text, MessageType::SaveOrDiscardQuestion, std::move(answerHandler));
}

void UIController::DisplayNotice(const QString& text) {
    _waitingNotices.append(text);
    ShowWaitingNotice();
}

void UIController::ShowWaitingNotice() {
    // The message panel may not be built yet: it is built by the opening.
    if (_waitingNotices.isEmpty() || IsMessageOpen() || !PanelNames().contains(MessagePanel::Name))
        return;
    DisplayMessage(_waitingNotices.takeFirst());
}

void UIController::WithdrawNotice(const QString& text) {
    _waitingNotices.removeAll(text);
}

void UIController::DisplayPassingNotice(const QString& text) {
    if (IsMessageOpen())
        return;
    if (_passingNotice.isNull()) {
        auto* window = qobject_cast<QWidget*>(parent());
        if (window == nullptr)
            return;
        _passingNotice = new PassingNotice(window);
    }
    _passingNotice->Show(text);
}

void UIController::OpenMessagePanel(const QString& text, MessageType type, AnswerHandler answerHandler) {
    auto parameters = std::make_shared<MessagePanelParams>();
    parameters->Message = text;
    parameters->AnswerHandler = std::move(answerHandler);
    parameters->Type = type;
    OpenPanel(MessagePanel::Name, parameters);
}

void UIController::PlayEffect(const QUrl& clip) {
    if (audioSource != nullptr)
        audioSource->PlayOneShot(clip);
}

UIDialog* UIController::TopMostPanel() const {
    return activePanels.isEmpty() ? nullptr : activePanels.first();
}

void UIController::Update(float /*deltaTime*/) {
    // Panels that handle the Escape key do so in their own steps; the key never quits the app.
    UIDialog* top = TopMostPanel();
    if (Input::GetEscapeDown() && top != nullptr && top->CanBeClosedWithEsc())
        ClosePanel(top->objectName());
}

Task UIController::CheckOrientation() {
    while (true) {
        SwitchOrientationIfTurned();
        co_await rotationCheckInterval;
    }
}

void UIController::SwitchOrientationIfTurned() {
    if (activePanels.size() != 1)
        return;
    const QSize screen = Device::ScreenSize();
    const bool turned = _landscapeMode ? IsTall(screen) : IsWide(screen);
    if (!turned)
        return;
    UIDialog* panel = activePanels.first();
    const QString name = panel->objectName();
    const std::shared_ptr<PanelParams> parameters = panel->Params();
    ClosePanel(name);
    _landscapeMode = IsWide(screen);
    ShowCurrentSetParent();
    OpenPanel(name, parameters);
}

void UIController::SetupBackground() {
    if (_background.isNull()) {
        Debug::LogError(u"Failed to find background Image"_s);
        return;
    }
    UpdateBackgroundColor();
    LoadBackground();
}

void UIController::UpdateBackgroundColor() {
    if (!_background.isNull())
        _background->SetColor(ToQColor(GameController::Instance()->CurrentSettings().BackgroundColor));
}

void UIController::LoadBackground() {
    QFile replacement(DataFolder::FilePath(u"background.png"_s));
    QImage picture;
    if (replacement.exists()) {
        // An unreadable or undecodable file leaves the plain colour rather than a packaged picture the user
        // chose to replace.
        if (replacement.open(QIODevice::ReadOnly))
            picture.loadFromData(replacement.readAll(), "PNG");
    } else {
        picture = Backgrounds::Kept(GameController::Instance()->CurrentSettings().BackgroundImageIndex);
    }
    _background->SetPicture(picture);
}

}  // namespace Zelvat
