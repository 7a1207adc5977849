/*
 * Builds the tournament list screen and the rows shown in it. Build makes the panel, the list card
 * and the buttons, arranges them by orientation, and last of all hands the collected widget
 * pointers to the panel through SetUi. The panel gets no rows here but a function, listEntry, that
 * makes one each time it is called. Clicks go to the panel's own slots, with the panel as receiver
 * or context, so the connections end with it.
 */
#include "layouts/widgets/TournamentSelectionPanelLayout.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>

#include "editing/widgets/TournamentSelectionPanel.h"
#include "layouts/widgets/LayoutKit.h"
#include "localization/widgets/TextLocalize.h"
#include "results/widgets/HistoryPanel.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/SelectionToggle.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/TournamentSelectionElement.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Fills in listParent and emptyListNotice of the caller's ui, so it has to run before Build moves
// that ui into the panel.
QWidget* NewListCard(TournamentSelectionPanel* panel, TournamentSelectionPanel::Ui& ui) {
    QWidget* card = LayoutKit::NewCard(panel);
    QVBoxLayout* column = LayoutKit::NewColumn(card, Theme::Spacing);
    column->addWidget(LayoutKit::NewLabel(u"Tournaments"_s, "title", card));

    QScrollArea* scroll = LayoutKit::NewVerticalScrollArea(card);
    ui.listParent = LayoutKit::NewRowContainer(scroll);
    ui.listParent->setObjectName(u"ListParent"_s);
    column->addWidget(scroll, 1);

    ui.emptyListNotice = LayoutKit::NewWrappedLabel(u"NoTournaments"_s, "caption", card);
    column->addWidget(ui.emptyListNotice);
    // While the scroll area is shown, its factor of 1 takes the spare height and this spacer gets
    // none. With the scroll area hidden, the spacer takes that height instead and keeps the title
    // and the notice at the top.
    column->addStretch(0);
    return card;
}

// The buttons as one value, so that both arrangements place the same, already connected set and
// differ in position only.
struct Actions {
    QPushButton* create;
    QPushButton* load;
    QPushButton* copy;
    QPushButton* remove;
    QPushButton* settings;
    QPushButton* exit;
    QPushButton* history;
};

Actions NewActions(TournamentSelectionPanel* panel) {
    // The values are matched to the fields by position: the order here must stay that of the
    // struct. Two swapped lines would still compile, but would put one button's caption on
    // another's action.
    const Actions actions{
        LayoutKit::NewButton(u"New"_s, "primary", panel),
        LayoutKit::NewButton(u"Open"_s, "secondary", panel),
        LayoutKit::NewButton(u"Copy"_s, "secondary", panel),
        LayoutKit::NewButton(u"Delete"_s, "danger", panel),
        LayoutKit::NewButton(u"Settings"_s, "secondary", panel),
        LayoutKit::NewButton(u"Exit"_s, "secondary", panel),
        LayoutKit::NewButton(u"History"_s, "secondary", panel),
    };
    // Passes this panel's name along as the place the history is opened from. The lambda captures
    // nothing; the panel is given only as context, to end the connection with it.
    QObject::connect(actions.history, &QPushButton::clicked, panel,
                     [] { HistoryPanel::OpenFrom(TournamentSelectionPanel::Name); });
    QObject::connect(actions.create, &QPushButton::clicked, panel,
                     &TournamentSelectionPanel::OnCreateNewTournamentClicked);
    QObject::connect(actions.load, &QPushButton::clicked, panel,
                     &TournamentSelectionPanel::OnLoadSelectedClicked);
    QObject::connect(actions.copy, &QPushButton::clicked, panel,
                     &TournamentSelectionPanel::OnCopySelectedClicked);
    QObject::connect(actions.remove, &QPushButton::clicked, panel,
                     &TournamentSelectionPanel::OnDeleteSelectedClicked);
    QObject::connect(actions.settings, &QPushButton::clicked, panel,
                     &TournamentSelectionPanel::OnSettingsClicked);
    QObject::connect(actions.exit, &QPushButton::clicked, panel, &TournamentSelectionPanel::OnExitClicked);
    return actions;
}

// The actions in a column beside the list.
void ArrangeLandscape(TournamentSelectionPanel* panel, QWidget* card, const Actions& actions) {
    QVBoxLayout* side = LayoutKit::NewSideColumn(panel, card);
    for (QPushButton* button : {actions.create, actions.load, actions.copy, actions.remove})
        side->addWidget(button);
    // The stretch takes the spare height, which keeps the four tournament actions at the top and
    // pushes the rest down to the bottom edge.
    side->addStretch(1);
    side->addWidget(actions.history);
    side->addWidget(actions.settings);
    side->addWidget(actions.exit);
    side->addWidget(LayoutKit::NewVersionLabel(panel));
}

// The actions in a grid of two columns below the list.
void ArrangePortrait(TournamentSelectionPanel* panel, QWidget* card, const Actions& actions) {
    QVBoxLayout* main = LayoutKit::NewColumn(panel, Theme::Spacing);
    // Only the card has a stretch factor, so a taller window lengthens the list and not the
    // buttons.
    main->addWidget(card, 1);
    auto* grid = new QGridLayout();
    grid->setSpacing(Theme::Spacing);
    grid->addWidget(actions.create, 0, 0);
    grid->addWidget(actions.load, 0, 1);
    grid->addWidget(actions.copy, 1, 0);
    grid->addWidget(actions.remove, 1, 1);
    grid->addWidget(actions.settings, 2, 0);
    grid->addWidget(actions.exit, 2, 1);
    // Row 3, column 0, one row high and two columns wide: the seventh button fills the last row
    // instead of leaving half of it empty.
    grid->addWidget(actions.history, 3, 0, 1, 2);
    main->addLayout(grid);
    main->addWidget(LayoutKit::NewVersionLabel(panel));
}
}  // namespace

// The widgets FillRow returns can be dropped here, since it has already given them to the row
// through SetUi.
TournamentSelectionElement* TournamentSelectionPanelLayout::BuildRow(QWidget* parent) {
    auto* row = new TournamentSelectionElement(parent);
    FillRow(row);
    return row;
}

// Call it once, on a row that has no layout yet: the grid installs itself as the row's layout, and
// a widget holds only one.
TournamentSelectionElement::Ui TournamentSelectionPanelLayout::FillRow(TournamentSelectionElement* row) {
    row->setFixedHeight(Theme::RowHeight);
    auto* stack = new QGridLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);

    auto* background = new BackgroundImage(row);
    // White at an alpha of 18 out of 255, about 7 percent, so the row is only slightly lighter
    // than what lies behind it.
    background->SetColor(QColor(255, 255, 255, 18));
    background->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* text = new QHBoxLayout(background);
    text->setContentsMargins(20, 0, 20, 0);
    auto* displayText = new ElidedLabel(background);
    displayText->setObjectName(u"DisplayText"_s);
    displayText->setProperty("role", u"value"_s);
    text->addWidget(displayText);

    // Laid over the whole row, on top, so a tap anywhere on it selects it.
    auto* toggle = new SelectionToggle(row);
    // Sharing one cell makes both widgets fill the row. The toggle lies above because it was
    // created after the background as a child of the same row, so keep that order.
    stack->addWidget(background, 0, 0);
    stack->addWidget(toggle, 0, 0);
    // The signal comes on both changes, so a row that loses the selection to another one hears of
    // it too.
    QObject::connect(toggle, &QAbstractButton::toggled, row, &TournamentSelectionElement::OnToggleChanged);
    const TournamentSelectionElement::Ui ui{displayText, background};
    row->SetUi(ui);
    return ui;
}

TournamentSelectionPanel* TournamentSelectionPanelLayout::Build(QWidget* parent, Orientation orientation) {
    auto* panel = new TournamentSelectionPanel(parent);
    panel->setObjectName(TournamentSelectionPanel::Name);
    panel->setProperty("role", u"panel"_s);
    TournamentSelectionPanel::Ui ui;
    // Exclusive, so checking one row's toggle unchecks the one checked before. The panel owns the
    // group.
    ui.toggleGroup = new QButtonGroup(panel);
    ui.toggleGroup->setExclusive(true);
    // A double tap, or Enter on the focused row, opens the row's tournament.
    ui.listEntry = [panel](QWidget* rowParent) {
        // Captures the panel alone: ui is a local of Build and is gone by the time a row is made.
        TournamentSelectionElement* row = BuildRow(rowParent);
        // The toggle can be found this way because FillRow made it a child of the row.
        QObject::connect(row->findChild<SelectionToggle*>(), &SelectionToggle::activated, panel,
                         &TournamentSelectionPanel::OnLoadSelectedClicked);
        return row;
    };

    QWidget* card = NewListCard(panel, ui);
    const Actions actions = NewActions(panel);
    if (orientation == Orientation::Landscape)
        ArrangeLandscape(panel, card, actions);
    else
        ArrangePortrait(panel, card, actions);
    ui.actionButtons = {actions.create, actions.load,     actions.copy,
                        actions.remove, actions.settings, actions.exit};
    ui.loadButton = actions.load;
    ui.copyButton = actions.copy;
    ui.deleteButton = actions.remove;
    // Has to stay last: ui is moved from here, so a field set afterwards would not reach the
    // panel.
    panel->SetUi(std::move(ui));
    return panel;
}

}  // namespace Zelvat
