#include "layouts/widgets/SettingsPanelLayout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include "lan/host/widgets/PairedDevicesList.h"
#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/LocalizedCaption.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/Backgrounds.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 760;
constexpr QSize ThumbnailSize(64, 40);

// One option per packaged picture, in the order of their numbers; the panel writes their texts and gives
// them their pictures when it first opens. Until then a clear stand-in of the same size keeps the
// drop-down as tall as its pictures will make it.
QComboBox* MakePictureDropDown(QWidget* parent) {
    auto* dropDown = new QComboBox(parent);
    dropDown->setObjectName(u"PictureDropDown"_s);
    dropDown->setIconSize(ThumbnailSize);
    QPixmap clear(ThumbnailSize);
    clear.fill(Qt::transparent);
    const QIcon standIn(clear);
    for (int index = 0; index < Backgrounds::PackagedCount(); ++index)
        dropDown->addItem(standIn, QString::number(index + 1));
    dropDown->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return dropDown;
}

// The panel fills it with the available languages when it opens.
QComboBox* MakeLanguageDropDown(QWidget* parent) {
    auto* dropDown = new QComboBox(parent);
    dropDown->setObjectName(u"LanguageDropDown"_s);
    dropDown->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return dropDown;
}

// The voice: announcing the levels, and saying their blinds too, one above the other; the volume is a
// row of its own. Each change is stored at once; the volume when the slider is let go.
std::pair<QWidget*, QSlider*> AddVoiceControls(SettingsPanel* panel, QWidget* card, SettingsPanel::Ui& ui) {
    auto* toggles = new QWidget(card);
    QVBoxLayout* column = LayoutKit::NewColumn(toggles, Theme::Spacing);
    column->setContentsMargins(0, 0, 0, 0);
    const auto addToggle = [&](const QString& key) {
        auto* toggle = new QCheckBox(toggles);
        toggle->setObjectName(key);
        toggle->setProperty("role", u"toggle"_s);
        new LocalizedCaption(key, toggle);
        QObject::connect(toggle, &QCheckBox::toggled, panel, &SettingsPanel::OnVoiceSettingsChanged);
        column->addWidget(toggle);
        return toggle;
    };
    ui.voiceToggle = addToggle(u"AnnounceLevels"_s);
    ui.sayBlindsToggle = addToggle(u"SayTheBlinds"_s);
    auto* volume = new QSlider(Qt::Horizontal, card);
    volume->setObjectName(u"VoiceVolume"_s);
    volume->setRange(0, SettingsPanel::VoiceVolumeSteps);
    volume->setTracking(false);
    QObject::connect(volume, &QSlider::valueChanged, panel, &SettingsPanel::OnVoiceSettingsChanged);
    ui.voiceVolumeSlider = volume;
    return {toggles, volume};
}
}  // namespace

SettingsPanel* SettingsPanelLayout::Build(QWidget* parent, Orientation orientation) {
    const bool landscape = orientation == Orientation::Landscape;
    auto* panel = new SettingsPanel(parent);
    panel->setObjectName(SettingsPanel::Name);
    Theme::SetRole(panel, "panel");

    // Portrait: nearer the top, under the eye, with twice the space below.
    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth, landscape ? 1 : 2);

    QComboBox* dropDown = MakePictureDropDown(card);
    QComboBox* languageDropDown = MakeLanguageDropDown(card);
    // As tall as the picture drop-down with its thumbnails, so that the rows line up.
    languageDropDown->setMinimumHeight(dropDown->sizeHint().height());
    auto* colorButton = new ColorButton(u"ChangeColor"_s, card);
    colorButton->setObjectName(u"ColorButton"_s);
    colorButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPushButton* exit = LayoutKit::NewButton(u"Back"_s, "primary", card);
    exit->setObjectName(u"ExitButton"_s);

    // Landscape: captions beside their controls; portrait: each caption above its control.
    auto* form = new QGridLayout();
    form->setHorizontalSpacing(Theme::Margin);
    form->setVerticalSpacing(landscape ? Theme::Margin : Theme::Spacing);
    TextLocalize* pictureCaption = LayoutKit::NewLabel(u"BackgroundPicture"_s, "subtitle", card);
    TextLocalize* colorCaption = LayoutKit::NewLabel(u"BackgroundColor"_s, "subtitle", card);
    TextLocalize* languageCaption = LayoutKit::NewLabel(u"Language"_s, "subtitle", card);
    SettingsPanel::Ui ui{colorButton, dropDown, languageDropDown, {}, {}, {}};
    const auto [voiceToggles, voiceVolume] = AddVoiceControls(panel, card, ui);
    const std::pair<QWidget*, QWidget*> rows[] = {
        {pictureCaption, dropDown},
        {colorCaption, colorButton},
        {languageCaption, languageDropDown},
        {LayoutKit::NewLabel(u"Voice"_s, "subtitle", card), voiceToggles},
        {LayoutKit::NewLabel(u"VoiceVolume"_s, "subtitle", card), voiceVolume}};
    int row = 0;
    for (const auto& [caption, control] : rows) {
        if (landscape) {
            form->addWidget(caption, row, 0);
            form->addWidget(control, row++, 1);
            continue;
        }
        if (row > 0)
            form->addItem(new QSpacerItem(0, Theme::Spacing), row++, 0);
        form->addWidget(caption, row++, 0);
        form->addWidget(control, row++, 0);
    }
    if (landscape)
        form->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout();
    if (landscape)
        buttons->addStretch(1);
    else
        exit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    exit->setMinimumWidth(200);
    buttons->addWidget(exit);

    QVBoxLayout* cardLayout = LayoutKit::NewColumn(card, Theme::Margin);
    cardLayout->addWidget(LayoutKit::NewLabel(u"Settings"_s, "title", card));
    cardLayout->addLayout(form);
    cardLayout->addWidget(new PairedDevicesList(card));
    cardLayout->addSpacing(Theme::Spacing);
    cardLayout->addLayout(buttons);

    panel->SetUi(std::move(ui));
    QObject::connect(dropDown, &QComboBox::activated, panel, &SettingsPanel::SetBackgroundImageIndex);
    QObject::connect(languageDropDown, &QComboBox::activated, panel, &SettingsPanel::SetLanguageIndex);
    QObject::connect(colorButton, &QPushButton::clicked, panel, &SettingsPanel::OnChangeColorClicked);
    QObject::connect(exit, &QPushButton::clicked, panel, &SettingsPanel::OnExitClicked);
    return panel;
}

}  // namespace Zelvat
