#include "ui/widgets/SettingsPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "localization/LanguageChoice.h"
#include "localization/TextLocalization.h"
#include "model/VoiceSettings.h"
#include "ui/Backgrounds.h"
#include "ui/QtColor.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/ColorSettingsPanel.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
Settings& CurrentSettings() {
    return GameController::Instance()->CurrentSettings();
}
}  // namespace

void SettingsPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.colorDropDown;
}

void SettingsPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    Messenger::AddListener(Messages::BackgroundColorChanged,
                           Callback<>(this, &SettingsPanel::UpdateBackgroundColor));
    UpdateBackgroundColor();
    OnLocalize();
    ShowThumbnails();
    ShowCurrentPicture();
    ShowLanguages();
    ShowVoiceSettings();
}

void SettingsPanel::OnClose() {
    UIDialog::OnClose();
    Messenger::RemoveListener(Messages::BackgroundColorChanged,
                              Callback<>(this, &SettingsPanel::UpdateBackgroundColor));
}

void SettingsPanel::UpdateBackgroundColor() {
    if (_ui.colorButton.isNull())
        return;
    _ui.colorButton->SetSwatchColor(ToQColor(CurrentSettings().BackgroundColor));
}

// The drop-down shows the picture in use, not the first one, and none for a number with no packaged
// picture (the background is its plain colour then). Choosing is bound to the user's activation, so
// showing it here neither saves nor reloads anything.
void SettingsPanel::ShowCurrentPicture() {
    if (_ui.colorDropDown.isNull())
        return;
    const qint32 index = CurrentSettings().BackgroundImageIndex;
    const QSignalBlocker quiet(_ui.colorDropDown);
    _ui.colorDropDown->setCurrentIndex(index >= 0 && index < _ui.colorDropDown->count() ? index : -1);
}

// The options get their pictures when the panel first opens rather than with the layout, so that
// start-up decodes no picture it does not show.
void SettingsPanel::ShowThumbnails() {
    if (_thumbnailsShown || _ui.colorDropDown.isNull())
        return;
    _thumbnailsShown = true;
    const QList<QImage>& thumbnails = Backgrounds::Thumbnails(_ui.colorDropDown->iconSize());
    for (int index = 0; index < _ui.colorDropDown->count() && index < thumbnails.size(); ++index)
        _ui.colorDropDown->setItemIcon(index, QIcon(QPixmap::fromImage(thumbnails[index])));
}

// Every language is offered under its own name, which its column of the tables gives, so that a user
// who cannot read the current language still finds theirs.
void SettingsPanel::ShowLanguages() {
    if (_ui.languageDropDown.isNull())
        return;
    const QStringList languages = TextLocalization::AvailableLanguages().value_or(QStringList());
    const QStringList* ownNames = TextLocalization::GetAll(u"LanguageName"_s);
    const QSignalBlocker quiet(_ui.languageDropDown);
    _ui.languageDropDown->clear();
    for (qsizetype column = 0; column < languages.size(); ++column) {
        const bool named =
            ownNames != nullptr && column < ownNames->size() && !ownNames->at(column).isEmpty();
        _ui.languageDropDown->addItem(named ? ownNames->at(column) : languages[column], languages[column]);
    }
    _ui.languageDropDown->setCurrentIndex(int(languages.indexOf(TextLocalization::CurrentLanguage())));
}

void SettingsPanel::SetLanguageIndex(qint32 index) {
    if (_ui.languageDropDown.isNull() || index < 0 || index >= _ui.languageDropDown->count())
        return;
    StoreProblemMessage::ShowIfFailed(
        LanguageChoice::Choose(_ui.languageDropDown->itemData(index).toString()),
        StoreProblemMessage::Subject::Settings);
}

void SettingsPanel::ShowVoiceSettings() {
    if (_ui.voiceToggle.isNull() || _ui.sayBlindsToggle.isNull() || _ui.voiceVolumeSlider.isNull())
        return;
    const VoiceSettings settings = VoiceSettings::Load();
    const QSignalBlocker quietToggle(_ui.voiceToggle);
    const QSignalBlocker quietBlinds(_ui.sayBlindsToggle);
    const QSignalBlocker quietVolume(_ui.voiceVolumeSlider);
    _ui.voiceToggle->setChecked(settings.on);
    _ui.sayBlindsToggle->setChecked(settings.sayBlinds);
    _ui.voiceVolumeSlider->setValue(static_cast<int>(std::lround(settings.volume * VoiceVolumeSteps)));
    _ui.sayBlindsToggle->setEnabled(settings.on);
    _ui.voiceVolumeSlider->setEnabled(settings.on);
}

void SettingsPanel::OnVoiceSettingsChanged() {
    if (_ui.voiceToggle.isNull() || _ui.sayBlindsToggle.isNull() || _ui.voiceVolumeSlider.isNull())
        return;
    VoiceSettings settings;
    settings.on = _ui.voiceToggle->isChecked();
    settings.sayBlinds = _ui.sayBlindsToggle->isChecked();
    settings.volume = static_cast<float>(_ui.voiceVolumeSlider->value()) / VoiceVolumeSteps;
    _ui.sayBlindsToggle->setEnabled(settings.on);
    _ui.voiceVolumeSlider->setEnabled(settings.on);
    StoreProblemMessage::ShowIfFailed(VoiceSettings::Save(settings), StoreProblemMessage::Subject::Settings);
}

void SettingsPanel::OnLocalize() {
    if (_ui.colorDropDown.isNull())
        return;
    const QString option = TextLocalization::Get(u"BackgroundPictureOption"_s);
    for (int index = 0; index < _ui.colorDropDown->count(); ++index) {
        QString text = option;
        _ui.colorDropDown->setItemText(index, text.replace(u"{0}"_s, QString::number(index + 1)));
    }
}

void SettingsPanel::SetBackgroundImageIndex(qint32 index) {
    CurrentSettings().BackgroundImageIndex = index;
    GameController::Instance()->SaveSettings();
    UIController::Instance()->SetupBackground();
}

void SettingsPanel::OnChangeColorClicked() {
    UIController::Instance()->OpenPanel(ColorSettingsPanel::Name);
}

void SettingsPanel::OnExitClicked() {
    GameController::Instance()->SaveSettings();
    UIController* controller = UIController::Instance();
    controller->ClosePanel(Name);
    // Every opening names where to return; without it the list is the one place the panel is reached from,
    // rather than leaving the user on an empty screen.
    const std::shared_ptr<PanelParams> parameters = Params();
    const QString previous = parameters && parameters->PreviousPanelName ? *parameters->PreviousPanelName
                                                                         : u"TournamentSelection"_s;
    controller->OpenPanel(previous);
}

}  // namespace Zelvat
