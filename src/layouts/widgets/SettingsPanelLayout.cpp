#include "layouts/widgets/SettingsPanelLayout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include "lan/host/JoinAddress.h"
#include "lan/host/PinnedJoinAddress.h"
#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/PairedDevicesList.h"
#include "layouts/widgets/LayoutKit.h"
#include "localization/TextLocalization.h"
#include "localization/widgets/LocalizedCaption.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/Backgrounds.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/StoreProblemMessage.h"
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
// On a host: which of its addresses the join code leads with, "Automatic" for its own ranking. Filled each
// time the panel shows, as the host's networks may have changed; each choice is stored at once.
class JoinAddressChoice : public QObject {
public:
    JoinAddressChoice(QComboBox* choice, QWidget* caption, QWidget* panel)
        : QObject(panel), _choice(choice), _caption(caption) {
        panel->installEventFilter(this);
        connect(choice, &QComboBox::activated, this, &JoinAddressChoice::Store);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show)
            Fill();
        return false;
    }

private:
    void Fill() {
        const bool host = TournamentServer::Instance() != nullptr;
        _choice->setVisible(host);
        _caption->setVisible(host);
        _choice->clear();
        _choice->addItem(TextLocalization::Get(u"JoinAddressAutomatic"_s));
        const std::optional<IpAddress> pinned = PinnedJoinAddress::Load();
        for (const IpAddress& address : JoinAddress::CurrentCandidates()) {
            _choice->addItem(address.ToString(), address.ToString());
            if (address == pinned)
                _choice->setCurrentIndex(_choice->count() - 1);
        }
    }

    void Store(int index) {
        const std::optional<IpAddress> address =
            index > 0 ? IpAddress::FromText(_choice->itemData(index).toString()) : std::nullopt;
        StoreProblemMessage::ShowIfFailed(PinnedJoinAddress::Save(address),
                                          StoreProblemMessage::Subject::Settings);
    }

    QComboBox* _choice;
    QWidget* _caption;
};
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
    TextLocalize* joinCaption = LayoutKit::NewLabel(u"JoinAddress"_s, "subtitle", card);
    auto* joinChoice = new QComboBox(card);
    joinChoice->setObjectName(u"JoinAddressChoice"_s);
    new JoinAddressChoice(joinChoice, joinCaption, panel);
    const std::pair<QWidget*, QWidget*> rows[] = {
        {pictureCaption, dropDown},
        {colorCaption, colorButton},
        {languageCaption, languageDropDown},
        {LayoutKit::NewLabel(u"Voice"_s, "subtitle", card), voiceToggles},
        {LayoutKit::NewLabel(u"VoiceVolume"_s, "subtitle", card), voiceVolume},
        {joinCaption, joinChoice}};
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

    // The settings scroll on a short screen, where the voice's toggles were squeezed to half their height.
    QScrollArea* scroll = LayoutKit::NewVerticalScrollArea(card);
    auto* settings = new QWidget(scroll);
    settings->setObjectName(u"SettingsRows"_s);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->setSpacing(Theme::Margin);
    settingsLayout->addLayout(form);
    settingsLayout->addWidget(new PairedDevicesList(settings));
    settingsLayout->addStretch(1);
    scroll->setWidget(settings);

    QVBoxLayout* cardLayout = LayoutKit::NewColumn(card, Theme::Margin);
    cardLayout->addWidget(LayoutKit::NewLabel(u"Settings"_s, "title", card));
    cardLayout->addWidget(scroll, 1);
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
