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
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/QtColor.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
Settings& CurrentSettings() {
    return GameController::Instance()->CurrentSettings();
}
}  // namespace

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
    if (colorButton.isNull())
        return;
    colorButton->SetSwatchColor(ToQColor(CurrentSettings().BackgroundColor));
}

// The drop-down shows the picture in use, not the first one, and none for a number with no packaged
// picture (the background is its plain colour then). Choosing is bound to the user's activation, so
// showing it here neither saves nor reloads anything.
void SettingsPanel::ShowCurrentPicture() {
    if (colorDropDown.isNull())
        return;
    const qint32 index = CurrentSettings().BackgroundImageIndex;
    const QSignalBlocker quiet(colorDropDown);
    colorDropDown->setCurrentIndex(index >= 0 && index < colorDropDown->count() ? index : -1);
}

// The options get their pictures when the panel first opens rather than with the layout, so that
// start-up decodes no picture it does not show.
void SettingsPanel::ShowThumbnails() {
    if (_thumbnailsShown || colorDropDown.isNull())
        return;
    _thumbnailsShown = true;
    const QList<QImage>& thumbnails = Backgrounds::Thumbnails(colorDropDown->iconSize());
    for (int index = 0; index < colorDropDown->count() && index < thumbnails.size(); ++index)
        colorDropDown->setItemIcon(index, QIcon(QPixmap::fromImage(thumbnails[index])));
}

// Every language is offered under its own name, which its column of the tables gives, so that a user
// who cannot read the current language still finds theirs.
void SettingsPanel::ShowLanguages() {
    if (languageDropDown.isNull())
        return;
    const QStringList languages = TextLocalization::AvailableLanguages().value_or(QStringList());
    const QStringList* ownNames = TextLocalization::GetAll(u"LanguageName"_s);
    const QSignalBlocker quiet(languageDropDown);
    languageDropDown->clear();
    for (qsizetype column = 0; column < languages.size(); ++column) {
        const bool named =
            ownNames != nullptr && column < ownNames->size() && !ownNames->at(column).isEmpty();
        languageDropDown->addItem(named ? ownNames->at(column) : languages[column], languages[column]);
    }
    languageDropDown->setCurrentIndex(int(languages.indexOf(TextLocalization::CurrentLanguage())));
}

void SettingsPanel::SetLanguageIndex(qint32 index) {
    if (languageDropDown.isNull() || index < 0 || index >= languageDropDown->count())
        return;
    StoreProblemMessage::ShowIfFailed(LanguageChoice::Choose(languageDropDown->itemData(index).toString()),
                                      StoreProblemMessage::Subject::Settings);
}

void SettingsPanel::ShowVoiceSettings() {
    if (voiceToggle.isNull() || sayBlindsToggle.isNull() || voiceVolumeSlider.isNull())
        return;
    const VoiceSettings settings = VoiceSettings::Load();
    const QSignalBlocker quietToggle(voiceToggle);
    const QSignalBlocker quietBlinds(sayBlindsToggle);
    const QSignalBlocker quietVolume(voiceVolumeSlider);
    voiceToggle->setChecked(settings.on);
    sayBlindsToggle->setChecked(settings.sayBlinds);
    voiceVolumeSlider->setValue(static_cast<int>(std::lround(settings.volume * VoiceVolumeSteps)));
    sayBlindsToggle->setEnabled(settings.on);
    voiceVolumeSlider->setEnabled(settings.on);
}

void SettingsPanel::OnVoiceSettingsChanged() {
    if (voiceToggle.isNull() || sayBlindsToggle.isNull() || voiceVolumeSlider.isNull())
        return;
    VoiceSettings settings;
    settings.on = voiceToggle->isChecked();
    settings.sayBlinds = sayBlindsToggle->isChecked();
    settings.volume = static_cast<float>(voiceVolumeSlider->value()) / VoiceVolumeSteps;
    sayBlindsToggle->setEnabled(settings.on);
    voiceVolumeSlider->setEnabled(settings.on);
    StoreProblemMessage::ShowIfFailed(VoiceSettings::Save(settings), StoreProblemMessage::Subject::Settings);
}

void SettingsPanel::OnLocalize() {
    if (colorDropDown.isNull())
        return;
    const QString option = TextLocalization::Get(u"BackgroundPictureOption"_s);
    for (int index = 0; index < colorDropDown->count(); ++index) {
        QString text = option;
        colorDropDown->setItemText(index, text.replace(u"{0}"_s, QString::number(index + 1)));
    }
}

void SettingsPanel::SetBackgroundImageIndex(qint32 index) {
    CurrentSettings().BackgroundImageIndex = index;
    GameController::Instance()->SaveSettings();
    UIController::Instance()->SetupBackground();
}

void SettingsPanel::OnChangeColorClicked() {
    UIController::Instance()->OpenPanel(u"ColorSettings"_s);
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
