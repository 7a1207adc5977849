/*
 * Puts the colour panel together from LayoutKit's parts, for one orientation at a time. The title
 * and the picker come first; the buttons stand beside the picker in landscape and below it in
 * portrait. The panel is handed the picker alone, while the buttons reach it only through their
 * clicked signals.
 */
#include "layouts/widgets/ColorSettingsPanelLayout.h"

#include <QBoxLayout>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/ColorPicker.h"
#include "ui/widgets/ColorSettingsPanel.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 820;
constexpr int LandscapePickerHeight = 400;
constexpr int PortraitPickerHeight = 480;
constexpr int ButtonMinimumWidth = 200;
}  // namespace

ColorSettingsPanel* ColorSettingsPanelLayout::Build(QWidget* parent, Orientation orientation) {
    const bool landscape = orientation == Orientation::Landscape;
    auto* panel = new ColorSettingsPanel(parent);
    panel->setObjectName(ColorSettingsPanel::Name);
    Theme::SetRole(panel, "panel");

    // Opaque and larger than the settings card below, which stays open and would show through.
    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth);
    // The rule finds the card by its object name, so it works only as long as the card is called
    // "Card".
    card->setStyleSheet(u"#Card { background: rgb(14, 20, 26); }"_s);

    TextLocalize* title = LayoutKit::NewLabel(u"BackgroundColor"_s, "title", card);
    title->setObjectName(u"Title"_s);

    auto* picker = new ColorPicker(card);
    picker->setObjectName(u"ColorPicker"_s);
    // The height is fixed for each orientation, 400 in landscape and 480 in portrait, so the
    // card's height does not depend on the window's.
    picker->setFixedHeight(landscape ? LandscapePickerHeight : PortraitPickerHeight);

    QPushButton* exit = LayoutKit::NewRowButton(u"Cancel"_s, "secondary", ButtonMinimumWidth, card);
    QPushButton* confirm = LayoutKit::NewRowButton(u"Confirm"_s, "primary", ButtonMinimumWidth, card);

    QVBoxLayout* cardLayout = LayoutKit::NewColumn(card, Theme::Margin);
    cardLayout->addWidget(title);
    if (landscape) {
        // The buttons in a column beside the picker, the main one at the bottom, under the thumb.
        auto* buttons = new QVBoxLayout();
        buttons->setSpacing(Theme::Spacing);
        // Takes the free height above the buttons, so that they end level with the bottom of the
        // picker.
        buttons->addStretch(1);
        buttons->addWidget(exit);
        buttons->addWidget(confirm);
        auto* row = new QHBoxLayout();
        row->setSpacing(Theme::Margin);
        // The stretch factor of 1 gives the picker the row's spare width; the button column has
        // none.
        row->addWidget(picker, 1);
        row->addLayout(buttons);
        cardLayout->addLayout(row);
    } else {
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(Theme::Spacing);
        buttons->addWidget(exit);
        buttons->addWidget(confirm);
        cardLayout->addWidget(picker);
        cardLayout->addLayout(buttons);
    }

    // Comes before the connections, so that no colour change reaches the panel through them while
    // it has no picker.
    panel->SetUi({picker});
    QObject::connect(picker, &ColorPicker::colorChanged, panel, &ColorSettingsPanel::OnPickedColorChanged);
    QObject::connect(exit, &QPushButton::clicked, panel, &ColorSettingsPanel::OnExitClicked);
    QObject::connect(confirm, &QPushButton::clicked, panel, &ColorSettingsPanel::OnConfirmClicked);
    return panel;
}

}  // namespace Zelvat
