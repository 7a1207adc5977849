/*
 * Builds the colour panel's widgets for one orientation and connects them. A card holds the title,
 * the picker and two buttons, side by side in landscape and stacked in portrait. Picked colours
 * and clicks reach the panel through signals. The widgets hang below the panel as Qt children, so
 * they are deleted with it.
 */
#include "layouts/ColorSettingsPanelLayout.h"

#include <QBoxLayout>
#include <QPushButton>

#include "editing/LocalizedCaption.h"
#include "localization/TextLocalize.h"
#include "ui/ColorPicker.h"
#include "ui/ColorSettingsPanel.h"
#include "ui/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 820;
constexpr int LandscapePickerHeight = 400;
constexpr int PortraitPickerHeight = 480;
constexpr int ButtonMinimumWidth = 200;

// The object name comes from the caption key, so "Cancel" gives "CancelButton". The buttons may
// widen to share a row but keep their height.
QPushButton* MakeButton(const QString& key, const char* role, QWidget* parent) {
    QPushButton* button = LocalizedCaption::NewButton(key, role, parent);
    button->setObjectName(key + u"Button"_s);
    button->setMinimumWidth(ButtonMinimumWidth);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}
}  // namespace

ColorSettingsPanel* ColorSettingsPanelLayout::Build(QWidget* parent, Orientation orientation) {
    const bool landscape = orientation == Orientation::Landscape;
    auto* panel = new ColorSettingsPanel(parent);
    panel->setObjectName(ColorSettingsPanel::Name);
    Theme::SetRole(panel, "panel");

    // Opaque and larger than the settings card below, which stays open and would show through.
    auto* card = new QWidget(panel);
    card->setObjectName(u"Card"_s);
    Theme::SetRole(card, "card");
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The selector matches the object name set above, so the colour does not spread to the widgets
    // inside the card.
    card->setStyleSheet(u"#Card { background: rgb(14, 20, 26); }"_s);
    if (landscape)
        card->setFixedWidth(LandscapeCardWidth);
    // The size hint is the greatest height the card takes, so spare height goes to the stretches
    // around it.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* title = new TextLocalize(u"BackgroundColor"_s, card);
    title->setObjectName(u"Title"_s);
    Theme::SetRole(title, "title");

    auto* picker = new ColorPicker(card);
    picker->setObjectName(u"ColorPicker"_s);
    picker->setFixedHeight(landscape ? LandscapePickerHeight : PortraitPickerHeight);

    QPushButton* exit = MakeButton(u"Cancel"_s, "secondary", card);
    QPushButton* confirm = MakeButton(u"Confirm"_s, "primary", card);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    cardLayout->setSpacing(Theme::Margin);
    cardLayout->addWidget(title);
    if (landscape) {
        // The buttons in a column beside the picker, the main one at the bottom, under the thumb.
        auto* buttons = new QVBoxLayout();
        buttons->setSpacing(Theme::Spacing);
        // The stretch takes the free height above and pushes both buttons down.
        buttons->addStretch(1);
        buttons->addWidget(exit);
        buttons->addWidget(confirm);
        auto* row = new QHBoxLayout();
        row->setSpacing(Theme::Margin);
        // Only the picker has a stretch factor in this row, so the spare width goes to it and not
        // to the buttons, although their own policy is to expand.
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

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    panelLayout->addStretch(1);
    // In landscape the fixed-width card is centred. Portrait sets no alignment, so the card fills
    // the width between the margins.
    panelLayout->addWidget(card, 0, landscape ? Qt::AlignHCenter : Qt::Alignment());
    panelLayout->addStretch(1);

    // The panel gets its pointers before the signals are connected, so no slot can run through
    // these connections without them.
    panel->colorPicker = picker;
    panel->defaultSelected = picker;
    QObject::connect(picker, &ColorPicker::colorChanged, panel, &ColorSettingsPanel::OnPickedColorChanged);
    QObject::connect(exit, &QPushButton::clicked, panel, &ColorSettingsPanel::OnExitClicked);
    QObject::connect(confirm, &QPushButton::clicked, panel, &ColorSettingsPanel::OnConfirmClicked);
    return panel;
}

}  // namespace Zelvat
