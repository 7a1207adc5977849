/*
 * Builds the panel shown while the viewer connects: a centred card with two wrapped labels and a
 * cancel button wired to the panel's handler. The panel receives the button through SetUi before
 * ViewerNavigation starts to follow it.
 */
#include "layouts/widgets/LoadingPanelLayout.h"

#include <QBoxLayout>
#include <QPushButton>

#include "layouts/widgets/LayoutKit.h"
#include "layouts/widgets/ViewerNavigation.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Used in landscape only; in portrait the card is as wide as the panel's margins allow.
constexpr int LandscapeCardWidth = 560;
}  // namespace

LoadingPanel* LoadingPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new LoadingPanel(parent);
    panel->setObjectName(LoadingPanel::Name);
    Theme::SetRole(panel, "panel");

    QWidget* card = LayoutKit::NewCentredCard(panel, orientation, LandscapeCardWidth);
    // The card has no layout yet: NewCentredCard installs one on the panel only.
    QVBoxLayout* cardLayout = LayoutKit::NewColumn(card, Theme::Margin);
    cardLayout->addWidget(LayoutKit::NewWrappedLabel(u"Loading"_s, "title", card));
    cardLayout->addWidget(LayoutKit::NewWrappedLabel(u"ConnectingToHost"_s, "caption", card));
    QPushButton* cancel = LayoutKit::NewButton(u"Cancel"_s, "secondary", card);
    // Replaces the name "Cancel" that NewButton took from the key.
    cancel->setObjectName(u"CancelButton"_s);
    QObject::connect(cancel, &QPushButton::clicked, panel, &LoadingPanel::OnCancelClicked);
    // The alignment keeps the button at its preferred width instead of stretching it across the
    // card.
    cardLayout->addWidget(cancel, 0, Qt::AlignHCenter);
    panel->SetUi({cancel});
    ViewerNavigation::Follow(panel);
    return panel;
}

}  // namespace Zelvat
