/*
 * Builds the viewer's panel for picking a tournament found on the network, and the rows its list
 * is made of. Build gathers pointers in one Ui struct: NewListCard adds the list and the notice,
 * NewActions makes and connects the buttons, one of the two Arrange functions places them, and
 * SetUi hands the struct over last. No row is made during Build; the panel receives a factory in
 * listEntry, which calls BuildRow and connects the new row whenever it is run.
 */
#include "layouts/widgets/TournamentClientSelectionPanelLayout.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "lan/viewer/widgets/HostedTournamentElement.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "layouts/widgets/LayoutKit.h"
#include "layouts/widgets/TournamentSelectionPanelLayout.h"
#include "localization/widgets/TextLocalize.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/SelectionToggle.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The scrolling list and the searching notice sit in the same column with the same stretch, so
// whichever of them is visible fills the card below the title. Both are recorded in ui and neither
// is hidden here.
QWidget* NewListCard(TournamentClientSelectionPanel* panel, TournamentClientSelectionPanel::Ui& ui) {
    QWidget* card = LayoutKit::NewCard(panel);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    TextLocalize* title = LayoutKit::NewLabel(u"NetworkTournaments"_s, "title", card);
    title->setWordWrap(true);
    column->addWidget(title);

    QScrollArea* scroll = LayoutKit::NewVerticalScrollArea(card);
    ui.listParent = LayoutKit::NewRowContainer(scroll);
    ui.listParent->setObjectName(u"ListParent"_s);
    column->addWidget(scroll, 1);
    scroll->setObjectName(u"TournamentsAvailableParent"_s);
    ui.tournamentsAvailableParent = scroll;

    // While no host is heard: the notice in the middle of the card.
    auto* searching = new QWidget(card);
    searching->setObjectName(u"TournamentsUnavailableParent"_s);
    auto* notice = new QVBoxLayout(searching);
    notice->setContentsMargins(0, 0, 0, 0);
    // Equal stretches before and after the notice centre it vertically.
    notice->addStretch(1);
    notice->addWidget(LayoutKit::NewWrappedLabel(u"SearchingForTournaments"_s, "subtitle", searching));
    notice->addStretch(1);
    column->addWidget(searching, 1);
    ui.tournamentsUnavailableParent = searching;
    return card;
}

// The buttons belong to the panel as their Qt parent; this struct only carries the pointers from
// NewActions to the arranging functions.
struct Actions {
    QPushButton* connect;
    QPushButton* settings;
    QPushButton* moreInfo;
    QPushButton* exit;
};

// The initialisers below follow the field order of Actions. As the fields share one type, swapping
// two of them would still compile, and would exchange the buttons' captions and slots.
Actions NewActions(TournamentClientSelectionPanel* panel) {
    const Actions actions{
        LayoutKit::NewButton(u"Connect"_s, "primary", panel),
        LayoutKit::NewButton(u"Settings"_s, "secondary", panel),
        LayoutKit::NewButton(u"MoreInfo"_s, "secondary", panel),
        LayoutKit::NewButton(u"Exit"_s, "secondary", panel),
    };
    QObject::connect(actions.connect, &QPushButton::clicked, panel,
                     &TournamentClientSelectionPanel::OnLoadSelectedClicked);
    QObject::connect(actions.settings, &QPushButton::clicked, panel,
                     &TournamentClientSelectionPanel::OnSettingsClicked);
    QObject::connect(actions.moreInfo, &QPushButton::clicked, panel,
                     &TournamentClientSelectionPanel::OnMoreInfoClicked);
    QObject::connect(actions.exit, &QPushButton::clicked, panel,
                     &TournamentClientSelectionPanel::OnExitClicked);
    return actions;
}

// The card is not added here but passed to NewSideColumn. The stretch after the connect button
// keeps it at the top and pushes the rest to the bottom.
void ArrangeLandscape(TournamentClientSelectionPanel* panel, QWidget* card, const Actions& actions) {
    QVBoxLayout* side = LayoutKit::NewSideColumn(panel, card);
    side->addWidget(actions.connect);
    side->addStretch(1);
    side->addWidget(actions.settings);
    side->addWidget(actions.moreInfo);
    side->addWidget(actions.exit);
    side->addWidget(LayoutKit::NewVersionLabel(panel));
}

// The card alone has a stretch, so spare height goes to the list while the buttons keep theirs.
void ArrangePortrait(TournamentClientSelectionPanel* panel, QWidget* card, const Actions& actions) {
    QVBoxLayout* main = LayoutKit::NewColumn(panel, Theme::Spacing);
    main->addWidget(card, 1);
    main->addWidget(actions.connect);
    auto* row = new QHBoxLayout();
    row->setSpacing(Theme::Spacing);
    for (QPushButton* button : {actions.settings, actions.moreInfo, actions.exit})
        row->addWidget(button);
    main->addLayout(row);
    main->addWidget(LayoutKit::NewVersionLabel(panel));
}
}  // namespace

// Starts from the row that FillRow makes for the other selection list and appends the host's
// address to it, so a change in FillRow shows here too.
HostedTournamentElement* TournamentClientSelectionPanelLayout::BuildRow(QWidget* parent) {
    auto* row = new HostedTournamentElement(parent);
    const TournamentSelectionElement::Ui rowUi = TournamentSelectionPanelLayout::FillRow(row);
    auto* hostAddressText = new QLabel(rowUi.background);
    hostAddressText->setObjectName(u"HostAddressText"_s);
    hostAddressText->setProperty("role", u"caption"_s);
    hostAddressText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width keeps the label at the size its text asks for, so the address is not squeezed
    // by a long name.
    hostAddressText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The name (shortened with an ellipsis when it must be) takes the room the address leaves.
    auto* line = qobject_cast<QBoxLayout*>(rowUi.background->layout());
    // FillRow must have put a box layout on the background: the cast gives null for another kind,
    // and setStretch by index needs a box layout.
    line->setSpacing(Theme::Spacing);
    line->addWidget(hostAddressText);
    // Index 0 is the first item FillRow added; the address, appended last, keeps stretch 0.
    line->setStretch(0, 1);
    row->SetHostAddressText(hostAddressText);
    return row;
}

TournamentClientSelectionPanel* TournamentClientSelectionPanelLayout::Build(QWidget* parent,
                                                                            Orientation orientation) {
    auto* panel = new TournamentClientSelectionPanel(parent);
    panel->setObjectName(TournamentClientSelectionPanel::Name);
    panel->setProperty("role", u"panel"_s);
    TournamentClientSelectionPanel::Ui ui;
    // Being exclusive, the group lets at most one of the toggles added to it be checked. None is
    // added here.
    ui.toggleGroup = new QButtonGroup(panel);
    ui.toggleGroup->setExclusive(true);
    // A double tap, or Enter on the row, connects to its host.
    ui.listEntry = [panel](QWidget* rowParent) {
        HostedTournamentElement* row = BuildRow(rowParent);
        // The toggle is searched for among the row's descendants, so this must come after
        // BuildRow. It shares its slot with the connect button, which therefore has to work from
        // the current selection.
        QObject::connect(row->findChild<SelectionToggle*>(), &SelectionToggle::activated, panel,
                         &TournamentClientSelectionPanel::OnLoadSelectedClicked);
        return row;
    };

    QWidget* card = NewListCard(panel, ui);
    // Made after the card, since Qt's default Tab order follows creation: the list's widgets come
    // first, then these buttons.
    const Actions actions = NewActions(panel);
    if (orientation == Orientation::Landscape)
        ArrangeLandscape(panel, card, actions);
    else
        ArrangePortrait(panel, card, actions);
    ui.actionButtons = {actions.connect, actions.settings, actions.moreInfo, actions.exit};
    // Moved from last, once the pointers are filled in; the factory captured only the panel, so it
    // stays valid after the move.
    panel->SetUi(std::move(ui));
    return panel;
}

}  // namespace Zelvat
