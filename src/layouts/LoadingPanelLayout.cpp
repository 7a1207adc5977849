/*
 * Builds a centred card with a title and a caption. It holds no controls, so there are no signals
 * to connect, and the panel owns everything through Qt parents.
 */
#include "layouts/LoadingPanelLayout.h"

#include <QBoxLayout>

#include "localization/TextLocalize.h"
#include "ui/LoadingPanel.h"
#include "ui/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int LandscapeCardWidth = 560;

// The key serves both as the caption to look up and as the object name. Wrapping lets a long
// translation take more lines instead of widening the card.
TextLocalize* MakeLabel(const QString& key, const char* role, QWidget* parent) {
    auto* label = new TextLocalize(key, parent);
    label->setObjectName(key);
    Theme::SetRole(label, role);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
}  // namespace

LoadingPanel* LoadingPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new LoadingPanel(parent);
    panel->setObjectName(LoadingPanel::Name);
    Theme::SetRole(panel, "panel");

    auto* card = new QWidget(panel);
    card->setObjectName(u"Card"_s);
    Theme::SetRole(card, "card");
    card->setAttribute(Qt::WA_StyledBackground, true);
    if (orientation == Orientation::Landscape)
        card->setFixedWidth(LandscapeCardWidth);
    // Keeps the card no taller than its content asks for; the two stretches below then centre it.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    cardLayout->setSpacing(Theme::Margin);
    cardLayout->addWidget(MakeLabel(u"Loading"_s, "title", card));
    cardLayout->addWidget(MakeLabel(u"ConnectingToHost"_s, "caption", card));

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
    panelLayout->addStretch(1);
    // An alignment would shrink the portrait card to its preferred width, so it is given in
    // landscape only.
    panelLayout->addWidget(card, 0,
                           orientation == Orientation::Landscape ? Qt::AlignHCenter : Qt::Alignment());
    panelLayout->addStretch(1);
    return panel;
}

}  // namespace Zelvat
