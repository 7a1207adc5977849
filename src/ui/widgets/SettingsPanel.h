#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "ui/widgets/UIDialog.h"

class QAbstractButton;
class QComboBox;
class QSlider;

namespace Zelvat {

class ColorButton;

// The appearance settings: the background picture, chosen in a drop-down, and the background colour,
// shown on a button that opens the colour picker over this panel; and the language of the app, each one
// named in itself. Left with its exit button, it saves and returns to the panel named by
// PreviousPanelName.
class SettingsPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Settings");

    // The widgets the layout makes for the panel; the picture drop-down has the focus when it opens.
    struct Ui {
        QPointer<ColorButton> colorButton;
        QPointer<QComboBox> colorDropDown;
        QPointer<QComboBox> languageDropDown;
        QPointer<QAbstractButton> voiceToggle;
        QPointer<QAbstractButton> sayBlindsToggle;
        // 0 to VoiceVolumeSteps.
        QPointer<QSlider> voiceVolumeSlider;
    };
    static constexpr int VoiceVolumeSteps = 100;

    explicit SettingsPanel(QWidget* parent = nullptr) : UIDialog(parent) {}
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);

    void Open(std::shared_ptr<PanelParams> parameters) override;
    void OnClose() override;

    // Bound to the user's choice in the drop-down: its position is the picture's number.
    void SetBackgroundImageIndex(qint32 index);
    // Bound to the user's choice in the language drop-down: its position is the language's column.
    void SetLanguageIndex(qint32 index);
    void OnChangeColorClicked();
    void OnExitClicked();
    // Bound to the voice's controls: each change is stored at once.
    void OnVoiceSettingsChanged();

public slots:
    // Also reached by name, through the "OnLocalize" notification of a language change.
    void OnLocalize();

private:
    void UpdateBackgroundColor();
    void ShowCurrentPicture();
    void ShowLanguages();
    void ShowThumbnails();
    void ShowVoiceSettings();

    Ui _ui;
    bool _thumbnailsShown = false;
};

}  // namespace Zelvat
